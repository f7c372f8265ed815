#include "platform/system/Profile.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/dos/DosFile.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileReplace.h"
#include "platform/system/CodePage.h"
#include "platform/system/Module.h"

namespace sys {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

bool SameName(const std::string& a, const std::string& b) { return AnsiUpper(a) == AnsiUpper(b); }

// A line break inside a name or value would start a new line of the file, and with it a key
// or section the caller never wrote.
std::string WithoutLineBreaks(std::string s) {
  for (char& c : s) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

// One line of the file with its line end, kept so that untouched lines are written back
// byte for byte.
struct Line {
  std::string text;  // without the line end
  std::string end;   // "\r\n", "\n" or empty for a last line without one
};

std::vector<Line> SplitLines(const std::string& content) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < content.size()) {
    const size_t lf = content.find('\n', pos);
    Line line;
    if (lf == std::string::npos) {
      line.text = content.substr(pos);
      pos = content.size();
    } else {
      line.text = content.substr(pos, lf - pos);
      line.end = "\n";
      pos = lf + 1;
    }
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.end = "\r" + line.end;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// A line that gets a line after it must end in a line feed: a last line ending in a lone CR
// would otherwise join the new line, and a section header behind the CR is no header.
void EndLine(Line& line, const std::string& eol) {
  if (line.end.empty())
    line.end = eol;
  else if (line.end.back() != '\n')
    line.end += '\n';
}

// Section name of a "[name]" line.
std::optional<std::string> SectionName(const std::string& text) {
  const std::string line = Trim(text);
  if (line.empty() || line[0] != '[') return std::nullopt;
  const size_t close = line.find(']');
  return Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// Key and value of a "key=value" line; comments and other lines have none.
bool KeyValue(const std::string& text, std::string& key, std::string& value) {
  const std::string line = Trim(text);
  if (line.empty() || line[0] == ';' || line[0] == '[') return false;
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

// A file named without any directory lies in the Windows directory, as for the platform's own
// profile functions.
std::string ProfilePath(const std::string& file) {
  if (file.find_first_of("\\/:") != std::string::npos) return file;
  std::string dir = GetWindowsDirectory();
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  return dir + file;
}

std::optional<std::string> ReadWhole(const std::string& dosPath) {
  dos::DosFile file;
  if (file.Open(dosPath, dos::OpenMode::Read) != dos::kOk) return std::nullopt;
  int64_t size = 0;
  if (file.Size(size) != dos::kOk || size < 0) return std::nullopt;
  std::string content(static_cast<size_t>(size), '\0');
  if (size > 0 && file.Read(content.data(), content.size()) != dos::kOk) return std::nullopt;
  return content;
}

std::optional<std::string> FindValue(const std::string& section, const std::string& key,
                                     const std::string& file) {
  const std::optional<std::string> content = ReadWhole(ProfilePath(file));
  if (!content) return std::nullopt;
  const std::string wantSection = Trim(section), wantKey = Trim(key);
  bool inSection = false;
  for (const Line& line : SplitLines(*content)) {
    if (std::optional<std::string> name = SectionName(line.text)) {
      // The first section of a name is the one that counts.
      if (inSection) return std::nullopt;
      inSection = SameName(*name, wantSection);
      continue;
    }
    std::string k, v;
    if (inSection && KeyValue(line.text, k, v) && SameName(k, wantKey)) return v;
  }
  return std::nullopt;
}

std::string Cut(std::string s, size_t maxLen) {
  if (maxLen > 0 && s.size() > maxLen - 1) s.resize(maxLen - 1);
  return s;
}

// The whole new content replaces the file (through a link, where the link leads), so a full
// disk leaves the old file intact rather than half a new one. A read-only profile stays as it is.
bool ReplaceFile(const std::string& dosPath, const std::string& content) {
  dos::FileReplacement replacement;
  if (replacement.Begin(dosPath) != dos::kOk) return false;
  if (!content.empty() && replacement.File().Write(content.data(), content.size()) != dos::kOk) return false;
  return replacement.Commit() == dos::kOk;
}

}  // namespace

int GetPrivateProfileInt(const std::string& section, const std::string& key, int def,
                         const std::string& file) {
  const std::optional<std::string> value = FindValue(section, key, file);
  if (!value) return def;
  size_t i = 0;
  const bool negative = i < value->size() && (*value)[i] == '-';
  if (negative) ++i;
  long long n = 0;
  for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i) {
    n = n * 10 + ((*value)[i] - '0');
    if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) n = -n;
  if (n > INT_MAX) n = INT_MAX;
  return static_cast<int>(n);
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& def, const std::string& file,
                                    size_t maxLen) {
  return Cut(FindValue(section, key, file).value_or(def), maxLen);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& file) {
  const std::string sectionName = Trim(WithoutLineBreaks(section));
  const std::string keyName = Trim(WithoutLineBreaks(key));
  const std::string text = Trim(WithoutLineBreaks(value));
  // Names that the file's syntax cannot hold would come back as another key or section.
  if (sectionName.find(']') != std::string::npos || keyName.empty() ||
      keyName.find('=') != std::string::npos || keyName[0] == '[' || keyName[0] == ';')
    return false;

  const std::string path = ProfilePath(file);
  std::string content;
  // A link that leads nowhere yet gets its file, as a shell's `>` gives it.
  if (dos::FileExists(path)) {
    std::optional<std::string> old = ReadWhole(path);
    if (!old) return false;
    content = std::move(*old);
  }

  std::vector<Line> lines = SplitLines(content);
  // New lines follow the file's own line ends; a new file gets the DOS ones.
  // A first line that is also the last may end in a lone CR, which ends no line.
  const std::string eol =
      lines.empty() || lines[0].end.empty() || lines[0].end.back() != '\n' ? "\r\n" : lines[0].end;
  const std::string keyLine = keyName + "=" + text;

  size_t sectionAt = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::optional<std::string> name = SectionName(lines[i].text);
    if (name && SameName(*name, sectionName)) {
      sectionAt = i;
      break;
    }
  }

  if (sectionAt == lines.size()) {
    if (!lines.empty()) {
      EndLine(lines.back(), eol);
      if (!Trim(lines.back().text).empty()) lines.push_back({"", eol});
    }
    lines.push_back({"[" + sectionName + "]", eol});
    lines.push_back({keyLine, eol});
  } else {
    size_t lastEntry = sectionAt;  // the last non-blank line of the section
    bool replaced = false;
    for (size_t i = sectionAt + 1; i < lines.size() && !SectionName(lines[i].text); ++i) {
      std::string k, v;
      if (KeyValue(lines[i].text, k, v) && SameName(k, keyName)) {
        lines[i].text = keyLine;
        replaced = true;
        break;
      }
      if (!Trim(lines[i].text).empty()) lastEntry = i;
    }
    if (!replaced) {
      EndLine(lines[lastEntry], eol);
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastEntry) + 1, {keyLine, eol});
    }
  }

  std::string out;
  out.reserve(content.size() + keyLine.size() + sectionName.size() + 8);
  for (const Line& line : lines) out += line.text + line.end;
  return ReplaceFile(path, out);
}

std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& def, size_t maxLen) {
  std::string dir = GetWindowsDirectory();
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  return GetPrivateProfileString(section, key, def, dir + "WIN.INI", maxLen);
}

}  // namespace sys
