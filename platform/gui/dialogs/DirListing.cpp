/*
 * Splits a path into directory and pattern, scans that directory once and builds list box entries
 * from the scan. ListDirectory drives the work: it checks the directory, filters the one scan for
 * the main list and for the optional folder list, and makes the directory current before it hands
 * out the main result. ParseDirEntry undoes the brackets when an entry is picked, while
 * LowerCaseName and ShortenPath prepare names and paths for display. The current directory is
 * shared state, so a later relative path starts from the directory listed last.
 */
#include "platform/gui/dialogs/DirListing.h"

#include <algorithm>

#include "platform/dos/AnsiText.h"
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
  // A root already ends in a backslash, so "C:\" and "A.TXT" give "C:\A.TXT" without a doubled
  // one.
  if (!dir.empty() && dir.back() == '\\') return dir + name;
  return dir + "\\" + name;
}

bool IsDirectory(const std::string& path) {
  uint8_t attr = 0;
  return dos::GetFileAttr(path, attr) == dos::kOk && (attr & dos::faDirectory);
}

// Sorts names without regard to case, names equal but for case by their bytes.
void SortNoCase(std::vector<std::string>& names) {
  const std::vector<size_t> order = dos::OrderNoCase(
      names.size(), [&names](size_t i) -> const std::string& { return names[i]; }, sys::AnsiLower);
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  // The strings are moved out one by one, so `order` must hold each index exactly once; `names` is
  // replaced right afterwards.
  for (size_t i : order) sorted.push_back(std::move(names[i]));
  names = std::move(sorted);
}

std::vector<dos::SearchRec> Find(const std::string& pattern, uint8_t attr) {
  std::vector<dos::SearchRec> found;
  dos::SearchRec rec;
  for (dos::IoCode code = dos::FindFirst(pattern, attr, rec); code == dos::kOk;
       code = dos::FindNext(rec)) {
    // A fresh record takes just the name and attributes, as `rec` itself carries the search on to
    // FindNext.
    dos::SearchRec entry;
    entry.name = rec.name;
    entry.attr = rec.attr;
    found.push_back(std::move(entry));
  }
  return found;
}

bool EndsWithExe(const std::string& pattern) {
  // The length test comes first, since size() - 4 would wrap around for a shorter pattern.
  return pattern.size() >= 4 && sys::AnsiLower(pattern.substr(pattern.size() - 4)) == ".exe";
}

// "[..]" below a root when the pattern takes it, then "[name]" for each directory matching the
// pattern (hidden ones only when `withHidden` and the scan holds them), sorted.
void AddDirectories(const std::vector<dos::SearchRec>& scan, const std::string& pattern, bool belowRoot,
                    bool withHidden, std::vector<std::string>& entries) {
  std::vector<std::string> dirs;
  for (const dos::SearchRec& rec : scan) {
    if (!(rec.attr & dos::faDirectory) || rec.name == "." || rec.name == "..") continue;
    if (!withHidden && (rec.attr & dos::faHidden)) continue;
    if (dos::MatchWildcard(pattern, rec.name)) dirs.push_back(rec.name);
  }
  SortNoCase(dirs);
  // Added after the sort, so that "[..]" stands ahead of the named directories.
  if (belowRoot && dos::MatchWildcard(pattern, "..")) entries.push_back("[..]");
  for (const std::string& dir : dirs) entries.push_back("[" + dir + "]");
}

void AddDrives(std::vector<std::string>& entries) {
  for (char letter : dos::MappedDrives()) entries.push_back(std::string("[-") + sys::AnsiLowerChar(letter) + "-]");
}

}  // namespace

std::string LowerCaseName(const std::string& path) {
  const std::string lower = sys::AnsiLower(path);
  // A path already in lower case needs no look at the file system.
  if (lower == path) return lower;
  const dos::HostPath given = dos::ResolvePath(path);
  if (given.code != dos::kOk || !given.exists) return lower;
  const dos::HostPath lowered = dos::ResolvePath(lower);
  // Both spellings must lead to the same host file. If the lower-case one names another file or
  // cannot be resolved, the given case is kept.
  return lowered.code == dos::kOk && lowered.host == given.host ? lower : path;
}

