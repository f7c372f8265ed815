/*
 * Translates between code page 850 and Unicode with one glyph table, read directly for one way and
 * through a sorted copy for the other. UTF-8 input passes through SequenceLength, which tells
 * valid, invalid and cut sequences apart; ConvertInto turns the valid ones into single bytes,
 * copies invalid bytes and stops at a cut one. Utf8ToOem appends such a rest as it is, while
 * Utf8ToOemStream holds it back for the next chunk, so Finish must be called after the last chunk
 * to get what is left.
 */
#include "platform/system/OemUnicode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sys {
namespace {

// Code page 850, the control range as the display drew it.
constexpr char16_t kOemGlyphs[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Sorted (code point, byte) pairs for the way back.
const std::array<std::pair<char32_t, uint8_t>, 256>& ReverseTable() {
  // Pairs sort by code point, then byte, so code points that occur twice stand side by side:
  // 0x00B6 is there for bytes 0x14 and 0xF4.
  static const auto table = [] {
    std::array<std::pair<char32_t, uint8_t>, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = {kOemGlyphs[i], uint8_t(i)};
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

// Length of the valid UTF-8 sequence at `s` (0 when invalid, -1 when cut short at the end).
int SequenceLength(std::string_view s, size_t i, char32_t& cp) {
  // The bytes C0 and C1 could only begin overlong forms and F5 to FF only values beyond U+10FFFF,
  // so they are refused at the lead byte.
  const auto b = static_cast<unsigned char>(s[i]);
  int len;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  for (int k = 1; k < len; ++k) {
    // The end is tested before each byte, so E2 82 at the end counts as cut, but E2 41 is invalid
    // at once. cp may hold partial bits in both cases.
    if (i + k >= s.size()) return -1;
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong three- and four-byte forms and surrogates show only in the finished value: E0 80 80
  // gives 0, below 0x800.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Converts what is complete; returns where a cut sequence begins (s.size() when none).
size_t ConvertInto(std::string& out, std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp = 0;
    const int len = SequenceLength(s, i, cp);
    if (len < 0) return i;
    if (len == 0) {
      // Only one byte is passed on, and decoding starts afresh at the next, which may begin a
      // valid sequence.
      out += s[i++];
    } else {
      out += len == 1 ? s[i] : char(UnicodeToOem(cp));
      i += len;
    }
  }
  return i;
}

}  // namespace

char32_t OemGlyph(uint8_t oem) { return oem == 0 ? U' ' : kOemGlyphs[oem]; }

uint8_t UnicodeToOem(char32_t c) {
  if (c < 0x80) return uint8_t(c);
  // 0x00B6 finds byte 0x14 first, skips it and returns 0xF4. 0x263A has only byte 0x01 and ends as
  // '?'.
  const auto& table = ReverseTable();
  // The pictures of the control range never turn into control bytes.
  for (auto it = std::lower_bound(table.begin(), table.end(), std::make_pair(c, uint8_t(0)));
       it != table.end() && it->first == c; ++it) {
    if (it->second >= 0x80) return it->second;
  }
  return '?';
}

std::string Utf8ToOem(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const size_t stop = ConvertInto(out, utf8);
  out.append(utf8.substr(stop));
  return out;
}

std::string OemToUtf8(std::string_view oem) {
  std::string out;
  out.reserve(oem.size());
  for (char ch : oem) {
    const auto b = static_cast<unsigned char>(ch);
    // Bytes below 0x80 bypass the glyph table, or a line feed would come out as the picture
    // 0x25D9.
    AppendUtf8(out, b < 0x80 ? char32_t(b) : char32_t(kOemGlyphs[b]));
  }
  return out;
}

// A sequence cut at the end also gives false, so a block taken from the middle of a text may fail
// the test. Empty and pure ASCII texts give false because high is never set.
bool LooksLikeUtf8(std::string_view text) {
  bool high = false;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const int len = SequenceLength(text, i, cp);
    if (len <= 0) return false;
    high = high || len > 1;
    i += len;
  }
  return high;
}

std::string Utf8ToOemStream::Convert(std::string_view chunk) {
  std::string out;
  // With nothing waiting, the chunk is converted without joining it to another string. At most
  // three bytes are ever kept, as the longest sequence has four.
  if (pending.empty()) {
    const size_t stop = ConvertInto(out, chunk);
    pending.assign(chunk.substr(stop));
    return out;
  }
  // If "a" C3 came before, C3 was kept; with A9 "b" now, the joined text gives byte 0x82 and "b".
  std::string joined = std::move(pending);
  joined.append(chunk);
  const size_t stop = ConvertInto(out, joined);
  pending = joined.substr(stop);
  return out;
}

std::string Utf8ToOemStream::Finish() {
  std::string rest = std::move(pending);
  // A moved-from string has no specified content; clearing it lets the stream be used again.
  pending.clear();
  return rest;
}

}  // namespace sys
