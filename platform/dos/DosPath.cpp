/*
 * Maps DOS paths onto host directories and back again. One shared table, loaded on first use from
 * the DOSDRIVES environment variable, holds a host root and a current directory for each mapped
 * letter. Expand turns a typed path into a drive and name parts from that table alone; Resolve
 * then walks those parts through the host file system, matching names case-insensitively, and
 * yields a host path. In the other direction, HostToDos picks the drive with the deepest matching
 * root and names each component through ShownName. Both directions take aliases for names ANSI
 * cannot hold from DosNames, so an alias shown by one can be looked up by the other.
 */
#include "platform/dos/DosPath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_set>

#include "platform/dos/AnsiText.h"
#include "platform/dos/PathInternal.h"

namespace dos {
namespace {

struct Drive {
  std::string root;              // host directory, absolute, no trailing slash except "/"
  std::vector<std::string> cwd;  // current directory below the root, ANSI names
};

// Slot 0 is A: and slot 25 is Z:; an empty slot is an unmapped letter. `loaded` stays false until
// the first TheState call fills the table.
struct State {
  bool loaded = false;
  std::array<std::optional<Drive>, 26> drives;
  char current = 'C';
};

// Declared ahead of its definition because Load names the components of the starting directory
// with it.
std::string ShownName(const std::string& hostDir, const std::string& hostName);

// Normalises by text alone: "/a/./b//../c" gives {a, c}. A ".." removes the name before it without
// asking whether that name is a symbolic link, and at the root it is dropped.
std::vector<std::string> SplitHost(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string name = path.substr(i, j - i);
    if (name == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!name.empty() && name != ".") {
      parts.push_back(std::move(name));
    }
    i = j + 1;
  }
  return parts;
}

std::string JoinHost(const std::vector<std::string>& parts, size_t from = 0) {
  if (parts.size() <= from) return "/";
  std::string out;
  for (size_t i = from; i < parts.size(); ++i) out += "/" + parts[i];
  return out;
}

std::string HostCwd() {
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf) == nullptr) return {};
  return buf;
}

std::string AbsoluteHost(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return HostCwd() + "/" + path;
}

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf) == nullptr) return {};
  return buf;
}

// Gives 0 for 'A' or 'a' up to 25 for 'Z' or 'z', else -1. The test against 'z' keeps out letters
// above ASCII that a locale may count as alphabetic, which would index past the 26 slots.
int DriveIndex(char letter) {
  auto c = static_cast<unsigned char>(letter);
  if (!std::isalpha(c) || c > 'z') return -1;
  return std::toupper(c) - 'A';
}

// The drive whose root is the longest prefix of an absolute, normalised host path, and the
// host names below that root.
struct DriveMatch {
  char drive;
  std::vector<std::string> rest;
};

// Compares whole components, so a root /data/a does not claim /data/ab. A root of "/" has no
// components and matches everything, but any deeper matching root beats it: with C=/ and D=/srv/d,
// /srv/d/x gives D and {x}. `parts` must come from an absolute path.
std::optional<DriveMatch> MatchDrive(const State& state, const std::vector<std::string>& parts) {
  std::optional<DriveMatch> best;
  size_t bestLength = 0;
  for (int i = 0; i < 26; ++i) {
    if (!state.drives[i]) continue;
    auto root = SplitHost(state.drives[i]->root);
    if (root.size() > parts.size() || !std::equal(root.begin(), root.end(), parts.begin())) continue;
    // On equal length the earlier match stays, so of two letters with the same root the lower one
    // is reported.
    if (best && root.size() <= bestLength) continue;
    bestLength = root.size();
    best = DriveMatch{static_cast<char>('A' + i),
                      std::vector<std::string>(parts.begin() + static_cast<long>(root.size()), parts.end())};
  }
  return best;
}

