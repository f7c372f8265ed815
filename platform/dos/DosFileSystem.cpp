#include "platform/dos/DosFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/AnsiText.h"
#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"
#include "platform/dos/PathInternal.h"

namespace dos {

using testing::CheckFault;
using testing::FaultOp;

namespace {

bool ReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

uint8_t AttrOf(const std::string& ansiName, const struct stat& st) {
  uint8_t attr = 0;
  if (ReadOnly(st)) attr |= faReadOnly;
  if (!ansiName.empty() && ansiName[0] == '.' && ansiName != "." && ansiName != "..") attr |= faHidden;
  if (S_ISDIR(st.st_mode)) attr |= faDirectory;
  return attr;
}

// The one file of a path that must exist, with the DOS codes for what is missing.
struct Existing {
  IoCode code = kOk;
  detail::Resolved resolved;
  struct stat st {};
};

Existing FindExisting(const std::string& path, IoCode missing) {
  Existing result;
  if (path.empty()) {
    result.code = missing;
    return result;
  }
  result.resolved = detail::Resolve(path);
  if (result.resolved.code != kOk) {
    result.code = result.resolved.code;
  } else if (!result.resolved.exists || ::stat(result.resolved.host.c_str(), &result.st) != 0) {
    result.code = missing;
  }
  return result;
}

// Matches with one step back to the last '*' on a mismatch: linear in the pattern times the
// name, so that a typed pattern full of stars cannot stall a listing.
bool MatchFrom(const std::string& pattern, size_t p, const std::string& name, size_t n) {
  size_t star = std::string::npos;
  size_t resume = n;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || AnsiUpperChar(pattern[p]) == AnsiUpperChar(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

int64_t DriveSpace(char drive, bool free) {
  if (drive >= 1 && drive <= 26) drive = static_cast<char>('A' + drive - 1);  // 1 = A:, as DOS counts
  char letter = drive == 0 ? CurrentDrive() : drive;
  if (!DriveMapped(letter)) return -1;
  struct statvfs vfs {};
  if (::statvfs(DriveRoot(letter).c_str(), &vfs) != 0) return -1;
  auto blocks = free ? vfs.f_bavail : vfs.f_blocks;
  return static_cast<int64_t>(blocks) * static_cast<int64_t>(vfs.f_frsize);
}

std::string TempName(const std::string& prefix, uint16_t unique) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", unique);
  return "~" + prefix.substr(0, 3) + hex + ".TMP";
}

// Creates a new empty file with a free name in a DOS directory; empty on failure.
std::string CreateUnique(const std::string& dosDir, const std::string& prefix) {
  auto dir = FExpand(dosDir);
  if (!dir) return {};
  auto resolvedDir = detail::Resolve(*dir);
  struct stat st {};
  if (resolvedDir.code != kOk || !resolvedDir.exists || ::stat(resolvedDir.host.c_str(), &st) != 0 ||
      !S_ISDIR(st.st_mode)) {
    return {};
  }
  std::string base = dir->back() == '\\' ? *dir : *dir + "\\";
  static uint16_t counter = 0;
  auto start = static_cast<uint16_t>(static_cast<unsigned>(::getpid()) * 40503u + ++counter * 977u);
  for (unsigned i = 0; i < 0x10000; ++i) {
    auto unique = static_cast<uint16_t>(start + i);
    if (unique == 0) continue;
    std::string dosName = base + TempName(prefix, unique);
    auto resolved = detail::Resolve(dosName);
    if (resolved.code != kOk) return {};
    if (resolved.exists) continue;
    if (CheckFault(FaultOp::Create, dosName, resolved.host) != kOk) return {};
    int fd = ::open(resolved.host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    ::close(fd);
    return dosName;
  }
  return {};
}

std::string TempDirectory() {
  const char* env = std::getenv("TMPDIR");
  std::string host = env != nullptr && *env == '/' ? env : "/tmp";
  if (auto dos = HostToDos(host); dos && Exists(*dos)) return *dos;
  return GetCurrentDir();
}

}  // namespace

IoCode GetFileAttr(const std::string& path, uint8_t& attr) {
  attr = 0;
  auto found = FindExisting(path, kFileNotFound);
  if (found.code != kOk) return found.code;
  std::string name = found.resolved.parts.empty() ? std::string() : found.resolved.parts.back();
  attr = AttrOf(name, found.st);
  return kOk;
}

bool Exists(const std::string& path) { return FindExisting(path, kFileNotFound).code == kOk; }

bool FileExists(const std::string& path) {
  auto found = FindExisting(path, kFileNotFound);
  return found.code == kOk && S_ISREG(found.st.st_mode);
}

IoCode DeleteFile(const std::string& path) {
  auto resolved = detail::Resolve(path);
  if (IoCode fault = CheckFault(FaultOp::Delete, path, resolved.host)) return fault;
  if (resolved.code != kOk) return resolved.code;
  if (!resolved.exists) return kFileNotFound;
  struct stat st {};
  if (::lstat(resolved.host.c_str(), &st) != 0) return IoCodeFromErrno(errno, kFileNotFound);
  if (S_ISDIR(st.st_mode)) return kAccessDenied;
  // As in DOS, a read-only file must be made writable before it can go.
  if (!S_ISLNK(st.st_mode) && ReadOnly(st)) return kAccessDenied;
  if (::unlink(resolved.host.c_str()) != 0) return IoCodeFromErrno(errno, kAccessDenied);
  return kOk;
}

namespace {

IoCode Rename(const std::string& from, const std::string& to, bool asNamed) {
  auto source = detail::Resolve(from);
  if (IoCode fault = CheckFault(FaultOp::Rename, from, source.host)) return fault;
  if (source.code != kOk) return source.code;
  if (!source.exists) return kFileNotFound;
  auto target = detail::Resolve(to);
  if (target.code == kInvalidDrive) return kInvalidDrive;
  if (target.drive != source.drive) return kNotSameDevice;
  if (target.code != kOk) return target.code;
  if (target.exists && target.host != source.host) {
    struct stat st {};
    if (::stat(target.host.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || ReadOnly(st))) return kAccessDenied;
  }
  // A name that differs from the source's in case only names the source itself: the rename
  // gives it the new spelling, as typed.
  if ((asNamed && !target.exists) || (target.exists && target.host == source.host)) {
    auto expanded = detail::Expand(to);
    const size_t slash = target.host.rfind('/');
    if (expanded && !expanded->parts.empty() && slash != std::string::npos)
      target.host = target.host.substr(0, slash + 1) + AnsiToUtf8(expanded->parts.back());
  }
  if (::rename(source.host.c_str(), target.host.c_str()) != 0) return IoCodeFromErrno(errno, kAccessDenied);
  return kOk;
}

}  // namespace

IoCode RenameFile(const std::string& from, const std::string& to) { return Rename(from, to, false); }

IoCode RenameFileAsNamed(const std::string& from, const std::string& to) {
  return Rename(from, to, true);
}

IoCode MakeDir(const std::string& path) {
  auto resolved = detail::Resolve(path);
  if (resolved.code != kOk) return resolved.code;
  if (resolved.exists) return kAccessDenied;
  if (::mkdir(resolved.host.c_str(), 0777) != 0) return IoCodeFromErrno(errno, kAccessDenied);
  return kOk;
}

IoCode RemoveDir(const std::string& path) {
  auto found = FindExisting(path, kPathNotFound);
  if (found.code != kOk) return found.code;
  if (!S_ISDIR(found.st.st_mode)) return kPathNotFound;
  // Neither a drive's root nor the current directory of any drive can be removed.
  if (found.resolved.parts.empty()) return kAccessDenied;
  std::string dos = AnsiUpper(detail::DosText(found.resolved.drive, found.resolved.parts));
  for (char letter : MappedDrives()) {
    std::string current = AnsiUpper(GetCurrentDir(letter));
    if (current == dos || current.starts_with(dos + "\\")) return kAccessDenied;
  }
  if (::rmdir(found.resolved.host.c_str()) != 0) return IoCodeFromErrno(errno, kAccessDenied);
  return kOk;
}

bool MatchWildcard(const std::string& pattern, const std::string& name) {
  // Every name, asked of each name of a tree's walk.
  if (pattern == "*.*") return true;
  if (MatchFrom(pattern, 0, name, 0)) return true;
  // "NAME.*" also matches "NAME", and "NAME." matches only "NAME": the dot before an empty
  // extension is implied, as DOS reads it.
  if (name.find('.') == std::string::npos) {
    if (pattern.size() >= 2 && pattern.ends_with(".*")) {
      return MatchFrom(pattern.substr(0, pattern.size() - 2), 0, name, 0);
    }
    if (pattern.size() >= 2 && pattern.back() == '.') {
      return MatchFrom(pattern.substr(0, pattern.size() - 1), 0, name, 0);
    }
  }
  return false;
}

IoCode FindFirst(const std::string& pattern, uint8_t attr, SearchRec& rec) {
  rec = SearchRec{};
  PathParts parts = SplitPath(pattern);
  std::string mask = parts.name + parts.ext;
  auto dir = detail::Resolve(parts.dir.empty() ? std::string(".") : parts.dir);
  if (dir.code != kOk) return dir.code;
  struct stat dirStat {};
  if (!dir.exists || ::stat(dir.host.c_str(), &dirStat) != 0 || !S_ISDIR(dirStat.st_mode)) return kPathNotFound;

  // Ordinary files always; hidden entries and directories only when asked for.
  auto wanted = [attr](uint8_t entryAttr) {
    uint8_t special = entryAttr & (faHidden | faSysFile | faDirectory);
    return (special & ~attr) == 0;
  };

  std::vector<SearchRec> found;
  if (!dir.parts.empty() && (attr & faDirectory) != 0) {
    for (const char* dots : {".", ".."}) {
      if (!MatchWildcard(mask, dots)) continue;
      SearchRec entry;
      entry.name = dots;
      entry.attr = faDirectory;
      entry.time = PackedFromUnixTime(static_cast<int64_t>(dirStat.st_mtime));
      found.push_back(std::move(entry));
    }
  }
  size_t dotEntries = found.size();

  DIR* handle = ::opendir(dir.host.c_str());
  if (handle == nullptr) return IoCodeFromErrno(errno, kPathNotFound);
  std::vector<std::string> hostNames;
  while (dirent* d = ::readdir(handle)) {
    std::string hostName = d->d_name;
    if (hostName != "." && hostName != "..") hostNames.push_back(std::move(hostName));
  }
  std::vector<std::string> names = DosNames(hostNames);
  // Entries are looked at relative to the open directory: a whole path for each would walk
  // every component again, which in a directory of thousands of files is most of the work.
  const int dirFd = ::dirfd(handle);
  for (size_t i = 0; i < hostNames.size(); ++i) {
    std::string& name = names[i];
    // A host name holding a backslash cannot be named in the DOS view.
    if (name.find('\\') != std::string::npos || !MatchWildcard(mask, name)) continue;
    struct stat st {};
    if (::fstatat(dirFd, hostNames[i].c_str(), &st, 0) != 0) continue;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
    SearchRec entry;
    entry.name = std::move(name);
    entry.attr = AttrOf(entry.name, st);
    if (!wanted(entry.attr)) continue;
    entry.time = PackedFromUnixTime(static_cast<int64_t>(st.st_mtime));
    entry.size = S_ISDIR(st.st_mode) ? 0 : static_cast<int64_t>(st.st_size);
    found.push_back(std::move(entry));
  }
  ::closedir(handle);

  const std::vector<size_t> order = OrderNoCase(
      found.size() - dotEntries, [&found, dotEntries](size_t i) -> const std::string& { return found[dotEntries + i].name; },
      AnsiUpper);
  if (found.empty()) return kNoMoreFiles;
  // Handed out from the back: the last in order first into the pending list.
  std::vector<SearchRec> pending;
  pending.reserve(found.size());
  for (auto i = order.rbegin(); i != order.rend(); ++i) pending.push_back(std::move(found[dotEntries + *i]));
  for (size_t i = dotEntries; i-- > 0;) pending.push_back(std::move(found[i]));
  rec.pending = std::move(pending);
  return FindNext(rec);
}

IoCode FindNext(SearchRec& rec) {
  if (rec.pending.empty()) return kNoMoreFiles;
  SearchRec next = std::move(rec.pending.back());
  rec.pending.pop_back();
  rec.name = std::move(next.name);
  rec.attr = next.attr;
  rec.time = next.time;
  rec.size = next.size;
  return kOk;
}

int64_t DiskFree(char drive) { return DriveSpace(drive, true); }

int64_t DiskSize(char drive) { return DriveSpace(drive, false); }

int64_t DirectoryFree(const std::string& path) {
  auto resolved = detail::Resolve(path);
  if (resolved.code == kInvalidDrive) return -1;
  auto expanded = detail::Expand(path);
  if (!expanded) return -1;
  // The directory the file lies in, or would be made in; the drive's root at the latest.
  const std::string root = DriveRoot(expanded->drive);
  std::string dir = resolved.host;
  if (resolved.code == kOk) {
    const size_t slash = dir.rfind('/');
    dir = slash == std::string::npos || slash == 0 ? root : dir.substr(0, slash);
  }
  struct statvfs vfs {};
  while (::statvfs(dir.c_str(), &vfs) != 0) {
    const size_t slash = dir.rfind('/');
    if (dir.size() <= root.size() || slash == std::string::npos) {
      if (::statvfs(root.c_str(), &vfs) != 0) return -1;
      break;
    }
    dir = slash == 0 ? "/" : dir.substr(0, slash);
  }
  return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

std::string GetTempFileName(char drive, const std::string& prefix, uint16_t unique) {
  std::string dir;
  if (drive == 0) {
    dir = TempDirectory();
  } else {
    if (!DriveMapped(drive)) return {};
    dir = GetCurrentDir(drive);
  }
  if (dir.empty()) return {};
  if (unique != 0) {
    // With a number of the caller's, only the name is made, as the old platform did.
    auto expanded = FExpand(dir);
    if (!expanded) return {};
    std::string base = expanded->back() == '\\' ? *expanded : *expanded + "\\";
    return base + TempName(prefix, unique);
  }
  return CreateUnique(dir, prefix);
}

std::string CreateTempFileIn(const std::string& dosDir, const std::string& prefix) {
  return CreateUnique(dosDir, prefix);
}

}  // namespace dos
