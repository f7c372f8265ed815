#include "platform/dos/FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/dos/AnsiText.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"
#include "platform/dos/PathInternal.h"

namespace dos {

using testing::CheckFault;
using testing::FaultOp;

namespace {

// As the kernel allows; a chain longer than this is a loop.
constexpr int kMaxLinkHops = 40;
constexpr int kNameAttempts = 64;
// Until it is complete, the new content is the user's alone.
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kNewFileMode = 0666;

std::string DirOf(const std::string& host) {
  const size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

std::string BaseOf(const std::string& host) {
  const size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

// The file a chain of symbolic links ends in, also when it does not exist yet (a shell's `>`
// onto a dangling link creates the file the link names). 3 for a loop.
IoCode FollowLinks(std::string& host) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return kOk;
    std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(host.c_str(), buffer.data(), buffer.size());
    if (n < 0) return IoCodeFromErrno(errno, kPathNotFound);
    if (static_cast<size_t>(n) >= buffer.size()) return kPathNotFound;  // grew meanwhile
    std::string link(buffer.data(), static_cast<size_t>(n));
    host = link.starts_with('/') ? link : DirOf(host) + "/" + link;
  }
  return kPathNotFound;
}

mode_t CurrentUmask() {
  // Read where the kernel tells it: setting the mask to read it back would change it for a
  // moment for every thread.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

bool ReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

bool IsLeftoverName(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + 6 || !name.starts_with(base) || name.compare(base.size(), 2, ".~") != 0)
    return false;
  return name.find_first_not_of("0123456789ABCDEFabcdef", base.size() + 2) == std::string::npos;
}

std::string LeftoverName(const std::string& base, unsigned number) {
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, ".~%04X", number & 0xFFFFu);
  return base + suffix;
}

unsigned NameSeed() {
  static unsigned counter = 0;
  return static_cast<unsigned>(::getpid()) * 40503u + ++counter * 977u;
}

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() {
  file = DosFile();
  if (dirFd >= 0) {
    // Not asked of the fault hook: the clean-up of a failure must not fail in its turn.
    if (named) ::unlinkat(dirFd, tempName.c_str(), 0);
    ::close(dirFd);
  }
  dirFd = -1;
  named = false;
  tempName.clear();
}

IoCode FileReplacement::Begin(const std::string& target, const ReplaceOptions& options) {
  Abandon();
  auto resolved = detail::Resolve(target);
  if (resolved.code != kOk) return resolved.code;
  if (!resolved.exists && options.keepNameCase) {
    const auto expanded = detail::Expand(target);
    if (expanded && !expanded->parts.empty())
      resolved.host = DirOf(resolved.host) + "/" + AnsiToUtf8(expanded->parts.back());
  }
  return BeginAt(target, resolved.host, options);
}

IoCode FileReplacement::BeginHost(const std::string& dosName, const std::string& hostPath,
                                  const ReplaceOptions& options) {
  Abandon();
  return BeginAt(dosName, hostPath, options);
}

IoCode FileReplacement::BeginAt(const std::string& dosName, std::string host, const ReplaceOptions& options) {
  if (IoCode code = FollowLinks(host)) return code;
  struct stat st {};
  const bool exists = ::stat(host.c_str(), &st) == 0;
  if (exists && (!S_ISREG(st.st_mode) || ReadOnly(st))) return kAccessDenied;

  // Whose rights the new file takes, decided now: the file they come from may be the target.
  owner.reset();
  group.reset();
  if (!options.rightsOf.empty()) {
    auto from = detail::Resolve(options.rightsOf);
    struct stat rights {};
    if (from.code != kOk || !from.exists || ::stat(from.host.c_str(), &rights) != 0) return kFileNotFound;
    mode = rights.st_mode & 07777;
    group = rights.st_gid;
    if (::geteuid() == 0) owner = rights.st_uid;
  } else if (exists) {
    mode = st.st_mode & 07777;
    group = st.st_gid;
    if (::geteuid() == 0) owner = st.st_uid;
  } else {
    mode = kNewFileMode & ~CurrentUmask();
  }
  if (options.ownerWrites) mode |= S_IWUSR;
  dateTime = options.dateTime;

  const std::string dir = DirOf(host);
  baseName = BaseOf(host);
  targetHost = host;
  tempName = LeftoverName(baseName, NameSeed());
  // The new content goes by its temporary name, beside the target, in failures and for the
  // fault hook.
  const std::string tempDos = SplitPath(dosName).dir + Utf8ToAnsi(tempName);
  if (IoCode fault = CheckFault(FaultOp::Create, tempDos, dir + "/" + tempName)) return fault;
  const int dirHandle = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirHandle < 0) return errno == ENOENT ? kPathNotFound : IoCodeFromErrno(errno, kAccessDenied);