std::optional<DriveMatch> MatchHostPath(const State& state, const std::string& hostPath) {
  std::string absolute = AbsoluteHost(hostPath);
  if (auto match = MatchDrive(state, SplitHost(absolute))) return match;
  // The path may reach a drive through a symbolic link; try its real form (for a new name,
  // the real form of its directory).
  std::string real = RealPath(absolute);
  // realpath fails for a name that does not exist yet. Only the last component may be missing: its
  // parent must resolve, or there is no match.
  if (real.empty()) {
    auto parts = SplitHost(absolute);
    if (parts.empty()) return std::nullopt;
    std::string last = parts.back();
    parts.pop_back();
    real = RealPath(JoinHost(parts));
    if (real.empty()) return std::nullopt;
    real = (real == "/" ? "" : real) + "/" + last;
  }
  return MatchDrive(state, SplitHost(real));
}

// Starts from a blank state, so calling it again also forgets every drive's current directory. The
// drives must be filled in before the process's working directory is matched against them.
void Load(State& state) {
  state = State{};
  state.loaded = true;
  if (const char* env = std::getenv("DOSDRIVES")) {
    std::string table = env;
    size_t i = 0;
    while (i <= table.size()) {
      size_t j = table.find(';', i);
      if (j == std::string::npos) j = table.size();
      std::string entry = table.substr(i, j - i);
      i = j + 1;
      size_t eq = entry.find('=');
      // Exactly one character may stand before the '='. "D=/srv/d" passes with the directory
      // starting at index 2; malformed entries are skipped and the rest of the table is still
      // read.
      if (eq != 1) continue;
      int index = DriveIndex(entry[0]);
      std::string dir = entry.substr(2);
      if (index < 0 || dir.empty() || dir[0] != '/') continue;
      std::string real = RealPath(dir);
      // Roots are stored in real form because getcwd also reports a path free of links, and
      // MatchDrive compares the two by name. A directory that does not exist keeps its normalised
      // text, and Resolve reports kPathNotFound while it is missing. A letter listed twice takes
      // the later entry.
      state.drives[index] = Drive{real.empty() ? JoinHost(SplitHost(dir)) : real, {}};
    }
  }
  bool any = std::any_of(state.drives.begin(), state.drives.end(), [](const auto& d) { return d.has_value(); });
  // With no usable entry the whole host tree becomes C:, so at least one drive is mapped from here
  // on.
  if (!any) state.drives['C' - 'A'] = Drive{"/", {}};

  state.current = 'C';
  if (!state.drives['C' - 'A']) {
    for (int i = 0; i < 26; ++i) {
      if (state.drives[i]) {
        state.current = static_cast<char>('A' + i);
        break;
      }
    }
  }
  std::string cwd = HostCwd();
  if (cwd.empty()) return;
  // The process's own directory overrides the default drive chosen above. If it lies under no
  // root, that default stays current, at its root.
  if (auto match = MatchDrive(state, SplitHost(cwd))) {
    state.current = match->drive;
    auto& drive = *state.drives[match->drive - 'A'];
    std::string dir = drive.root;
    for (const auto& name : match->rest) {
      // cwd collects the shown names while `dir` advances by the host names, since ShownName has
      // to read the real directory to work out an alias.
      drive.cwd.push_back(ShownName(dir, name));
      dir = detail::HostJoin(dir, name);
    }
  }
}

State& TheState() {
  static State state;
  if (!state.loaded) Load(state);
  return state;
}

