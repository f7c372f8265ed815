#pragma once

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace dos::testing {

// A small tmpfs mounted at a directory of a test's tree, so that a drive's directory lies on
// another, nearly full file system than its root. Mounting needs the right to mount; Mounted()
// is false (and Why() says why) where the test runs without it.
class SmallMount {
 public:
  SmallMount(const std::string& dir, size_t bytes) : dir(dir) {
    ::mkdir(dir.c_str(), 0777);
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0)
      mounted = true;
    else
      why = "cannot mount a tmpfs at " + dir + ": " + std::strerror(errno);
  }
  ~SmallMount() {
    if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
  }
  SmallMount(const SmallMount&) = delete;
  SmallMount& operator=(const SmallMount&) = delete;

  bool Mounted() const { return mounted; }
  /// Makes the mount read-only (what is written stays readable); false when refused.
  bool MakeReadOnly() {
    return mounted && ::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  const std::string& Why() const { return why; }

 private:
  std::string dir;
  bool mounted = false;
  std::string why;
};

}  // namespace dos::testing
