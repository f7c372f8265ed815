#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosError.h"
#include "platform/dos/FileIdentity.h"

namespace dos {

enum class OpenMode { Read, Write, ReadWrite };

/// An open file of the DOS view, with 64-bit positions. Every operation answers an IoCode;
/// on a file that is not open it is 103. Reading a file opened for Write, or writing one
/// opened for Read, is 5. Not copyable; moving hands over the open file. The destructor
/// closes it.
class DosFile {
 public:
  DosFile() = default;
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;

  /// Opens an existing file (a file still open in this object is closed first). Read-only files (owner write bit clear) refuse Write and
  /// ReadWrite with 5, also for root.
  [[nodiscard]] IoCode Open(const std::string& path, OpenMode mode = OpenMode::ReadWrite);
  /// Creates the file, or truncates an existing one, for reading and writing.
  [[nodiscard]] IoCode Create(const std::string& path);
  /// Creates a new file for reading and writing; an existing name is refused with 5.
  [[nodiscard]] IoCode CreateNew(const std::string& path);
  /// Creates a temporary file without a name in the host's TMPDIR (else /tmp), for reading
  /// and writing: no listing shows it, and it goes when it is closed. Where the file system
  /// has no files without names, a named one loses its name at once.
  [[nodiscard]] IoCode CreateNameless();
  [[nodiscard]] IoCode Close();

  /// Reads up to `count` bytes; `got` receives the number read. Fewer bytes than asked is
  /// code 100 (the bytes that were read are in the buffer).
  [[nodiscard]] IoCode Read(void* buffer, size_t count, size_t* got = nullptr);
  /// Writes `count` bytes; a short write (disk full) is 101.
  [[nodiscard]] IoCode Write(const void* buffer, size_t count);
  /// Read and Write at `position`, without moving the file's position: one system call where
  /// Seek and Read take two. A negative position is 156. The fault hook sees a Seek and then a
  /// Read (or Write) per call, as for the pair they stand for. `got` counts the bytes read
  /// before a failure too.
  [[nodiscard]] IoCode ReadAt(int64_t position, void* buffer, size_t count, size_t* got = nullptr);
  [[nodiscard]] IoCode WriteAt(int64_t position, const void* buffer, size_t count);
  /// Any position from 0 on, also past the end; a negative one is 156.
  /// Copies `count` bytes from the current position of `source` to the current position of
  /// this file, inside the host where it can, and moves both positions on. Fewer bytes left
  /// in the source than asked is 100 (the bytes up to its end are copied), a short write 101.
  /// The fault hook sees one Read of the source and one Write of this file per call; a partial
  /// write fault copies the first half.
  [[nodiscard]] IoCode CopyFrom(DosFile& source, int64_t count);
  [[nodiscard]] IoCode Seek(int64_t position);
  [[nodiscard]] IoCode Size(int64_t& size);
  [[nodiscard]] IoCode Position(int64_t& position);
  [[nodiscard]] IoCode Truncate(int64_t size);
  /// Writes reach the host at once, so there is nothing to write out; kept for callers.
  [[nodiscard]] IoCode Flush();
  /// Waits until everything written is on the disk itself (fsync), as a file that is about to
  /// replace another by a rename must be.
  [[nodiscard]] IoCode Sync();
  /// Lets the disk start writing what was written up to `end`, without waiting, so that a Sync
  /// to come has less to wait for. Only a hint: nothing fails.
  void StartWriteOut(int64_t end);

  /// The next data of a file that may have holes: `data` receives where the first byte of data
  /// at or after `from` lies (the size when there is none), `end` where that data ends. A file
  /// system that knows no holes answers `from` and the size. The fault hook sees a Seek.
  [[nodiscard]] IoCode NextData(int64_t from, int64_t& data, int64_t& end);
  /// The bytes the file takes on the disk (less than its size where it has holes).
  [[nodiscard]] IoCode AllocatedSize(int64_t& bytes);

  /// Date and time stamp in the packed DOS form (date in the high word).
  [[nodiscard]] IoCode GetDateTime(uint32_t& packed);
  [[nodiscard]] IoCode SetDateTime(uint32_t packed);

  bool IsOpen() const { return fd >= 0; }
  /// The identity of the file this handle has open, whatever its name leads to now; not valid
  /// when none is open.
  FileId Identity() const;
  OpenMode Mode() const { return mode; }
  /// The DOS name the file was opened under, as given.
  const std::string& Name() const { return name; }
  /// The host path of the open file.
  const std::string& HostName() const { return host; }

 private:
  friend class FileStream;  // consults the fault hook once per call of its own
  friend class FileReplacement;  // gives its file a name only when it is complete
  // Takes over an open descriptor for reading and writing.
  void Adopt(int handle, const std::string& dosName, const std::string& hostName);
  [[nodiscard]] IoCode ReadUnchecked(void* buffer, size_t count, size_t* got);
  [[nodiscard]] IoCode WriteUnchecked(const void* buffer, size_t count);
  // Positions below 0 read or write at the file's position.
  [[nodiscard]] IoCode Transfer(int64_t position, void* buffer, size_t count, size_t* got);
  [[nodiscard]] IoCode TransferOut(int64_t position, const void* buffer, size_t count);
  [[nodiscard]] IoCode CopyUnchecked(DosFile& source, int64_t count);
  [[nodiscard]] IoCode SeekUnchecked(int64_t position);
  void CloseQuietly();
  // Creates the resolved file for reading and writing; `flag` O_TRUNC or O_EXCL.
  [[nodiscard]] IoCode CreateAt(const std::string& path, const std::string& hostPath, int flag);

  int fd = -1;
  OpenMode mode = OpenMode::Read;
  std::string name;
  std::string host;
};

}  // namespace dos
