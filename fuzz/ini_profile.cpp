// INI files of any bytes: writing a key makes it read back as itself (line breaks in a name
// or value turn into blanks, so a value can never bring keys of its own), every other key
// reads as before, and a refused write leaves the file byte for byte as it was.
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/dos/AnsiText.h"
#include "platform/system/Profile.h"

namespace {

using fuzzing::Check;

const char kFile[] = "C:\\T.INI";
const char kAbsent[] = "\x01(none)";

std::string Trim(std::string s) {
  const size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(" \t") + 1 - begin);
}

std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return Trim(s);
}

// Every section and key name the text might hold, found loosely: the reads decide.
std::vector<std::pair<std::string, std::string>> Candidates(const std::string& content) {
  std::vector<std::string> sections{""}, keys;
  size_t pos = 0;
  while (pos < content.size() && sections.size() + keys.size() < 40) {
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    std::string line = Trim(content.substr(pos, end - pos));
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line = Trim(line.substr(0, line.size() - 1));
    if (!line.empty() && line[0] == '[') {
      sections.push_back(Trim(line.substr(1, line.find(']') == std::string::npos ? std::string::npos
                                                                                  : line.find(']') - 1)));
    } else if (line.find('=') != std::string::npos) {
      keys.push_back(Trim(line.substr(0, line.find('='))));
    }
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& s : sections)
    for (const std::string& k : keys) pairs.emplace_back(s, k);
  return pairs;
}

std::string Read(const std::string& section, const std::string& key) {
  return sys::GetPrivateProfileString(section, key, kAbsent, kFile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::TempDrive drive;
  if (size > 2000) return 0;
  drive.Clear();
  // Section, key and value of the write, then the file's old content, parted by 0xFF.
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  bool fileExists = true;  // the content is there when all three parts are
  for (int i = 0; i < 3; ++i) {
    const size_t cut = text.find('\xFF');
    parts.push_back(text.substr(0, cut));
    fileExists = fileExists && cut != std::string::npos;
    text = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  }
  const std::string& section = parts[0];
  const std::string& key = parts[1];
  const std::string& value = parts[2];
  if (fileExists) drive.Write("t.ini", text.data(), text.size());

  const std::string wantSection = OneLine(section), wantKey = OneLine(key);
  auto candidates = Candidates(text);
  std::vector<std::string> before;
  for (const auto& [s, k] : candidates) before.push_back(Read(s, k));
  const std::string writtenBefore = Read(wantSection, wantKey);

  const bool nameFits = wantSection.find(']') == std::string::npos && !wantKey.empty() &&
                        wantKey.find('=') == std::string::npos && wantKey[0] != '[' &&
                        wantKey[0] != ';';
  const bool written = sys::WritePrivateProfileString(section, key, value, kFile);
  Check(written == nameFits, "a write succeeds exactly when the file can hold its names");
  bool exists = false;
  const std::string after = drive.Read("t.ini", &exists);
  if (!written) {
    Check(exists == fileExists && after == text, "a refused write changes nothing");
    return 0;
  }
  Check(Read(wantSection, wantKey) == OneLine(value), "the written key reads back as itself");
  auto same = [](const std::string& a, const std::string& b) { return dos::AnsiUpper(a) == dos::AnsiUpper(b); };
  for (size_t i = 0; i < candidates.size(); ++i) {
    const auto& [s, k] = candidates[i];
    if (same(s, wantSection) && same(k, wantKey)) continue;
    Check(Read(s, k) == before[i], "every other key reads as before");
  }
  // Nothing new appears but the written key and its section.
  for (const auto& [s, k] : Candidates(after)) {
    if (same(s, wantSection) && same(k, wantKey)) continue;
    bool known = false;
    for (size_t i = 0; i < candidates.size() && !known; ++i)
      known = same(candidates[i].first, s) && same(candidates[i].second, k);
    if (!known) Check(Read(s, k) == kAbsent, "no key but the written one appears");
  }
  Check(drive.EntryCount() == 1, "no temporary file left");
  return 0;
}
