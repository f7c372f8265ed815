#include "quillet/engine/TableCodePage.h"

#include <algorithm>
#include <cctype>

#include "platform/dos/AnsiText.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileReplace.h"

namespace quillet {
namespace {

// A .cpg holds one short line; anything longer is no code page name.
constexpr size_t kMaxCpgBytes = 64;

// Upper case without blanks, dashes and underscores: "iso-8859-1" and "ISO8859_1" are one name.
std::string Key(const std::string& text) {
  std::string key;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '_' || c == '\t' || c == '\r' || c == '\n') continue;
    key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

}  // namespace

std::optional<sys::TextPage> TextPageFromCpg(const std::string& text) {
  std::string key = Key(text);
  // A byte-order mark some editors put in front.
  if (key.rfind("\xEF\xBB\xBF", 0) == 0) key.erase(0, 3);
  for (const char* prefix : {"WINDOWS", "ANSI", "CP", "IBM", "OEM", "DOS", "MS"})
    if (key.rfind(prefix, 0) == 0 && key.size() > std::char_traits<char>::length(prefix) &&
        std::isdigit(static_cast<unsigned char>(key[std::char_traits<char>::length(prefix)])))
      key.erase(0, std::char_traits<char>::length(prefix));
  if (key == "UTF8" || key == "65001") return sys::TextPage::Utf8;
  if (key == "1252") return sys::TextPage::Cp1252;
  if (key == "ISO88591" || key == "88591" || key == "LATIN1" || key == "28591")
    return sys::TextPage::Latin1;
  if (key == "850") return sys::TextPage::Cp850;
  if (key == "437") return sys::TextPage::Cp437;
  if (key == "852") return sys::TextPage::Cp852;
  if (key == "1250") return sys::TextPage::Cp1250;
  return std::nullopt;
}

std::optional<sys::TextPage> TextPageFromLanguageDriver(uint8_t driver) {
  switch (driver) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18:
    case 0x19: case 0x1B:
      return sys::TextPage::Cp437;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A:
    case 0x1D: case 0x25: case 0x37:
      return sys::TextPage::Cp850;
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64:
      return sys::TextPage::Cp852;
    case 0xC8:
      return sys::TextPage::Cp1250;
    case 0x03: case 0x57: case 0x58: case 0x59:
      return sys::TextPage::Cp1252;
    default:
      return std::nullopt;
  }
}

std::string CpgFileName(const std::string& table) {
  const dos::PathParts parts = dos::SplitPath(table);
  return parts.dir + parts.name + ".CPG";
}

uint8_t LanguageDriverOf(sys::TextPage page) {
  switch (page) {
    case sys::TextPage::Cp437: return 0x01;
    case sys::TextPage::Cp850: return 0x02;
    case sys::TextPage::Cp1252: return 0x03;
    case sys::TextPage::Cp852: return 0x64;
    case sys::TextPage::Cp1250: return 0xC8;
    case sys::TextPage::Latin1:
    case sys::TextPage::Utf8: return 0x00;
  }
  return 0x00;
}

std::optional<sys::TextPage> DeclaredTextPage(const std::string& name, uint8_t languageDriver,
                                              PageSource* from) {
  // A .cpg that cannot be read declares nothing; the table itself is what matters.
  dos::DosFile cpg;
  if (cpg.Open(CpgFileName(name), dos::OpenMode::Read) == dos::kOk) {
    char buffer[kMaxCpgBytes];
    size_t got = 0;
    // A short read is the usual end of a short file: what was read is judged.
    static_cast<void>(cpg.Read(buffer, sizeof buffer, &got));
    if (got < sizeof buffer)
      if (std::optional<sys::TextPage> page = TextPageFromCpg(std::string(buffer, got))) {
        if (from) *from = PageSource::Cpg;
        return *page;
      }
  }
  std::optional<sys::TextPage> page = TextPageFromLanguageDriver(languageDriver);
  if (from) *from = page ? PageSource::LanguageDriver : PageSource::Guessed;
  return page;
}

bool WriteUtf8Cpg(const std::string& name) {
  static constexpr char kUtf8[] = "UTF-8";
  // The case of the table's host name, which GDAL and shapelib look for: kunden.dbf gets
  // kunden.cpg, KUNDEN.DBF gets KUNDEN.CPG.
  const dos::HostPath table = dos::ResolvePath(name);
  const dos::PathParts parts = dos::SplitPath(name);
  std::string cpgName = CpgFileName(name);
  if (table.code == dos::kOk && table.exists) {
    const std::string hostBase = dos::Utf8ToAnsi(table.host.substr(table.host.rfind('/') + 1));
    const bool lower = std::any_of(hostBase.begin(), hostBase.end(),
                                   [](char c) { return c >= 'a' && c <= 'z'; });
    cpgName = CpgFileName(parts.dir + hostBase);
    if (lower) cpgName.replace(cpgName.size() - 3, 3, "cpg");
  }
  if (dos::Exists(cpgName)) return false;
  dos::FileReplacement replacement;
  dos::ReplaceOptions options;
  options.rightsOf = name;
  options.keepNameCase = true;
  return replacement.Begin(cpgName, options) == dos::kOk &&
         replacement.File().Write(kUtf8, sizeof kUtf8 - 1) == dos::kOk &&
         replacement.Commit() == dos::kOk;
}

namespace {

bool AsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool LetterIn1252(char c) { return static_cast<unsigned char>(c) < 0x80 ? AsciiLetter(c) : sys::IsCharAlpha(c); }
bool LetterIn850(char c) {
  return static_cast<unsigned char>(c) < 0x80 ? AsciiLetter(c) : sys::IsCharAlpha(sys::OemToAnsiChar(c));
}

// Bytes from 0x80, between two letters of `page`, that are letters there and none in `other`.
size_t Evidence(const char* text, size_t count, bool (*letter)(char), bool (*other)(char)) {
  size_t found = 0;
  for (size_t i = 1; i + 1 < count; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80 && letter(text[i]) && !other(text[i]) &&
        letter(text[i - 1]) && letter(text[i + 1]))
      ++found;
  return found;
}

}  // namespace

bool LooksLikeAnsi(const char* text, size_t count) {
  // Twice as much as for 850: a stray pair of bytes does not turn a DOS table.
  const size_t for1252 = Evidence(text, count, LetterIn1252, LetterIn850);
  const size_t for850 = Evidence(text, count, LetterIn850, LetterIn1252);
  return for1252 > 0 && for1252 > 2 * for850;
}

sys::TextPage GuessTextPage(const std::string& text) {
  if (LooksLikeUtf8(text.data(), text.size())) return sys::TextPage::Utf8;
  if (LooksLikeAnsi(text.data(), text.size())) return sys::TextPage::Cp1252;
  return sys::TextPage::Cp850;
}

bool LooksLikeUtf8(const char* text, size_t count) {
  bool multiByte = false;
  for (size_t i = 0; i < count;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t extra = 0;
    unsigned minimum = 0;
    unsigned cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, minimum = 0x80, cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, minimum = 0x800, cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, minimum = 0x10000, cp = lead & 0x07u;
    } else {
      return false;
    }
    if (i + extra >= count) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = cp << 6 | (next & 0x3Fu);
    }
    // C1 controls never stand in text; 850 has its box corners and umlauts there in pairs.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp < 0xA0)
      return false;
    multiByte = true;
    i += extra + 1;
  }
  return multiByte;
}

}  // namespace quillet
