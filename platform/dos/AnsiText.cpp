/*
 * Converts text between Windows-1252 bytes and UTF-8 and folds the case of Windows-1252 text. Both
 * directions pass through one Unicode code point at a time: UnicodeOf and AppendUtf8 lead out, the
 * decoder in Utf8ToAnsi and then AnsiOf lead back, and both ways share the kHighControls table.
 * The case functions work byte by byte and keep the length, so the string versions and the
 * comparison rest on the two character functions. No state is kept between calls.
 */
#include "platform/dos/AnsiText.h"

#include <cstdint>

namespace dos {
namespace {

// Unicode of 0x80..0x9F in Windows-1252; the unassigned ones keep their C1 value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t UnicodeOf(uint8_t c) {
  if (c >= 0x80 && c < 0xA0) return kHighControls[c - 0x80];
  return c;
}

// Searches the table by value for 0x80 to 0x9F: U+20AC sits at index 0 and gives 0x80. A code
// point such as U+0080, whose place the table gives to another character, ends as `unmapped`.
int AnsiOf(char32_t u, char unmapped) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == u) return 0x80 + i;
  }
  return static_cast<uint8_t>(unmapped);
}

// Three bytes are enough, since UnicodeOf yields nothing above U+2122; 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

std::string AnsiToUtf8(const std::string& ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) AppendUtf8(out, UnicodeOf(static_cast<uint8_t>(c)));
  return out;
}

std::string Utf8ToAnsi(const std::string& utf8) { return Utf8ToAnsi(utf8, '?'); }

std::string Utf8ToAnsi(const std::string& utf8, char unmapped) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<uint8_t>(utf8[i]);
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    if (lead >= 0xF5) extra = 0;
    char32_t u = lead;
    bool valid = lead < 0x80 || extra > 0;
    if (extra > 0) {
      // The mask keeps the payload bits of the lead: 0x1F, 0x0F and 0x07 for one, two and three
      // following bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
      u = lead & (0x3F >> extra);
      for (int k = 1; valid && k <= extra; ++k) {
        if (i + k >= utf8.size()) {
          valid = false;
          break;
        }
        auto next = static_cast<uint8_t>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) {
          valid = false;
          break;
        }
        u = (u << 6) | (next & 0x3F);
      }
      // Overlong forms and surrogates are not valid UTF-8 either.
      if (valid && ((extra == 2 && u < 0x800) || (extra == 3 && u < 0x10000) ||
                    (u >= 0xD800 && u < 0xE000) || u > 0x10FFFF)) {
        valid = false;
      }
    }
    if (!valid) {
      // Just the lead is consumed, so decoding resumes at the very next byte and a valid character
      // after a broken sequence survives.
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    out += static_cast<char>(AnsiOf(u, unmapped));
    i += extra + 1;
  }
  return out;
}

char AnsiUpperChar(char c) {
  auto b = static_cast<uint8_t>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // 0xF7 is the division sign amid the letters, and 0xDF has no capital in this code page, so both
  // stay as they are.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  switch (b) {
    case 0x9A: return static_cast<char>(0x8A);  // š
    case 0x9C: return static_cast<char>(0x8C);  // œ
    case 0x9E: return static_cast<char>(0x8E);  // ž
    case 0xFF: return static_cast<char>(0x9F);  // ÿ
    default: return c;
  }
}

char AnsiLowerChar(char c) {
  auto b = static_cast<uint8_t>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
  }
}

std::string AnsiUpper(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = AnsiUpperChar(c);
  return out;
}

std::string AnsiLower(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = AnsiLowerChar(c);
  return out;
}

bool HasLowerCase(const std::string& s) {
  for (char c : s) {
    if (AnsiUpperChar(c) != c) return true;
  }
  return false;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
  }
  return true;
}

}  // namespace dos