  // A file without a name is named through /proc (AT_EMPTY_PATH needs a privilege); without
  // it, the content is named from the start.
  named = testing::detail::namedTemporaries || ::access("/proc/self/fd", X_OK) != 0;
  int fd = -1;
  if (!named) {
    fd = ::openat(dirHandle, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kPrivateMode);
    // A file system without files that have no name (or a kernel without them) gets the
    // named form; any other failure is the directory's own.
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      const int err = errno;
      ::close(dirHandle);
      return IoCodeFromErrno(err, kAccessDenied);
    }
    named = fd < 0;
  }
  if (named) {
    const unsigned seed = NameSeed();
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
      if (attempt > 0) tempName = LeftoverName(baseName, seed + static_cast<unsigned>(attempt) * 7919u);
      fd = ::openat(dirHandle, tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
      const int err = errno;
      ::close(dirHandle);
      named = false;
      return IoCodeFromErrno(err, kAccessDenied);
    }
  }
  dirFd = dirHandle;
  file.Adopt(fd, SplitPath(dosName).dir + Utf8ToAnsi(tempName), dir + "/" + tempName);
  righted = dated = synced = closed = false;
  return kOk;
}

IoCode FileReplacement::GiveRights() {
  const int fd = file.fd;
  // The group (and for root the owner) first: a change of owner clears the set-id bits.
  if (group || owner) {
    if (::fchown(fd, owner ? static_cast<uid_t>(*owner) : static_cast<uid_t>(-1),
                 static_cast<gid_t>(*group)) != 0 &&
        errno != EPERM) {
      return IoCodeFromErrno(errno, kAccessDenied);
    }
  }
  // A file system without access rights (a FAT stick) refuses them for the file's own owner;
  // there is nothing to keep there.
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0 && errno != EPERM && errno != EOPNOTSUPP)
    return IoCodeFromErrno(errno, kAccessDenied);
  return kOk;
}

IoCode FileReplacement::LinkIn() {
  // The content gets a name only now, when it is complete and on the disk: a name of its own
  // beside the target, which the rename then moves over the target (a link cannot replace a
  // name that exists).
  const std::string proc = "/proc/self/fd/" + std::to_string(file.fd);
  const unsigned seed = NameSeed();
  int err = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && err == EEXIST; ++attempt) {
    if (attempt > 0) tempName = LeftoverName(baseName, seed + static_cast<unsigned>(attempt) * 7919u);
    if (::linkat(AT_FDCWD, proc.c_str(), dirFd, tempName.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        ::linkat(file.fd, "", dirFd, tempName.c_str(), AT_EMPTY_PATH) == 0) {
      named = true;
      file.host = DirHost() + "/" + tempName;
      return kOk;
    }
    err = errno;
  }
  return IoCodeFromErrno(err, kAccessDenied);
}

IoCode FileReplacement::Commit() {
  if (dirFd < 0) return kFileNotOpen;
  if (!closed) {
    if (!file.IsOpen()) return kFileNotOpen;
    if (!righted) {
      if (IoCode code = GiveRights()) return code;
      righted = true;
    }
    if (!dated && dateTime) {
      if (IoCode code = file.SetDateTime(*dateTime)) return code;
    }
    dated = true;
    // The content, rights and date are on the disk before the name leads to them.
    if (!synced) {
      if (IoCode code = file.Sync()) return code;
      synced = true;
    }
    if (!named) {
      if (IoCode code = CheckFault(FaultOp::Create, file.Name(), file.HostName())) return code;
      if (IoCode code = LinkIn()) return code;
    }
    closed = true;
    // A failed close gives the handle up too; the content is synced and named by then.
    if (IoCode code = file.Close()) return code;
  }
  if (IoCode fault = CheckFault(FaultOp::Rename, file.Name(), file.HostName())) return fault;
  struct stat st {};
  // The target may have become read-only or a directory meanwhile.
  if (::fstatat(dirFd, baseName.c_str(), &st, 0) == 0 && (!S_ISREG(st.st_mode) || ReadOnly(st)))
    return kAccessDenied;
  if (::renameat(dirFd, tempName.c_str(), dirFd, baseName.c_str()) != 0)
    return IoCodeFromErrno(errno, kAccessDenied);
  named = false;
  // The rename itself reaches the disk. The target is replaced by now whatever this answers,
  // and a caller told otherwise would go on with the old file, so only a hint: nothing fails.
  static_cast<void>(::fsync(dirFd));
  Abandon();
  return kOk;
}

std::string FileReplacement::DirHost() const { return DirOf(targetHost); }

void RemoveReplaceLeftovers(const std::string& target) {
  auto resolved = detail::Resolve(target);
  if (resolved.code == kOk) RemoveReplaceLeftoversAt(resolved.host);
}

void RemoveReplaceLeftoversAt(const std::string& hostPath) {
  std::string host = hostPath;
  if (FollowLinks(host) != kOk) return;
  const std::string dir = DirOf(host);
  const std::string base = BaseOf(host);
  DIR* handle = ::opendir(dir.c_str());
  if (handle == nullptr) return;
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(handle)) {
    if (IsLeftoverName(entry->d_name, base)) names.emplace_back(entry->d_name);
  }
  ::closedir(handle);
  for (const std::string& name : names) {
    const std::string path = dir + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
}

}  // namespace dos
