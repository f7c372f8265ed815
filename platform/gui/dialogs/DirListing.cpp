#include "platform/gui/dialogs/DirListing.h"

#include <algorithm>

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/WinExec.h"

namespace gui {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

bool IsRootDir(const std::string& dir) {
  // "C:\" is a root; "C:\SUB" is not.
  return dir.size() == 3 && dir[1] == ':' && dir[2] == '\\';
}

std::string Join(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '\\') return dir + name;
  return dir + "\\" + name;
}

bool IsDirectory(const std::string& path) {
  uint8_t attr = 0;
  return dos::GetFileAttr(path, attr) == dos::kOk && (attr & dos::faDirectory);
}

bool LessNoCase(const std::string& a, const std::string& b) {
  const std::string la = sys::AnsiLower(a), lb = sys::AnsiLower(b);
  return la != lb ? la < lb : a < b;
}

std::vector<dos::SearchRec> Find(const std::string& pattern, uint8_t attr) {
  std::vector<dos::SearchRec> found;
  dos::SearchRec rec;
  for (dos::IoCode code = dos::FindFirst(pattern, attr, rec); code == dos::kOk;
       code = dos::FindNext(rec)) {
    dos::SearchRec entry;
    entry.name = rec.name;
    entry.attr = rec.attr;
    found.push_back(std::move(entry));
  }
  return found;
}

bool EndsWithExe(const std::string& pattern) {
  return pattern.size() >= 4 && sys::AnsiLower(pattern.substr(pattern.size() - 4)) == ".exe";
}

// Files without extension matching the pattern's name part that the user may execute.
std::vector<std::string> HostPrograms(const std::string& directory, const std::string& pattern) {
  std::vector<std::string> programs;
  const std::string stem = pattern.substr(0, pattern.size() - 4);
  for (const dos::SearchRec& rec : Find(Join(directory, "*.*"), 0)) {
    if ((rec.attr & dos::faDirectory) || rec.name.find('.') != std::string::npos) continue;
    if (!dos::MatchWildcard(stem, rec.name)) continue;
    if (sys::IsExecutableFile(Join(directory, rec.name))) programs.push_back(rec.name);
  }
  return programs;
}

}  // namespace

std::string LowerCaseName(const std::string& path) {
  const std::string lower = sys::AnsiLower(path);
  if (lower == path) return lower;
  const dos::HostPath given = dos::ResolvePath(path);
  if (given.code != dos::kOk || !given.exists) return lower;
  const dos::HostPath lowered = dos::ResolvePath(lower);
  return lowered.code == dos::kOk && lowered.host == given.host ? lower : path;
}

std::string ShortenPath(const std::string& path, int room,
                        const std::function<int(const std::string&)>& width) {
  if (width(path) <= room) return path;
  const size_t first = path.find('\\');
  const size_t last = path.find_last_of('\\');
  if (first == std::string::npos || first == last || last + 1 >= path.size()) return path;
  const std::string head = path.substr(0, first) + "\\...";
  // Try the longest tail first: every folder but the first, then one fewer, down to the last.
  for (size_t cut = path.find('\\', first + 1); cut != std::string::npos; cut = path.find('\\', cut + 1)) {
    const std::string candidate = head + path.substr(cut);
    if (width(candidate) <= room || cut == last) return candidate;
  }
  return head + path.substr(last);
}

bool HasWildcards(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

bool ListDirectory(std::string& pathSpec, uint16_t attr, DirListing& listing) {
  std::string spec = pathSpec.empty() ? std::string("*.*") : pathSpec;
  size_t cut = spec.size();
  while (cut > 0 && !IsSeparator(spec[cut - 1])) --cut;
  std::string dirPart = spec.substr(0, cut);
  std::string pattern = spec.substr(cut);

  // A bare name that is a directory lists that directory.
  if (!pattern.empty() && !HasWildcards(pattern)) {
    const auto full = dos::FExpand(spec);
    if (full && IsDirectory(*full)) {
      dirPart = *full + "\\";
      pattern.clear();
    }
  }
  if (pattern.empty()) pattern = "*.*";

  std::string directory;
  if (dirPart.empty()) {
    directory = dos::GetCurrentDir();
  } else {
    std::string dirOnly = dirPart;
    // "C:\" and "\" keep their backslash; "C:\SUB\" loses it.
    if (dirOnly.size() > 1 && dirOnly.back() == '\\' && dirOnly[dirOnly.size() - 2] != ':')
      dirOnly.pop_back();
    const auto full = dos::FExpand(dirOnly);
    if (!full) return false;
    directory = *full;
  }
  if (directory.empty() || !IsDirectory(directory)) return false;

  DirListing result;
  const bool exclusive = attr & DDL_EXCLUSIVE;
  const uint8_t hidden = (attr & DDL_HIDDEN) ? dos::faHidden : 0;
  if (!exclusive || (attr & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE))) {
    std::vector<std::string> files;
    for (const dos::SearchRec& rec : Find(Join(directory, pattern), hidden))
      if (!(rec.attr & dos::faDirectory)) files.push_back(rec.name);
    if ((attr & DDL_PROGRAMS) && EndsWithExe(pattern)) {
      for (std::string& program : HostPrograms(directory, pattern)) files.push_back(std::move(program));
    }
    std::sort(files.begin(), files.end(), LessNoCase);
    result.entries = std::move(files);
  }
  if (attr & DDL_DIRECTORY) {
    std::vector<std::string> dirs;
    bool parent = false;
    for (const dos::SearchRec& rec :
         Find(Join(directory, pattern), static_cast<uint8_t>(dos::faDirectory | hidden))) {
      if (!(rec.attr & dos::faDirectory) || rec.name == ".") continue;
      if (rec.name == "..") {
        parent = true;
        continue;
      }
      dirs.push_back(rec.name);
    }
    std::sort(dirs.begin(), dirs.end(), LessNoCase);
    if (!IsRootDir(directory) && (parent || dos::MatchWildcard(pattern, "..")))
      result.entries.push_back("[..]");
    for (const std::string& dir : dirs) result.entries.push_back("[" + dir + "]");
  }
  if (attr & DDL_DRIVES) {
    for (char letter : dos::MappedDrives())
      result.entries.push_back(std::string("[-") + sys::AnsiLowerChar(letter) + "-]");
  }

  if (dos::ChangeDir(directory) != dos::kOk) return false;
  result.directory = sys::AnsiLower(dos::GetCurrentDir());
  result.pattern = pattern;
  listing = std::move(result);
  pathSpec = pattern;
  return true;
}

bool ParseDirEntry(const std::string& entry, std::string& name) {
  if (entry.size() >= 5 && entry.compare(0, 2, "[-") == 0 &&
      entry.compare(entry.size() - 2, 2, "-]") == 0 && entry.size() == 5) {
    name = std::string(1, entry[2]) + ":";
    return true;
  }
  if (entry.size() >= 3 && entry.front() == '[' && entry.back() == ']') {
    name = entry.substr(1, entry.size() - 2) + "\\";
    return true;
  }
  name = entry;
  return false;
}

}  // namespace gui
