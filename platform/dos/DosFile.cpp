/*
 * Implements an open DOS file as the owner of one host descriptor. Opening and creating resolve
 * the DOS name to a host path, refuse what is not an ordinary file, and leave the descriptor, its
 * mode and both names in the object. Reads and writes consult the fault hook and then end in
 * Transfer or TransferOut, which repeat short system calls until the count is met. The Unchecked
 * variants skip the hook, so that a composite call such as CopyFrom is counted once. The file
 * position is the kernel's own; ReadAt and WriteAt leave it alone.
 */
#include "platform/dos/DosFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/dos/FaultInjection.h"
#include "platform/dos/PathInternal.h"

namespace dos {

using testing::CheckFault;
using testing::FaultOp;

namespace {

// The owner's write bit is the read-only attribute; checked here so that it holds for root.
bool ReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// Only ordinary files are files here: opening a named pipe would wait for a writer forever,
// and a device is no table or document. O_NONBLOCK keeps a pipe swapped in after the check
// from blocking the open; the descriptor is made blocking again for the reads and writes.
int OpenRegular(const std::string& host, int flags, IoCode& code) {
  int handle = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (handle < 0) {
    code = IoCodeFromErrno(errno, kAccessDenied);
    return -1;
  }
  struct stat st {};
  // The check is made on the descriptor, not on the path, so it judges the very file that was
  // opened even if the name leads elsewhere by now.
  if (::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(handle);
    code = kAccessDenied;
    return -1;
  }
  int status = ::fcntl(handle, F_GETFL);
  // F_SETFL replaces the whole set of status flags, hence the read before it.
  if (status >= 0) (void)::fcntl(handle, F_SETFL, status & ~O_NONBLOCK);
  code = kOk;
  return handle;
}

}  // namespace

DosFile::~DosFile() { CloseQuietly(); }

void DosFile::CloseQuietly() {
  // Nothing is buffered here, so a failing close loses no data.
  if (fd >= 0) ::close(fd);
  fd = -1;
}

DosFile::DosFile(DosFile&& other) noexcept
    : fd(other.fd), mode(other.mode), name(std::move(other.name)), host(std::move(other.host)) {
  // Without this the destructor of the moved-from object would close the descriptor its new owner
  // is using.
  other.fd = -1;
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    CloseQuietly();
    fd = other.fd;
    mode = other.mode;
    name = std::move(other.name);
    host = std::move(other.host);
    other.fd = -1;
  }
  return *this;
}

// `handle` belongs to this object from here on and is closed with it. It must be open for both
// directions, since the mode is set to ReadWrite without asking the host.
void DosFile::Adopt(int handle, const std::string& dosName, const std::string& hostName) {
  CloseQuietly();
  fd = handle;
  mode = OpenMode::ReadWrite;
  name = dosName;
  host = hostName;
}

IoCode DosFile::CreateNameless() {
  CloseQuietly();
  const char* tmp = std::getenv("TMPDIR");
  const std::string dir = tmp && *tmp ? tmp : "/tmp";
  if (IoCode fault = CheckFault(FaultOp::Create, "", dir)) return fault;
  int handle = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (handle < 0) {
    // mkostemp writes the chosen name into `pattern`, so the unlink after it removes exactly that
    // name; the open descriptor keeps the file alive until it is closed.
    std::string pattern = dir + "/dosdesk-XXXXXX";
    handle = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (handle < 0) return IoCodeFromErrno(errno, kAccessDenied);
    ::unlink(pattern.c_str());
  }
  Adopt(handle, "", dir);
  return kOk;
}

IoCode DosFile::Open(const std::string& path, OpenMode openMode) {
  CloseQuietly();
  auto resolved = detail::Resolve(path);
  // The hook is asked before the result of Resolve counts, so an arranged fault takes the place of
  // a missing file or path.
  if (IoCode fault = CheckFault(FaultOp::Open, path, resolved.host)) return fault;
  if (resolved.code != kOk) return resolved.code;
  if (!resolved.exists) return kFileNotFound;
  struct stat st {};
  if (::stat(resolved.host.c_str(), &st) != 0) return IoCodeFromErrno(errno, kFileNotFound);
  if (!S_ISREG(st.st_mode)) return kAccessDenied;
  if (openMode != OpenMode::Read && ReadOnly(st)) return kAccessDenied;
  int flags = openMode == OpenMode::Read ? O_RDONLY : openMode == OpenMode::Write ? O_WRONLY : O_RDWR;
  IoCode code = kOk;
  int handle = OpenRegular(resolved.host, flags, code);
  if (handle < 0) return code;
  fd = handle;
  mode = openMode;
  name = path;
  host = resolved.host;
  return kOk;
}

