#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Code page 850 against Unicode, for texts that leave or enter the DOS console: the console
// shows every byte as a glyph, and host programs speak UTF-8.
namespace sys {

/// The glyph DOS showed for an OEM byte; the control range 1-31 and 127 are the pictures the
/// display drew for them (smiley, arrows, ...), byte 0 is a blank.
char32_t OemGlyph(uint8_t oem);

/// The OEM byte of a Unicode character, best fit '?' when code page 850 has none. The
/// pictures of the control range map back to their control bytes only through `glyphs`.
uint8_t UnicodeToOem(char32_t c);

/// UTF-8 to OEM. A byte that is not part of valid UTF-8 is taken as the OEM byte it is, so
/// text that was code page 850 already passes unchanged.
std::string Utf8ToOem(std::string_view utf8);
/// OEM to UTF-8 (control bytes stay control characters).
std::string OemToUtf8(std::string_view oem);

/// True when the text holds a byte of 128 or more and all of it is valid UTF-8.
bool LooksLikeUtf8(std::string_view text);

/// Turns a stream of UTF-8 chunks into OEM; a sequence cut at the end of a chunk waits for
/// the next one.
class Utf8ToOemStream {
 public:
  std::string Convert(std::string_view chunk);
  /// What is still waiting, as OEM bytes.
  std::string Finish();

 private:
  std::string pending;
};

}  // namespace sys
