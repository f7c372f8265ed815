#pragma once

#include "platform/dos/DosFile.h"
#include "platform/dos/FileIdentity.h"

namespace dos {

/// A write lock on a whole file, the lock programs that share files take on Linux: an
/// open-file-description lock (fcntl F_OFD_SETLK). It conflicts with every other such lock,
/// in another process or in this one, and with the classic fcntl locks (LibreOffice's dBase
/// driver); on NFS and SMB shares the kernel takes it on the file server. It is held through
/// a handle of its own, so it lasts until Unlock or the destructor, whatever becomes of the
/// DosFile it was taken for (closed, or its file renamed).
class FileLock {
 public:
  enum class Result {
    Locked,        // the lock is held
    HeldElsewhere, // another program (or another handle here) holds a lock on the file
    Unavailable,   // the file system or the kernel takes no such lock; nothing is held
  };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;

  /// Takes the lock on the file `file` has open, without waiting. A lock held before is let
  /// go first. `file` must be open for writing.
  Result Lock(const DosFile& file);
  void Unlock();
  bool IsLocked() const { return fd >= 0; }
  /// The file the lock is held on; not valid when none is held.
  FileId Identity() const;

 private:
  int fd = -1;
};

}  // namespace dos