IoCode DosFile::Create(const std::string& path) {
  CloseQuietly();
  auto resolved = detail::Resolve(path);
  if (IoCode fault = CheckFault(FaultOp::Create, path, resolved.host)) return fault;
  if (resolved.code != kOk) return resolved.code;
  if (resolved.exists) {
    struct stat st {};
    // This must come before CreateAt, whose O_TRUNC empties the file as it opens it, which root
    // could do even to a read-only file. A failing stat is passed over; the open then answers for
    // it.
    if (::stat(resolved.host.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || ReadOnly(st))) return kAccessDenied;
  }
  return CreateAt(path, resolved.host, O_TRUNC);
}

IoCode DosFile::CreateNew(const std::string& path) {
  CloseQuietly();
  auto resolved = detail::Resolve(path);
  if (IoCode fault = CheckFault(FaultOp::Create, path, resolved.host)) return fault;
  if (resolved.code != kOk) return resolved.code;
  if (resolved.exists) return kAccessDenied;
  // O_EXCL makes the host refuse a file that appeared after Resolve looked; EEXIST becomes
  // kAccessDenied, the same answer as above.
  return CreateAt(path, resolved.host, O_EXCL);
}

IoCode DosFile::CreateAt(const std::string& path, const std::string& hostPath, int flag) {
  IoCode code = kOk;
  int handle = OpenRegular(hostPath, O_RDWR | O_CREAT | flag, code);
  if (handle < 0) return code;
  fd = handle;
  mode = OpenMode::ReadWrite;
  name = path;
  host = hostPath;
  return kOk;
}

IoCode DosFile::Close() {
  if (fd < 0) return kFileNotOpen;
  // The fault is held back until the descriptor is closed, so even an arranged failure leaves the
  // object closed, and a second Close answers kFileNotOpen.
  IoCode fault = CheckFault(FaultOp::Close, name, host);
  // The handle is given up even when the close reports a failure.
  int rc = ::close(fd);
  int err = errno;
  fd = -1;
  if (fault != kOk) return fault;
  return rc == 0 ? kOk : IoCodeFromErrno(err, kWriteError);
}

IoCode DosFile::Read(void* buffer, size_t count, size_t* got) {
  if (got != nullptr) *got = 0;
  if (fd < 0) return kFileNotOpen;
  if (IoCode fault = CheckFault(FaultOp::Read, name, host)) return fault;
  return ReadUnchecked(buffer, count, got);
}

IoCode DosFile::ReadUnchecked(void* buffer, size_t count, size_t* got) {
  return Transfer(-1, buffer, count, got);
}

IoCode DosFile::ReadAt(int64_t position, void* buffer, size_t count, size_t* got) {
  if (got != nullptr) *got = 0;
  if (fd < 0) return kFileNotOpen;
  if (IoCode fault = CheckFault(FaultOp::Seek, name, host)) return fault;
  if (IoCode fault = CheckFault(FaultOp::Read, name, host)) return fault;
  if (position < 0) return kSeekError;
  // A damaged place of the disk, as tests arrange it: the bytes before it are read.
  size_t readable = count;
  const IoCode bad = testing::CheckReadRange(name, host, position, count, readable);
  if (bad == kOk) return Transfer(position, buffer, count, got);
  const IoCode code = Transfer(position, buffer, readable, got);
  // A real read error comes first; otherwise the arranged one is answered, although the readable
  // part arrived in full.
  return code != kOk ? code : bad;
}

