#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

namespace gui {
class Window;
}

namespace common {

/// One argument of a formatted message: a number or a text (ANSI).
class FormatArg {
 public:
  FormatArg(int v) : value(long(v)) {}
  FormatArg(long v) : value(v) {}
  FormatArg(unsigned v) : value((unsigned long)(v)) {}
  FormatArg(unsigned long v) : value(v) {}
  FormatArg(const char* s) : value(std::string(s ? s : "")) {}
  FormatArg(const std::string& s) : value(s) {}

  long AsLong() const;
  unsigned long AsUnsigned() const;
  std::string AsText() const;

 private:
  std::variant<long, unsigned long, std::string> value;
};

/// printf-style formatting as the platform's wvsprintf knows it (%d %i %u %x %X %c %s %%, with
/// "-", "0", width, precision and the "l" size). The result holds at most `maxLength`
/// characters: what does not fit is cut, nothing is written past it. A missing argument counts
/// as 0 or an empty text.
std::string FormatText(const std::string& format, std::initializer_list<FormatArg> args,
                       size_t maxLength);

/// Loads text `textId` (at most 79 characters) as the format, formats the arguments into at most
/// 201 characters, loads caption `captionId` (at most 79) and shows the box; returns its answer.
int FormatMessageBox(gui::Window* owner, int textId, int captionId, unsigned style,
                     std::initializer_list<FormatArg> args = {});

/// Text `textId` (at most 99 characters) and caption `captionId` (at most 49; 0 = no caption)
/// with the exclamation icon and OK.
void ResourceMessageBox(gui::Window* owner, int textId, int captionId);
/// The same with the box style given (Startel passes MB_ICONSTOP | MB_OK); answers the box.
int ResourceMessageBox(gui::Window* owner, int textId, int captionId, unsigned style);

/// "Zuwenig Speicherplatz!" without caption, exclamation icon, OK, owned by the focus window.
void OutOfMemoryMessage();

}  // namespace common