// The pointer leads into the shared table and no longer holds after ReloadDrives; it is null for a
// non-letter or an unmapped drive.
Drive* DriveOf(char letter) {
  int index = DriveIndex(letter);
  if (index < 0) return nullptr;
  auto& drive = TheState().drives[index];
  return drive ? &*drive : nullptr;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAscii(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// True when the host name survives the trip to ANSI and back unchanged.
bool HoldsInAnsi(const std::string& hostName) {
  return IsAscii(hostName) || AnsiToUtf8(Utf8ToAnsi(hostName)) == hostName;
}

// "name~3.ext"; a leading dot is part of the name, so a hidden name stays hidden.
std::string NumberedAlias(const std::string& name, int number) {
  size_t dot = name.rfind('.');
  // Without an extension the number goes at the end: "README" becomes "README~1" and ".profile"
  // becomes ".profile~1".
  if (dot == 0 || dot == std::string::npos) dot = name.size();
  return name.substr(0, dot) + "~" + std::to_string(number) + name.substr(dot);
}

// A directory that cannot be opened gives an empty list, the same as an empty one. The order is
// whatever readdir delivers, so callers that need a stable choice compare or sort the names.
std::vector<std::string> ReadHostNames(const std::string& hostDir) {
  std::vector<std::string> names;
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(dir);
  return names;
}

struct Entry {
  std::string host;
  std::string shown;  // ANSI
};

// An entry of a host directory for a DOS name: the exact name first, else the first
// case-insensitive match of the shown names, in sorted order of the host names.
std::optional<Entry> FindEntry(const std::string& hostDir, const std::string& ansiName) {
  std::string exact = AnsiToUtf8(ansiName);
  struct stat st {};
  // This saves reading the directory when the typed spelling is the stored one. lstat does not
  // follow links, so a broken link still counts as an entry.
  if (lstat(detail::HostJoin(hostDir, exact).c_str(), &st) == 0) return Entry{exact, ansiName};
  std::vector<std::string> names = ReadHostNames(hostDir);
  const std::vector<std::string> shown = DosNames(names);
  std::optional<size_t> best;
  bool bestExact = false;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!EqualNoCase(shown[i], ansiName)) continue;
    // A host name that is not valid UTF-8 can still be the exact one in its ANSI form.
    bool isExact = shown[i] == ansiName;
    // An exact ANSI match beats one that differs in case; between equals the smaller host name
    // wins. Asked for "readme" with "Readme" and "README" present, it picks "README", whatever
    // order readdir gave.
    if (!best || (isExact && !bestExact) || (isExact == bestExact && names[i] < names[*best])) {
      best = i;
      bestExact = isExact;
    }
  }
  if (!best) return std::nullopt;
  return Entry{std::move(names[*best]), shown[*best]};
}

// The DOS name of one existing entry of a host directory; a missing one is named as ANSI
// best holds it.
std::string ShownName(const std::string& hostDir, const std::string& hostName) {
  // A name ANSI can hold needs no disk access. For others the whole directory is read, because the
  // alias number depends on the sibling names.
  if (HoldsInAnsi(hostName)) return Utf8ToAnsi(hostName);
  const std::vector<std::string> names = ReadHostNames(hostDir);
  const std::vector<std::string> shown = DosNames(names);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == hostName) return shown[i];
  }
  return Utf8ToAnsi(hostName, '_');
}

