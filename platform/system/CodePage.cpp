/*
 * Converts byte strings between ANSI and other code pages through 256-entry tables, with UTF-8 as
 * the one format that goes through code points. The tables come from the included .inc file and
 * are indexed by a byte's unsigned value, so a single-byte conversion keeps the length of its
 * text. TextToAnsi and AnsiToText pick a table through TablesOf and leave UTF-8 to the decoder and
 * encoder, where lengths can change. ANSI is the middle form: going from one stored page to
 * another takes a call of each.
 */
#include "platform/system/CodePage.h"

#include <array>
#include <cstdint>

namespace sys {
namespace {

#include "platform/system/CodePageTables.inc"

// Plain char may be signed: without this step the byte 0xE9 could index a table at -23.
uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

std::string MapString(const std::string& s, const uint8_t (&table)[256]) {
  std::string out(s.size(), '\0');
  for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<char>(table[Byte(s[i])]);
  return out;
}

// Three bytes are the longest form written, enough for code points up to U+FFFF. 0xE9 takes the
// middle branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// ANSI byte of a code point, or '?' when Windows-1252 cannot hold it.
char AnsiFromCodePoint(uint32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  if (cp >= 0xA0 && cp <= 0xFF) return static_cast<char>(cp);
  for (int b = 0x80; b < 0xA0; ++b) {
    if (kAnsiUnicode[b] == cp) return static_cast<char>(b);
  }
  return '?';
}

// Decodes one UTF-8 sequence at s[i]; advances i. Malformed input (stray continuation byte,
// truncated or overlong sequence, surrogate, beyond U+10FFFF) yields nothing and skips one byte.
bool DecodeUtf8(const std::string& s, size_t& i, uint32_t& cp) {
  const uint8_t lead = Byte(s[i]);
  int extra;
  uint32_t min;
  if (lead < 0x80) {
    cp = lead;
    ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    // min is the smallest code point that needs this length: C0 80 would decode to 0, below 0x80,
    // and is rejected as overlong.
    extra = 1, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, min = 0x10000, cp = lead & 0x07;
  } else {
    ++i;
    return false;
  }
  // The last byte needed is at i + extra, so a lead of E2 at i = 0 needs a size of at least 3.
  if (i + extra >= s.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t next = Byte(s[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += extra + 1;
  return true;
}

// The tables of a single-byte page, or nullptr for UTF-8.
struct PageTables {
  const uint8_t (*toAnsi)[256];
  const uint8_t (*fromAnsi)[256];
};

// Cp1252 and Utf8 both give null pointers, so a caller must deal with UTF-8 first and may then
// take null to mean that bytes stay as they are.
PageTables TablesOf(TextPage page) {
  switch (page) {
    case TextPage::Cp850: return {&kOemToAnsi, &kAnsiToOem};
    case TextPage::Cp437: return {&k437ToAnsi, &kAnsiTo437};
    case TextPage::Cp852: return {&k852ToAnsi, &kAnsiTo852};
    case TextPage::Cp1250: return {&k1250ToAnsi, &kAnsiTo1250};
    case TextPage::Latin1: return {&kLatin1ToAnsi, &kAnsiToLatin1};
    case TextPage::Cp1252:
    case TextPage::Utf8: break;
  }
  return {nullptr, nullptr};
}

}  // namespace

std::string TextToAnsi(TextPage page, const char* text, size_t count) {
  std::string out;
  TextToAnsi(page, text, count, out);
  return out;
}

void TextToAnsi(TextPage page, const char* text, size_t count, std::string& out) {
  out.assign(text, count);
  if (page == TextPage::Utf8) {
    out = Utf8ToAnsi(out);
    return;
  }
  if (const PageTables t = TablesOf(page); t.toAnsi)
    for (char& c : out) c = static_cast<char>((*t.toAnsi)[Byte(c)]);
}

const unsigned char* ToAnsiTable(TextPage page) {
  // Built at the first call and kept until the program ends, so the returned pointer stays valid.
  static const auto identity = [] {
    std::array<uint8_t, 256> table{};
    for (size_t b = 0; b < table.size(); ++b) table[b] = static_cast<uint8_t>(b);
    return table;
  }();
  if (page == TextPage::Utf8) return nullptr;
  if (const PageTables t = TablesOf(page); t.toAnsi) return *t.toAnsi;
  return identity.data();
}

std::string AnsiToText(TextPage page, const std::string& ansi, size_t limit) {
  if (page != TextPage::Utf8) {
    std::string out = ansi.substr(0, limit);
    if (const PageTables t = TablesOf(page); t.fromAnsi)
      for (char& c : out) c = static_cast<char>((*t.fromAnsi)[Byte(c)]);
    return out;
  }
  std::string out;
  for (char c : ansi) {
    std::string one;
    AppendUtf8(one, kAnsiUnicode[Byte(c)]);
    // With a limit of 4, "aéé" takes 1 + 2 bytes; the second é would make 5, so the result ends at
    // 3 bytes.
    if (out.size() + one.size() > limit) break;
    out += one;
  }
  return out;
}

char OemToAnsiChar(char c) { return static_cast<char>(kOemToAnsi[Byte(c)]); }
char AnsiToOemChar(char c) { return static_cast<char>(kAnsiToOem[Byte(c)]); }
std::string OemToAnsi(const std::string& oem) { return MapString(oem, kOemToAnsi); }
std::string AnsiToOem(const std::string& ansi) { return MapString(ansi, kAnsiToOem); }

// src and dst may be the same buffer, as each byte is read before its own place is written. No
// terminating zero is added.
void OemToAnsiBuff(const char* src, char* dst, size_t count) {
  for (size_t i = 0; i < count; ++i) dst[i] = OemToAnsiChar(src[i]);
}

void AnsiToOemBuff(const char* src, char* dst, size_t count) {
  for (size_t i = 0; i < count; ++i) dst[i] = AnsiToOemChar(src[i]);
}

char AnsiUpperChar(char c) { return static_cast<char>(kAnsiUpper[Byte(c)]); }
char AnsiLowerChar(char c) { return static_cast<char>(kAnsiLower[Byte(c)]); }
std::string AnsiUpper(const std::string& s) { return MapString(s, kAnsiUpper); }
std::string AnsiLower(const std::string& s) { return MapString(s, kAnsiLower); }

void AnsiUpperBuff(char* s, size_t count) {
  for (size_t i = 0; i < count; ++i) s[i] = AnsiUpperChar(s[i]);
}

bool IsCharAlpha(char c) { return kAnsiAlpha[Byte(c)] != 0; }

bool IsCharAlphaNumeric(char c) { return IsCharAlpha(c) || (c >= '0' && c <= '9'); }

std::string AnsiToUtf8(const std::string& ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) AppendUtf8(out, kAnsiUnicode[Byte(c)]);
  return out;
}

std::string Utf8ToAnsi(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    uint32_t cp = 0;
    // A failed decode skips one byte and adds one '?', so a cut E2 82 at the end gives two of
    // them.
    out += DecodeUtf8(utf8, i, cp) ? AnsiFromCodePoint(cp) : '?';
  }
  return out;
}

}  // namespace sys