// Loops because a single read may return less than asked. Asked for 100 bytes at 1000 and given
// 60, it goes on with 40 bytes at 1060. The end of the file stops the loop and gives kReadError
// with the partial count in `got`; a count of zero is kOk even at the end.
IoCode DosFile::Transfer(int64_t position, void* buffer, size_t count, size_t* got) {
  if (got != nullptr) *got = 0;
  if (fd < 0) return kFileNotOpen;
  if (mode == OpenMode::Write) return kAccessDenied;
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = position < 0
                          ? ::read(fd, out + done, count - done)
                          : ::pread(fd, out + done, count - done, static_cast<off_t>(position) + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (got != nullptr) *got = done;
      return IoCodeFromErrno(errno, kReadError);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (got != nullptr) *got = done;
  return done == count ? kOk : kReadError;
}

IoCode DosFile::Write(const void* buffer, size_t count) {
  if (fd < 0) return kFileNotOpen;
  size_t partial = 0;
  if (IoCode fault = testing::CheckWriteFault(name, host, count, partial)) {
    // The part the fault lets through is really written, which leaves the file as a disk that
    // filled up would. The result of this write is dropped because the fault is answered anyway.
    if (partial > 0) (void)WriteUnchecked(buffer, partial);
    return fault;
  }
  return WriteUnchecked(buffer, count);
}

IoCode DosFile::WriteUnchecked(const void* buffer, size_t count) {
  return TransferOut(-1, buffer, count);
}

IoCode DosFile::WriteAt(int64_t position, const void* buffer, size_t count) {
  if (fd < 0) return kFileNotOpen;
  if (IoCode fault = CheckFault(FaultOp::Seek, name, host)) return fault;
  if (position < 0) return kSeekError;
  size_t partial = 0;
  if (IoCode fault = testing::CheckWriteFault(name, host, count, partial)) {
    if (partial > 0) (void)TransferOut(position, buffer, partial);
    return fault;
  }
  return TransferOut(position, buffer, count);
}

// The counterpart of Transfer. Bytes written before a failure stay in the file, and their number
// is not reported.
IoCode DosFile::TransferOut(int64_t position, const void* buffer, size_t count) {
  if (fd < 0) return kFileNotOpen;
  if (mode == OpenMode::Read) return kAccessDenied;
  const auto* in = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = position < 0
                          ? ::write(fd, in + done, count - done)
                          : ::pwrite(fd, in + done, count - done, static_cast<off_t>(position) + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return IoCodeFromErrno(errno, kWriteError);
    }
    // A write that takes nothing and reports no error would otherwise repeat forever.
    if (n == 0) return kWriteError;
    done += static_cast<size_t>(n);
  }
  return kOk;
}

IoCode DosFile::CopyFrom(DosFile& source, int64_t count) {
  if (fd < 0 || source.fd < 0) return kFileNotOpen;
  if (IoCode fault = CheckFault(FaultOp::Read, source.name, source.host)) return fault;
  if (source.mode == OpenMode::Write || mode == OpenMode::Read) return kAccessDenied;
  size_t partial = 0;
  // A negative count is shown to the hook as zero, since the cast would turn it into a huge size;
  // the copy itself then does nothing and answers kOk.
  if (IoCode fault = testing::CheckWriteFault(name, host, static_cast<size_t>(std::max<int64_t>(count, 0)), partial)) {
    // A disk that fills up in the middle of the copy: the first part arrives.
    if (partial > 0) (void)CopyUnchecked(source, static_cast<int64_t>(partial));
    return fault;
  }
  return CopyUnchecked(source, count);
}

IoCode DosFile::CopyUnchecked(DosFile& source, int64_t count) {
  // The kernel copies without the bytes passing through this process; where it cannot (another
  // file system type, an old kernel), a buffer does.
  while (count > 0) {
    // With null offsets the descriptors' own positions are used and moved on, so the buffered
    // fallback continues where the kernel stopped.
    const ssize_t n = ::copy_file_range(source.fd, nullptr, fd, nullptr, static_cast<size_t>(count), 0);
    if (n > 0) {
      count -= n;
      continue;
    }
    // Zero means the source has ended while bytes are still wanted.
    if (n == 0) return kReadError;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
      return IoCodeFromErrno(errno, kWriteError);
    char buffer[1 << 16];
    while (count > 0) {
      size_t got = 0;
      const auto want = static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(sizeof buffer)));
      const IoCode read = source.ReadUnchecked(buffer, want, &got);
      // What was read is written before the read's result counts, so the bytes up to the source's
      // end arrive even when it is shorter than `count`. With 70000 bytes wanted, the buffer takes
      // 65536 and then 4464.
      if (IoCode wrote = WriteUnchecked(buffer, got)) return wrote;
      if (read != kOk) return read;
      count -= static_cast<int64_t>(got);
    }
  }
  return kOk;
}

IoCode DosFile::Seek(int64_t position) {
  if (fd < 0) return kFileNotOpen;
  if (IoCode fault = CheckFault(FaultOp::Seek, name, host)) return fault;
  return SeekUnchecked(position);
}

IoCode DosFile::SeekUnchecked(int64_t position) {
  if (fd < 0) return kFileNotOpen;
  if (position < 0) return kSeekError;
  if (::lseek(fd, static_cast<off_t>(position), SEEK_SET) < 0) return IoCodeFromErrno(errno, kSeekError);
  return kOk;
}