// stat follows links, so a symbolic link to a directory can be walked through like a directory.
bool IsHostDirectory(const std::string& host) {
  struct stat st {};
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

namespace detail {

// Touches no file: the names need not exist and keep the case typed. It fails only when the drive
// is not mapped.
std::optional<Expanded> Expand(const std::string& path) {
  State& state = TheState();
  Expanded result;
  std::string rest = path;
  if (path.size() >= 2 && path[1] == ':' && DriveIndex(path[0]) >= 0) {
    result.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    rest = path.substr(2);
  } else {
    result.drive = state.current;
  }
  Drive* drive = DriveOf(result.drive);
  if (drive == nullptr) return std::nullopt;
  // Without a leading separator the path starts at that drive's own current directory, also when
  // another drive is current. With D: at \A\B, "D:..\X" gives {A, X} and "D:\X" gives {X}.
  if (rest.empty() || !IsSeparator(rest[0])) result.parts = drive->cwd;
  size_t i = 0;
  while (i < rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsSeparator(rest[j])) ++j;
    std::string name = rest.substr(i, j - i);
    // A ".." at the root stays there: no DOS path leaves its drive.
    if (name == "..") {
      if (!result.parts.empty()) result.parts.pop_back();
    } else if (!name.empty() && name != ".") {
      result.parts.push_back(std::move(name));
    }
    i = j + 1;
  }
  // Judged on the text after the drive prefix, before "." and ".." are worked out; FExpand uses it
  // to restore the final backslash.
  result.trailingSeparator = !rest.empty() && IsSeparator(rest.back());
  return result;
}

std::string DosText(char drive, const std::vector<std::string>& parts) {
  std::string out{drive, ':'};
  if (parts.empty()) return out + "\\";
  for (const auto& name : parts) out += "\\" + name;
  return out;
}

std::string HostJoin(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string NewHostName(const std::string& ansiName) {
  return AnsiToUtf8(HasLowerCase(ansiName) ? ansiName : AnsiLower(ansiName));
}

// A missing last name is not an error: code stays kOk, `exists` is false and `host` is the path a
// new file would get. With kPathNotFound, `host` keeps the point the walk reached, from which
// DirectoryFree starts its search; with kInvalidDrive it is empty.
Resolved Resolve(const std::string& path) {
  Resolved result;
  auto expanded = Expand(path);
  if (!expanded) {
    result.code = kInvalidDrive;
    return result;
  }
  result.drive = expanded->drive;
  result.host = DriveOf(expanded->drive)->root;
  if (!IsHostDirectory(result.host)) {
    result.code = kPathNotFound;
    return result;
  }
  const auto& parts = expanded->parts;
  for (size_t i = 0; i < parts.size(); ++i) {
    // The host calls take C strings, so an embedded NUL would cut the name short and reach a
    // different entry.
    if (parts[i].find('\0') != std::string::npos) {
      result.code = kPathNotFound;
      return result;
    }
    bool last = i + 1 == parts.size();
    auto entry = FindEntry(result.host, parts[i]);
    if (!entry) {
      if (!last) {
        result.code = kPathNotFound;
        return result;
      }
      result.host = HostJoin(result.host, NewHostName(parts[i]));
      result.parts.push_back(parts[i]);
      return result;
    }
    // The host path takes the name as stored on disk and `parts` the DOS name, which differ when
    // the entry is shown by an alias.
    result.host = HostJoin(result.host, entry->host);
    result.parts.push_back(entry->shown);
    if (!last && !IsHostDirectory(result.host)) {
      result.code = kPathNotFound;
      return result;
    }
  }
  // Reached when every part was found, or when there were none and the path is the drive's root.
  // The last entry may be a broken link, so callers that need its target must still call stat.
  result.exists = true;
  return result;
}

}  // namespace detail

void ReloadDrives() { Load(TheState()); }

bool DriveMapped(char letter) { return DriveOf(letter) != nullptr; }

std::string MappedDrives() {
  std::string letters;
  const State& state = TheState();
  for (int i = 0; i < 26; ++i) {
    if (state.drives[i]) letters += static_cast<char>('A' + i);
  }
  return letters;
}

std::string DriveRoot(char letter) {
  Drive* drive = DriveOf(letter);
  return drive ? drive->root : std::string();
}

char CurrentDrive() { return TheState().current; }

// The drive is switched before the host directory is tried, and a failed chdir still returns kOk.
// ChangeDir does the reverse and leaves the table alone unless chdir succeeds.
IoCode SetCurrentDrive(char letter) {
  Drive* drive = DriveOf(letter);
  if (drive == nullptr) return kInvalidDrive;
  State& state = TheState();
  state.current = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  // The host follows as well as it can; a directory removed meanwhile leaves it where it was.
  auto resolved = detail::Resolve(detail::DosText(state.current, drive->cwd));
  if (resolved.code == kOk && resolved.exists) (void)chdir(resolved.host.c_str());
  return kOk;
}

std::string GetCurrentDir(char drive) {
  char letter = drive == 0 ? TheState().current : static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  Drive* d = DriveOf(letter);
  if (d == nullptr) return {};
  return detail::DosText(letter, d->cwd);
}

IoCode ChangeDir(const std::string& path) {
  // Expand would read an empty path as the current directory, and the call would succeed without
  // naming one.
  if (path.empty()) return kPathNotFound;
  auto resolved = detail::Resolve(path);
  if (resolved.code != kOk) return resolved.code;
  if (!resolved.exists || !IsHostDirectory(resolved.host)) return kPathNotFound;
  if (chdir(resolved.host.c_str()) != 0) return IoCodeFromErrno(errno, kPathNotFound);
  State& state = TheState();
  // Stores the names Resolve found, so a directory matched by case alone is remembered in its own
  // spelling. The path's drive also becomes current, unlike a plain change of a drive's directory.
  DriveOf(resolved.drive)->cwd = resolved.parts;
  state.current = resolved.drive;
  return kOk;
}

std::optional<std::string> FExpand(const std::string& path, bool upper) {
  auto expanded = detail::Expand(path);
  if (!expanded) return std::nullopt;
  std::string text = detail::DosText(expanded->drive, expanded->parts);
  // "C:\DIR\" keeps its backslash, so a caller can still tell a directory from a file.
  if (expanded->trailingSeparator && !expanded->parts.empty()) text += '\\';
  return upper ? AnsiUpper(text) : text;
}

HostPath ResolvePath(const std::string& path) {
  auto resolved = detail::Resolve(path);
  return HostPath{resolved.code, resolved.host, resolved.exists};
}

// Gives nothing when no drive's root holds the path. Missing components are allowed if the path
// lies under a root by its text.
std::optional<std::string> HostToDos(const std::string& hostPath) {
  if (hostPath.empty()) return std::nullopt;
  auto match = MatchHostPath(TheState(), hostPath);
  if (!match) return std::nullopt;
  std::vector<std::string> parts;
  std::string dir = DriveRoot(match->drive);
  for (const auto& name : match->rest) {
    parts.push_back(ShownName(dir, name));
    dir = detail::HostJoin(dir, name);
  }
  return detail::DosText(match->drive, parts);
}

// The result runs parallel to the input. Pass all the names of one directory: with only some of
// them an alias could get another number than in a listing, and FindEntry would not find it.
std::vector<std::string> DosNames(const std::vector<std::string>& hostNames) {
  std::vector<std::string> shown(hostNames.size());
  std::vector<size_t> aliased;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (HoldsInAnsi(hostNames[i])) {
      shown[i] = Utf8ToAnsi(hostNames[i]);
    } else {
      aliased.push_back(i);
    }
  }
  if (aliased.empty()) return shown;
  // Names ANSI holds keep their own; the aliases take what is left, in sorted order of the
  // host names, so a directory's aliases come out the same every time it is read.
  std::unordered_set<std::string> taken;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    // Upper-cased because lookups ignore case; an alias differing from a sibling only in case
    // would be ambiguous. Slots still awaiting an alias are empty and are skipped.
    if (!shown[i].empty()) taken.insert(AnsiUpper(shown[i]));
  }
  std::sort(aliased.begin(), aliased.end(), [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });
  for (size_t i : aliased) {
    const std::string base = Utf8ToAnsi(hostNames[i], '_');
    std::string name = base;
    // insert reports whether the name was free. If "a_b.txt" is taken, "a_b~1.txt" is tried, then
    // "a_b~2.txt"; each is built from the base, so numbers do not pile up.
    for (int number = 1; !taken.insert(AnsiUpper(name)).second; ++number) name = NumberedAlias(base, number);
    shown[i] = std::move(name);
  }
  return shown;
}

