// DOS paths and wildcards from any text: an expanded path is a clean full path that expands to
// itself, a resolved path never lies outside its drive's directory, a listing finds only names
// of that directory that its mask matches, the wildcard match agrees with a plain
// table-driven reading of '*' and '?', and the DOS names of any set of host names are distinct.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/dos/AnsiText.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"

namespace {

using fuzzing::Check;

struct Drives {
  std::string c, d;
  Drives(const fuzzing::TempDrive& drive) : c(drive.Host("c")), d(drive.Host("d")) {
    for (const std::string& dir : {c, d, c + "/Sub", c + "/Sub/deeper"}) ::mkdir(dir.c_str(), 0755);
    for (const std::string& file : {c + "/KUNDEN.DBF", c + "/kunden.~db", c + "/readme", c + "/.hidden",
                                    c + "/Sub/a.txt", d + "/other",
                                    // счет.dbf and план.dbf: names ANSI cannot hold, side by side
                                    c + "/Sub/\xD1\x81\xD1\x87\xD0\xB5\xD1\x82.dbf",
                                    c + "/Sub/\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD.dbf"})
      ::close(::creat(file.c_str(), 0644));
    setenv("DOSDRIVES", ("C=" + c + ";D=" + d).c_str(), 1);
    dos::ReloadDrives();
    if (dos::ChangeDir("C:\\SUB") != dos::kOk) std::abort();  // the fixture itself is broken
  }
};

// '*' any run, '?' one character, case-insensitive; by table over pattern and name positions.
bool Matches(const std::string& p, const std::string& n) {
  std::vector<std::vector<char>> m(p.size() + 1, std::vector<char>(n.size() + 1, 0));
  m[p.size()][n.size()] = 1;
  for (size_t i = p.size(); i-- > 0;)
    for (size_t j = n.size() + 1; j-- > 0;) {
      if (p[i] == '*')
        m[i][j] = m[i + 1][j] || (j < n.size() && m[i][j + 1]);
      else
        m[i][j] = j < n.size() && (p[i] == '?' || dos::AnsiUpperChar(p[i]) == dos::AnsiUpperChar(n[j])) &&
                  m[i + 1][j + 1];
    }
  return m[0][0];
}

bool DosMatch(const std::string& p, const std::string& n) {
  if (Matches(p, n)) return true;
  // A name without a dot has an empty extension: "NAME.*" and "NAME." find it.
  if (n.find('.') != std::string::npos) return false;
  if (p.ends_with(".*")) return Matches(p.substr(0, p.size() - 2), n);
  if (p.ends_with(".")) return Matches(p.substr(0, p.size() - 1), n);
  return false;
}

bool Inside(const std::string& host, const std::string& root) {
  if (host != root && !host.starts_with(root + "/")) return false;
  size_t i = root.size();
  while (i < host.size()) {
    const size_t j = host.find('/', i + 1);
    const std::string part = host.substr(i + 1, (j == std::string::npos ? host.size() : j) - i - 1);
    if (part.empty() || part == "." || part == "..") return false;
    i = j == std::string::npos ? host.size() : j;
  }
  return true;
}

void CheckPath(const Drives& drives, const std::string& path) {
  if (const auto full = dos::FExpand(path)) {
    Check(full->size() >= 3 && (full->starts_with("C:\\") || full->starts_with("D:\\")),
          "a full path names its drive");
    Check(full->find('/') == std::string::npos, "backslashes only");
    Check(full->find("\\\\") == std::string::npos, "no empty name");
    for (const char* dots : {"\\.\\", "\\..\\"}) Check(full->find(dots) == std::string::npos, "dots resolved");
    Check(!full->ends_with("\\.") && !full->ends_with("\\.."), "dots resolved at the end");
    Check(dos::FExpand(*full) == *full, "a full path expands to itself");
    Check(dos::FExpand(path, true) == dos::AnsiUpper(*full), "upper case form");
  }
  const dos::HostPath host = dos::ResolvePath(path);
  if (host.code == dos::kOk)
    Check(Inside(host.host, drives.c) || Inside(host.host, drives.d), "a path stays on its drive");

  const dos::PathParts parts = dos::SplitPath(path);
  Check(parts.dir + parts.name + parts.ext == path, "the parts make the path");
  Check(parts.name.find_first_of("\\/") == std::string::npos, "a name holds no separator");
  Check(parts.ext.empty() || (parts.ext[0] == '.' && parts.ext.find('.', 1) == std::string::npos),
        "an extension is its last dot on");

  dos::SearchRec rec;
  const uint8_t attr = path.empty() ? 0 : static_cast<uint8_t>(path[0]) & (dos::faHidden | dos::faDirectory);
  const std::string mask = parts.name + parts.ext;
  std::string previous;
  for (dos::IoCode code = dos::FindFirst(path, attr, rec); code == dos::kOk; code = dos::FindNext(rec)) {
    Check(rec.name == "." || rec.name == ".." || DosMatch(mask, rec.name), "a listed name matches");
    Check(rec.name.find_first_of("\\/") == std::string::npos, "a listed name is one name");
    Check((rec.attr & ~attr & (dos::faHidden | dos::faDirectory)) == 0, "only the kinds asked for");
    if (rec.name == "." || rec.name == "..") continue;
    const dos::HostPath found = dos::ResolvePath(parts.dir + rec.name);
    Check(found.code == dos::kOk && found.exists, "a listed name can be opened");
    Check(Inside(found.host, drives.c) || Inside(found.host, drives.d), "a listing stays on its drive");
    Check(previous.empty() || dos::AnsiUpper(previous) <= dos::AnsiUpper(rec.name), "sorted");
    previous = rec.name;
  }
}

// Host names parted by 0xFE: whatever they hold, their DOS names never meet, and a name ANSI
// holds keeps its own.
void CheckNames(const std::string& text) {
  std::set<std::string> unique;
  for (size_t i = 0; i <= text.size();) {
    size_t j = text.find('\xFE', i);
    if (j == std::string::npos) j = text.size();
    const std::string name = text.substr(i, j - i);
    if (!name.empty() && name.find_first_of(std::string("/\0", 2)) == std::string::npos) unique.insert(name);
    i = j + 1;
  }
  const std::vector<std::string> hostNames(unique.begin(), unique.end());
  const std::vector<std::string> shown = dos::DosNames(hostNames);
  Check(shown.size() == hostNames.size(), "a name for every entry");
  std::set<std::string> upper;
  for (size_t i = 0; i < shown.size(); ++i) {
    const bool ansi = dos::AnsiToUtf8(dos::Utf8ToAnsi(hostNames[i])) == hostNames[i];
    const bool inAnsiList = std::any_of(hostNames.begin(), hostNames.end(), [&](const std::string& other) {
      return other != hostNames[i] && dos::EqualNoCase(dos::Utf8ToAnsi(other), shown[i]) &&
             dos::AnsiToUtf8(dos::Utf8ToAnsi(other)) == other;
    });
    if (ansi) Check(shown[i] == dos::Utf8ToAnsi(hostNames[i]), "a name ANSI holds is its own");
    // Names ANSI holds may still differ only in case, as they do on the host; an alias never
    // meets any other name.
    if (!ansi) Check(upper.insert(dos::AnsiUpper(shown[i])).second && !inAnsiList, "an alias is unique");
  }
  Check(dos::DosNames(hostNames) == shown, "the same names every time");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::TempDrive drive;
  static Drives drives(drive);
  if (size > 300) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckPath(drives, text);
  // A wildcard pattern and a name, parted by the first 0xFF.
  const size_t cut = text.find('\xFF');
  const std::string pattern = text.substr(0, cut);
  const std::string name = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  // Names on disk are never empty.
  if (!name.empty()) {
    Check(dos::MatchWildcard(pattern, name) == DosMatch(pattern, name), "wildcard match");
    Check(dos::MatchWildcard("*.*", name) && dos::MatchWildcard("*", name), "stars match every name");
  }
  CheckNames(text);
  return 0;
}
