#include "command/core/Spool.h"

#include <utility>

namespace command {
namespace {

constexpr size_t kBlock = 1 << 16;

}  // namespace

Spool::Spool() {
  // A full disk is a write error; any other failure to make the file is a refusal.
  if (const dos::IoCode made = file.CreateNameless()) status = made == dos::kWriteError ? dos::kWriteError : dos::kAccessDenied;
}

void Spool::Write(std::string_view bytes) {
  if (status != dos::kOk) return;
  buffer.append(bytes);
  if (buffer.size() >= kBlock) Flush();
}

void Spool::Flush() {
  if (status == dos::kOk && !buffer.empty()) status = file.Write(buffer.data(), buffer.size());
  buffer.clear();
}

dos::IoCode Spool::Finish() {
  Flush();
  return status;
}

std::unique_ptr<InputSource> Spool::Reader() {
  Flush();
  if (!file.IsOpen() || file.Seek(0) != dos::kOk) return std::make_unique<StringSource>(std::string());
  return std::make_unique<FileSource>(std::move(file));
}

}  // namespace command