std::string ArgumentToDos(const std::string& arg) {
  // The command line is the host's UTF-8; the programs read ANSI.
  struct stat st {};
  if (arg.find('/') == std::string::npos) {
    // A name ANSI cannot hold would turn into '?'s that another file's name matches: an
    // existing one is named by its alias instead.
    if (HoldsInAnsi(arg) || lstat(arg.c_str(), &st) != 0) return Utf8ToAnsi(arg);
    return ShownName(HostCwd(), arg);
  }
  // An argument with a slash that names nothing on the host, such as a switch "/S", passes through
  // as text, as does an existing path outside all drives.
  if (stat(arg.c_str(), &st) != 0) return Utf8ToAnsi(arg);
  return HostToDos(arg).value_or(Utf8ToAnsi(arg));
}

// dir, name and ext joined give the path back unchanged, which FindFirst uses to rebuild its mask.
// "C:\D\A.B.TXT" splits into "C:\D\", "A.B" and ".TXT"; "C:FOO" has the dir "C:"; ".profile" is
// all extension.
PathParts SplitPath(const std::string& path) {
  PathParts parts;
  size_t sep = path.find_last_of("\\/");
  size_t dirEnd = 0;
  if (sep != std::string::npos) {
    dirEnd = sep + 1;
  } else if (path.size() >= 2 && path[1] == ':') {
    dirEnd = 2;
  }
  parts.dir = path.substr(0, dirEnd);
  std::string file = path.substr(dirEnd);
  size_t dot = file.rfind('.');
  if (file == "." || file == ".." || dot == std::string::npos) {
    parts.name = file;
  } else {
    parts.name = file.substr(0, dot);
    parts.ext = file.substr(dot);
  }
  return parts;
}

}  // namespace dos