IoCode DosFile::Size(int64_t& size) {
  size = -1;
  if (fd < 0) return kFileNotOpen;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return IoCodeFromErrno(errno, kReadError);
  size = static_cast<int64_t>(st.st_size);
  return kOk;
}

IoCode DosFile::Position(int64_t& position) {
  position = -1;
  if (fd < 0) return kFileNotOpen;
  off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return IoCodeFromErrno(errno, kSeekError);
  position = static_cast<int64_t>(at);
  return kOk;
}

// Goes to the hook as a Write. The file position stays where it was, even if that is now past the
// end; a larger size extends the file with zero bytes.
IoCode DosFile::Truncate(int64_t size) {
  if (fd < 0) return kFileNotOpen;
  if (IoCode fault = CheckFault(FaultOp::Write, name, host)) return fault;
  if (mode == OpenMode::Read) return kAccessDenied;
  if (size < 0) return kWriteError;
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return IoCodeFromErrno(errno, kWriteError);
  return kOk;
}

IoCode DosFile::Flush() {
  // Every write goes straight to the host; there is no buffer of ours to write out.
  if (fd < 0) return kFileNotOpen;
  return CheckFault(FaultOp::Flush, name, host);
}

IoCode DosFile::Sync() {
  if (fd < 0) return kFileNotOpen;
  if (IoCode fault = CheckFault(FaultOp::Flush, name, host)) return fault;
  if (::fsync(fd) != 0) return IoCodeFromErrno(errno, kWriteError);
  return kOk;
}

void DosFile::StartWriteOut(int64_t end) {
  if (fd >= 0 && end > 0) (void)::sync_file_range(fd, 0, static_cast<off_t>(end), SYNC_FILE_RANGE_WRITE);
}

// The range found excludes its end: data from 8192 with a hole at 12288 gives 8192 and 12288. The
// searching lseek calls move the file's position, so a caller has to Seek before a plain Read or
// Write.
IoCode DosFile::NextData(int64_t from, int64_t& data, int64_t& end) {
  data = end = -1;
  if (fd < 0) return kFileNotOpen;
  if (IoCode fault = CheckFault(FaultOp::Seek, name, host)) return fault;
  if (from < 0) return kSeekError;
  int64_t size = 0;
  if (IoCode code = Size(size)) return code;
  if (from >= size) {
    data = end = size;
    return kOk;
  }
  const off_t at = ::lseek(fd, static_cast<off_t>(from), SEEK_DATA);
  if (at < 0) {
    if (errno == ENXIO) {
      data = end = size;  // only a hole up to the end
      return kOk;
    }
    // These two errors are taken to mean that holes cannot be searched for here, so the rest of
    // the file counts as data.
    if (errno != EINVAL && errno != EOPNOTSUPP) return IoCodeFromErrno(errno, kSeekError);
    data = from;
    end = size;
    return kOk;
  }
  const off_t hole = ::lseek(fd, at, SEEK_HOLE);
  data = static_cast<int64_t>(at);
  // The size was taken earlier, so the hole found is capped at it in case the file has grown
  // since.
  end = hole < 0 ? size : std::min<int64_t>(static_cast<int64_t>(hole), size);
  return kOk;
}

IoCode DosFile::AllocatedSize(int64_t& bytes) {
  bytes = -1;
  if (fd < 0) return kFileNotOpen;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return IoCodeFromErrno(errno, kReadError);
  // st_blocks counts units of 512 bytes whatever the file system's block size.
  bytes = static_cast<int64_t>(st.st_blocks) * 512;
  return kOk;
}

IoCode DosFile::GetDateTime(uint32_t& packed) {
  packed = 0;
  if (fd < 0) return kFileNotOpen;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return IoCodeFromErrno(errno, kReadError);
  packed = PackedFromUnixTime(static_cast<int64_t>(st.st_mtime));
  return kOk;
}

IoCode DosFile::SetDateTime(uint32_t packed) {
  if (fd < 0) return kFileNotOpen;
  struct timespec times[2] {};
  times[0].tv_nsec = UTIME_OMIT;  // the access time stays
  times[1].tv_sec = static_cast<time_t>(UnixTimeFromPacked(packed));
  if (::futimens(fd, times) != 0) return IoCodeFromErrno(errno, kAccessDenied);
  return kOk;
}

}  // namespace dos
