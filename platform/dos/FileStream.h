#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/DosFile.h"

namespace dos {

/// The framework's buffered file stream: one buffer of a chosen size serves reads and writes,
/// so a read right after a write sees the written bytes. The first failure sets a status that
/// sticks: later seeks, reads and writes do nothing, reads fill the caller's buffer with zeros,
/// and Size and Position answer -1. Destruction writes out the buffer and closes the file;
/// bytes written before a failure are written out too.
///
/// A read of more bytes than the file still holds is a failure (100), as in the old runtime:
/// the bytes up to the end are delivered, the rest of the caller's buffer is zero. Vexel thus
/// gets its last partial line and must treat the status it leaves as the end of the file.
/// A stream opened with OpenRead refuses writes with 5.
///
/// Another program may change the file meanwhile: Size answers what the host holds now, and
/// every Seek lets the next read fetch the file's bytes afresh, so what is read after a seek is
/// what the file holds then.
class FileStream {
 public:
  enum class Mode { OpenReadWrite, OpenRead, CreateTruncate };

  /// Opens the file; a failure to open is the first status (2, 3, 5, ...). A buffer size of 0
  /// counts as 1.
  FileStream(const std::string& name, Mode mode, size_t bufferSize);
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  /// 0 while all is well, else the IoCode of the first failure.
  IoCode Status() const { return status; }
  /// The host's size of the file now, or the end of bytes still in the buffer beyond it.
  int64_t Size();
  int64_t Position();
  /// Writes out the buffer and moves to the position; the next read reads the file there.
  void Seek(int64_t position);
  void Read(void* buffer, size_t count);
  void Write(const void* buffer, size_t count);
  /// Writes out the buffer.
  void Flush();

  /// The open file, to know it by its identity.
  const DosFile& File() const { return file; }
  /// Reads `count` bytes at `position` straight from the file, past the buffer (which is
  /// written out first): for reading much at once. Fewer bytes than asked is 100, as for
  /// DosFile::ReadAt; a failure is answered, not kept as the stream's status.
  IoCode ReadAt(int64_t position, void* buffer, size_t count, size_t* got = nullptr);
  /// The first run of data at or after `from`: [`start`, `end`), as DosFile::NextData answers
  /// it, with the buffer written out first. Between runs the file has holes, which read as
  /// zeros and take no disk space.
  IoCode DataExtent(int64_t from, int64_t& start, int64_t& end);

 private:
  void Fail(IoCode code);
  bool FillBuffer();
  bool FlushBuffer();

  DosFile file;
  IoCode status = kOk;
  std::vector<uint8_t> buffer;
  int64_t bufferStart = 0;   // file position of buffer[0]
  size_t bufferFill = 0;     // valid bytes in buffer
  size_t bufferPos = 0;      // current position within buffer
  size_t dirtyFrom = 0;      // first and one past last written byte in buffer
  size_t dirtyTo = 0;
};

}  // namespace dos
