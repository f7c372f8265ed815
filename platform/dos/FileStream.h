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
  int64_t Size();
  int64_t Position();
  void Seek(int64_t position);
  void Read(void* buffer, size_t count);
  void Write(const void* buffer, size_t count);
  /// Writes out the buffer.
  void Flush();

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
