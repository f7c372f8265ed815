#include "platform/dos/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dos {

FileLock::~FileLock() { Unlock(); }

FileLock::FileLock(FileLock&& other) noexcept : fd(other.fd) { other.fd = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Unlock();
    fd = other.fd;
    other.fd = -1;
  }
  return *this;
}

void FileLock::Unlock() {
  // Closing the lock's own open file description ends the lock; nothing else uses it.
  if (fd >= 0) ::close(fd);
  fd = -1;
}

FileId FileLock::Identity() const { return IdentifyDescriptor(fd); }

FileLock::Result FileLock::Lock(const DosFile& file) {
  Unlock();
  if (!file.IsOpen()) return Result::Unavailable;
  // A handle of its own: a lock on the file's own descriptor would end with any close of it.
  const int handle = ::open(file.HostName().c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (handle < 0) return Result::Unavailable;
  const FileId opened = file.Identity();
  // The name may lead to another file by now (renamed over meanwhile): that one is not locked.
  if (!opened.valid || IdentifyDescriptor(handle) != opened) {
    ::close(handle);
    return Result::Unavailable;
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however it grows
  lock.l_pid = 0;  // required for open-file-description locks
  if (::fcntl(handle, F_OFD_SETLK, &lock) == 0) {
    fd = handle;
    return Result::Locked;
  }
  const int error = errno;
  ::close(handle);
  if (error == EAGAIN || error == EACCES) return Result::HeldElsewhere;
  // EINVAL (a kernel without these locks), ENOLCK (a share without a lock service), ...
  return Result::Unavailable;
}

}  // namespace dos
