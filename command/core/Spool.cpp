#include "command/core/Spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace command {
namespace {

constexpr size_t kBlock = 1 << 16;

std::string TemporaryDirectory() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

int OpenNameless() {
  const std::string dir = TemporaryDirectory();
#ifdef O_TMPFILE
  const int fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  // A file system without nameless files: a name that goes at once.
  std::string pattern = dir + "/command-pipe-XXXXXX";
  const int named = mkostemp(pattern.data(), O_CLOEXEC);
  if (named >= 0) unlink(pattern.c_str());
  return named;
}

// Reads the spool's file from its start, a block at a time.
class SpoolReader : public StringSource {
 public:
  explicit SpoolReader(int fd) : StringSource({}), fd(fd) {}
  ~SpoolReader() override {
    if (fd >= 0) close(fd);
  }
  dos::IoCode TakeFailure() override { return std::exchange(failure, dos::kOk); }

 protected:
  bool Fill() override {
    if (fd < 0) return false;
    text.resize(kBlock);
    ssize_t got;
    do {
      got = read(fd, text.data(), kBlock);
    } while (got < 0 && errno == EINTR);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    pos = 0;
    if (got < 0) failure = dos::kReadError;
    if (got <= 0) {
      close(fd);
      fd = -1;
      return false;
    }
    return true;
  }

 private:
  int fd;
  dos::IoCode failure = dos::kOk;
};

}  // namespace

Spool::Spool() : fd(OpenNameless()) {
  if (fd < 0) status = errno == ENOSPC ? dos::kWriteError : dos::kAccessDenied;
}

Spool::~Spool() {
  if (fd >= 0) close(fd);
}

void Spool::Write(std::string_view bytes) {
  if (status != dos::kOk) return;
  buffer.append(bytes);
  if (buffer.size() >= kBlock) Flush();
}

void Spool::Flush() {
  size_t done = 0;
  while (status == dos::kOk && done < buffer.size()) {
    const ssize_t n = write(fd, buffer.data() + done, buffer.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      status = dos::kWriteError;
    }
  }
  buffer.clear();
}

dos::IoCode Spool::Finish() {
  Flush();
  return status;
}

std::unique_ptr<InputSource> Spool::Reader() {
  Flush();
  if (fd < 0 || lseek(fd, 0, SEEK_SET) != 0) return std::make_unique<StringSource>(std::string());
  const int handed = fd;
  fd = -1;
  return std::make_unique<SpoolReader>(handed);
}

}  // namespace command
