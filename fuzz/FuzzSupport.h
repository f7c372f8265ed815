// Shared by the fuzz targets: a private directory as drive C:, whole host files, and an engine
// host that answers every question with Cancel and counts what it was asked.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dos/DosPath.h"

namespace fuzzing {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  __builtin_trap();
}

inline void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

// One directory for the whole process (a memory file system when there is one), mapped as the
// only drive C: and emptied by Clear between inputs.
class TempDrive {
 public:
  TempDrive() {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/suite-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("no temporary directory");
    root = pattern;
    setenv("DOSDRIVES", ("C=" + root).c_str(), 1);
    dos::ReloadDrives();
  }
  ~TempDrive() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::string Host(const std::string& name) const { return root + "/" + name; }

  void Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }

  void Write(const std::string& name, const void* data, size_t size) const {
    int fd = ::open(Host(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot write a fixture");
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
      ssize_t n = ::write(fd, p, size);
      if (n <= 0) Fail("cannot write a fixture");
      p += n;
      size -= static_cast<size_t>(n);
    }
    ::close(fd);
  }

  // Whole content; an absent file reads as nothing and `exists` false.
  std::string Read(const std::string& name, bool* exists = nullptr) const {
    std::string bytes;
    int fd = ::open(Host(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (exists) *exists = fd >= 0;
    if (fd < 0) return bytes;
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
  }

  size_t EntryCount() const {
    size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(root, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
      ++n;
    return n;
  }

  std::string root;
};

// Reads the fuzz input front to back; past its end every value is 0.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data(data), size(size) {}
  bool Empty() const { return at >= size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  // 0 ... n - 1.
  unsigned Below(unsigned n) { return n == 0 ? 0 : Byte() % n; }
  std::string Text(size_t maxLength) {
    size_t length = Below(static_cast<unsigned>(maxLength) + 1);
    std::string text;
    while (text.size() < length && !Empty()) text += static_cast<char>(Byte());
    return text;
  }
  std::string Rest() {
    std::string text(reinterpret_cast<const char*>(data + at), size - at);
    at = size;
    return text;
  }

 private:
  const uint8_t* data;
  size_t size;
  size_t at = 0;
};

}  // namespace fuzzing
