/*
 * Moves bytes between commands and files through blocks in memory. FileSink collects output and
 * passes it on by Flush, either to a file opened for appending or to a replacement that Finish
 * commits; its first failure stays in `status` and stops later writing. The reading methods of
 * StringSource consume `text` from `pos` and call Fill when it is used up, which FileSource
 * overrides to load the next block.
 */
#include "command/core/Streams.h"

#include "command/core/LineParser.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"

namespace command {
namespace {

constexpr size_t kBlock = 1 << 16;

}  // namespace

// The name is cut at the first colon or dot, so "nul.txt" and " NUL: " both match "NUL"; `device`
// must be given in upper case.
bool IsDeviceName(const std::string& name, const char* device) {
  std::string upper = OemUpper(Trim(name));
  const size_t cut = upper.find_first_of(":.");
  if (cut != std::string::npos) upper.resize(cut);
  return upper == device;
}

dos::IoCode FileSink::Open(const std::string& dosName, bool append) {
  uint8_t attr = 0;
  const bool exists = dos::GetFileAttr(dosName, attr) == dos::kOk;
  if (exists && (attr & (dos::faDirectory | dos::faReadOnly))) return status = dos::kAccessDenied;
  // Appending to a file that does not exist takes the replacement path below, which creates it.
  if (append && exists) {
    status = file.Open(dosName, dos::OpenMode::ReadWrite);
    int64_t size = 0;
    if (status == dos::kOk) status = file.Size(size);
    if (status == dos::kOk) status = file.Seek(size);
    return status;
  }
  const auto full = dos::FExpand(dosName);
  if (!full) return status = dos::kInvalidDrive;
  if (replacement.Begin(*full) != dos::kOk) {
    const dos::HostPath dir = dos::ResolvePath(dos::SplitPath(*full).dir);
    return status = dir.code != dos::kOk || !dir.exists ? dos::kPathNotFound : dos::kAccessDenied;
  }
  // Set only after Begin succeeded, because Out and Finish choose between the two files by it.
  replacing = true;
  return status = dos::kOk;
}

FileSink::~FileSink() {
  if (!finished) Finish();
}

void FileSink::Write(std::string_view bytes) {
  if (status != dos::kOk) return;
  buffer.append(bytes);
  if (buffer.size() >= kBlock) Flush();
}

dos::IoCode FileSink::Flush() {
  if (status == dos::kOk && !buffer.empty()) status = Out().Write(buffer.data(), buffer.size());
  // The buffer is emptied after a failure too, so a failed sink does not keep growing.
  buffer.clear();
  return status;
}

bool FileSink::CopyFrom(dos::DosFile& source, int64_t count, dos::IoCode& code) {
  // Buffered bytes must go out first, or the copied ones would land ahead of text written earlier.
  if (Flush() == dos::kOk && count > 0) status = Out().CopyFrom(source, count);
  code = status;
  // The disk writes while the copy goes on, so that the sync of the replacement at the end
  // waits for little more than the last of it.
  unstarted += count;
  int64_t end = 0;
  if (status == dos::kOk && unstarted >= kWriteOutBytes && Out().Position(end) == dos::kOk) {
    Out().StartWriteOut(end);
    unstarted = 0;
  }
  return true;
}

dos::IoCode FileSink::Finish() {
  // A second call, or the destructor after an explicit Finish, must not commit or close again.
  if (finished) return status;
  finished = true;
  Flush();
  if (replacing) {
    if (status == dos::kOk) status = replacement.Commit();
    // This also runs when Commit itself has failed.
    if (status != dos::kOk) replacement.Abandon();
  } else if (file.IsOpen()) {
    const dos::IoCode closed = file.Close();
    if (status == dos::kOk) status = closed;
  }
  return status;
}

bool StringSource::ReadLine(std::string& line) {
  line.clear();
  while (true) {
    // At the end of the input a last line without a line end still counts: "A\r\nB" gives "A", "B"
    // and then false.
    if (pos >= text.size() && !Fill()) return !line.empty();
    const size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) {
      line.append(text, pos, std::string::npos);
      pos = text.size();
      continue;
    }
    line.append(text, pos, nl - pos);
    pos = nl + 1;
    // The '\r' is removed from the assembled line, so a "\r\n" divided between two blocks is
    // handled as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
}

int StringSource::ReadKey() {
  if (pos >= text.size() && !Fill()) return -1;
  // The cast keeps byte 0xFF at 255, apart from the -1 that means the end.
  return static_cast<unsigned char>(text[pos++]);
}

bool StringSource::ReadChunk(std::string& bytes) {
  if (pos >= text.size() && !Fill()) return false;
  bytes.append(text, pos, std::string::npos);
  pos = text.size();
  return true;
}

dos::IoCode FileSource::Open(const std::string& dosName) {
  uint8_t attr = 0;
  if (dos::GetFileAttr(dosName, attr) == dos::kOk && (attr & dos::faDirectory)) return dos::kAccessDenied;
  return file.Open(dosName, dos::OpenMode::Read);
}

// Overwrites `text`, so it may be called only once `pos` has reached its end. A file of exactly
// 65536 bytes needs a second call, which reads nothing and returns false.
bool FileSource::Fill() {
  if (ended) return false;
  text.resize(kBlock);
  size_t got = 0;
  const dos::IoCode code = file.Read(text.data(), kBlock, &got);
  text.resize(got);
  pos = 0;
  if (got < kBlock) {
    ended = true;
    // A short read is the end only where the file ends; anywhere else the input is cut.
    int64_t at = 0, size = 0;
    if (code != dos::kOk && (file.Position(at) != dos::kOk || file.Size(size) != dos::kOk || at < size))
      failure = code;
  }
  return got > 0;
}

}  // namespace command
