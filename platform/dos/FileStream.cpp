#include "platform/dos/FileStream.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/FaultInjection.h"

namespace dos {

using testing::CheckFault;
using testing::FaultOp;

FileStream::FileStream(const std::string& name, Mode mode, size_t bufferSize)
    : buffer(std::max<size_t>(bufferSize, 1)) {
  IoCode code = kOk;
  switch (mode) {
    case Mode::OpenReadWrite: code = file.Open(name, OpenMode::ReadWrite); break;
    case Mode::OpenRead: code = file.Open(name, OpenMode::Read); break;
    case Mode::CreateTruncate: code = file.Create(name); break;
  }
  if (code != kOk) Fail(code);
}

FileStream::~FileStream() {
  // Bytes written before a later failure still belong in the file.
  FlushBuffer();
}

void FileStream::Fail(IoCode code) {
  if (status == kOk) status = code;
}

int64_t FileStream::Size() {
  if (status != kOk) return -1;
  int64_t size = 0;
  if (IoCode code = file.Size(size)) {
    Fail(code);
    return -1;
  }
  // Written bytes not yet out belong to the file; bytes merely read once may be gone.
  if (dirtyFrom == dirtyTo) return size;
  return std::max(size, bufferStart + static_cast<int64_t>(dirtyTo));
}

int64_t FileStream::Position() {
  if (status != kOk) return -1;
  return bufferStart + static_cast<int64_t>(bufferPos);
}

void FileStream::Seek(int64_t position) {
  if (status != kOk) return;
  if (IoCode fault = CheckFault(FaultOp::Seek, file.Name(), file.HostName())) {
    Fail(fault);
    return;
  }
  if (position < 0) {
    Fail(kSeekError);
    return;
  }
  // Bytes read before may have been changed by another program since: after a seek the next
  // read fetches them again.
  if (!FlushBuffer()) return;
  bufferStart = position;
  bufferFill = 0;
  bufferPos = 0;
}

void FileStream::Read(void* out, size_t count) {
  auto* dest = static_cast<uint8_t*>(out);
  size_t done = 0;
  if (status == kOk) {
    if (IoCode fault = CheckFault(FaultOp::Read, file.Name(), file.HostName())) Fail(fault);
  }
  while (status == kOk && done < count) {
    if (bufferPos == bufferFill) {
      if (!FillBuffer()) break;
      if (bufferFill == 0) {
        Fail(kReadError);  // past the end: fewer bytes than asked
        break;
      }
    }
    size_t n = std::min(count - done, bufferFill - bufferPos);
    std::memcpy(dest + done, buffer.data() + bufferPos, n);
    bufferPos += n;
    done += n;
  }
  if (done < count) std::memset(dest + done, 0, count - done);
}

void FileStream::Write(const void* in, size_t count) {
  if (status != kOk) return;
  if (IoCode fault = CheckFault(FaultOp::Write, file.Name(), file.HostName())) {
    Fail(fault);
    return;
  }
  if (file.Mode() == OpenMode::Read) {
    Fail(kAccessDenied);
    return;
  }
  const auto* src = static_cast<const uint8_t*>(in);
  size_t done = 0;
  while (done < count) {
    if (bufferPos == buffer.size()) {
      if (!FlushBuffer()) return;
      bufferStart += static_cast<int64_t>(bufferPos);
      bufferPos = 0;
      bufferFill = 0;
    }
    size_t n = std::min(count - done, buffer.size() - bufferPos);
    std::memcpy(buffer.data() + bufferPos, src + done, n);
    if (dirtyFrom == dirtyTo) {
      dirtyFrom = bufferPos;
      dirtyTo = bufferPos + n;
    } else {
      // Everything between two written runs is valid buffer content, so one run covers both.
      dirtyFrom = std::min(dirtyFrom, bufferPos);
      dirtyTo = std::max(dirtyTo, bufferPos + n);
    }
    bufferPos += n;
    bufferFill = std::max(bufferFill, bufferPos);
    done += n;
  }
}

void FileStream::Flush() {
  FlushBuffer();
}

IoCode FileStream::ReadAt(int64_t position, void* out, size_t count, size_t* got) {
  if (got != nullptr) *got = 0;
  if (status != kOk) return status;
  if (!FlushBuffer()) return status;
  return file.ReadAt(position, out, count, got);
}

IoCode FileStream::DataExtent(int64_t from, int64_t& start, int64_t& end) {
  start = end = -1;
  if (status != kOk) return status;
  if (!FlushBuffer()) return status;
  // The stream seeks before each transfer of its own, so moving the file's position is harmless.
  return file.NextData(std::max<int64_t>(from, 0), start, end);
}

// Moves the window to the current position and reads what the file holds there; false on
// failure. At the end of the file the window stays empty.
bool FileStream::FillBuffer() {
  if (!FlushBuffer()) return false;
  bufferStart += static_cast<int64_t>(bufferPos);
  bufferPos = 0;
  bufferFill = 0;
  int64_t size = 0;
  if (IoCode code = file.Size(size)) {
    Fail(code);
    return false;
  }
  if (size <= bufferStart) return true;
  auto want = static_cast<size_t>(std::min<int64_t>(size - bufferStart, static_cast<int64_t>(buffer.size())));
  if (IoCode code = file.SeekUnchecked(bufferStart)) {
    Fail(code);
    return false;
  }
  size_t got = 0;
  IoCode code = file.ReadUnchecked(buffer.data(), want, &got);
  bufferFill = got;
  if (code != kOk) {
    Fail(code);
    return false;
  }
  return true;
}

bool FileStream::FlushBuffer() {
  if (dirtyFrom == dirtyTo) return true;
  size_t from = dirtyFrom;
  size_t to = dirtyTo;
  dirtyFrom = dirtyTo = 0;
  if (!file.IsOpen()) return false;
  IoCode code = file.SeekUnchecked(bufferStart + static_cast<int64_t>(from));
  if (code == kOk) code = file.WriteUnchecked(buffer.data() + from, to - from);
  if (code != kOk) {
    Fail(code);
    return false;
  }
  return true;
}

}  // namespace dos