std::string ShortenPath(const std::string& path, int room,
                        const std::function<int(const std::string&)>& width) {
  if (width(path) <= room) return path;
  const size_t first = path.find('\\');
  const size_t last = path.find_last_of('\\');
  // Shortening needs two backslashes and a last folder: "c:\area" has nothing in the middle to
  // drop and comes back whole, even when too wide.
  if (first == std::string::npos || first == last || last + 1 >= path.size()) return path;
  // For "c:\home\anna\area" the head is "c:\..." and the loop tries "c:\...\anna\area", then
  // "c:\...\area", which is returned whether it fits or not.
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

bool ListDirectory(std::string& pathSpec, uint16_t attr, DirListing& listing, DirListing* folders) {
  std::string spec = pathSpec.empty() ? std::string("*.*") : pathSpec;
  // Cuts behind the last separator: "C:\SUB\*.DBF" gives "C:\SUB\" and "*.DBF", and "C:*.DBF"
  // gives "C:" and "*.DBF". Without a separator the directory part stays empty and the current
  // directory is used.
  size_t cut = spec.size();
  while (cut > 0 && !IsSeparator(spec[cut - 1])) --cut;
  std::string dirPart = spec.substr(0, cut);
  std::string pattern = spec.substr(cut);

  // A bare name that is a directory lists that directory.
  if (!pattern.empty() && !HasWildcards(pattern)) {
    const auto full = dos::FExpand(spec);
    if (full && IsDirectory(*full)) {
      // Should the expanded name be a root such as "C:\", the backslash doubled here is cut back
      // to one below.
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

  // One look at the directory serves the files, the programs, the directories and the
  // folder list: every entry is found and examined once.
  const uint8_t hidden = (attr & DDL_HIDDEN) ? dos::faHidden : 0;
  // Scans with "*.*" instead of the pattern, because the folder list and the programs without
  // extension need entries that the pattern would miss. Hidden entries are asked for only with
  // DDL_HIDDEN.
  const std::vector<dos::SearchRec> scan = Find(Join(directory, "*.*"), static_cast<uint8_t>(dos::faDirectory | hidden));
  const auto isDirectory = [](const dos::SearchRec& rec) { return (rec.attr & dos::faDirectory) != 0; };
  const bool belowRoot = !IsRootDir(directory);

  DirListing result;
  const bool exclusive = attr & DDL_EXCLUSIVE;
  // DDL_EXCLUSIVE | DDL_DIRECTORY skips the files, but DDL_EXCLUSIVE | DDL_READONLY still lists
  // them, as it names a kind of file.
  if (!exclusive || (attr & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE))) {
    std::vector<std::string> files;
    // A pattern ending in ".exe" also lists the files without extension the user may execute.
    const bool programs = (attr & DDL_PROGRAMS) && EndsWithExe(pattern);
    // The pattern without its extension: "app*.exe" gives "app*", which then matches a program
    // named "apptool".
    const std::string stem = programs ? pattern.substr(0, pattern.size() - 4) : std::string();
    for (const dos::SearchRec& rec : scan) {
      if (isDirectory(rec)) continue;
      if (dos::MatchWildcard(pattern, rec.name)) {
        files.push_back(rec.name);
      } else if (programs && !(rec.attr & dos::faHidden) && rec.name.find('.') == std::string::npos &&
                 dos::MatchWildcard(stem, rec.name) && sys::IsExecutableFile(Join(directory, rec.name))) {
        files.push_back(rec.name);
      }
    }
    SortNoCase(files);
    result.entries = std::move(files);
  }
  // Hidden directories are let through here, but the scan holds them only if DDL_HIDDEN was given.
  if (attr & DDL_DIRECTORY) AddDirectories(scan, pattern, belowRoot, true, result.entries);
  if (attr & DDL_DRIVES) AddDrives(result.entries);
  if (folders) {
    folders->entries.clear();
    AddDirectories(scan, "*.*", belowRoot, false, folders->entries);
    AddDrives(folders->entries);
  }
  // `listing` and `pathSpec` are assigned after this succeeds, so a failed change of directory
  // leaves both as they were.
  if (dos::ChangeDir(directory) != dos::kOk) return false;
  // Read back from the DOS layer, so the text is the current directory as that layer reports it.
  result.directory = sys::AnsiLower(dos::GetCurrentDir());
  result.pattern = pattern;
  if (folders) {
    folders->directory = result.directory;
    folders->pattern = "*.*";
  }
  listing = std::move(result);
  // The directory is current by now, so the bare pattern is enough to list the same place again.
  pathSpec = pattern;
  return true;
}

bool ParseDirEntry(const std::string& entry, std::string& name) {
  // A drive entry has exactly five characters. A longer one such as "[-ab-]" falls through to the
  // next test and becomes the directory "-ab-\".
  if (entry.size() >= 5 && entry.compare(0, 2, "[-") == 0 &&
      entry.compare(entry.size() - 2, 2, "-]") == 0 && entry.size() == 5) {
    name = std::string(1, entry[2]) + ":";
    return true;
  }
  // At least one character must stand between the brackets; "[]" is taken as a file name.
  if (entry.size() >= 3 && entry.front() == '[' && entry.back() == ']') {
    name = entry.substr(1, entry.size() - 2) + "\\";
    return true;
  }
  name = entry;
  return false;
}

}  // namespace gui
