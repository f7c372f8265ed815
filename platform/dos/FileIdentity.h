#pragma once

#include <cstdint>
#include <string>

// Which host file a DOS name stands for. Two names are one file when the host says so (device
// and inode of the resolved name, links followed), never because their texts match: another
// case, a relative and a full path, a symbolic link, a second drive letter or a hard link all
// reach one file.
namespace dos {

struct FileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool valid = false;
  friend bool operator==(const FileId&, const FileId&) = default;
};

/// The identity of the existing file a DOS name resolves to; not valid when there is none.
FileId IdentifyFile(const std::string& dosName);

/// The identity of the existing host file `hostPath` leads to (links followed).
FileId IdentifyHostFile(const std::string& hostPath);

/// The identity of the file an open host descriptor has open, whatever its name leads to now.
FileId IdentifyDescriptor(int fd);

/// True when both names resolve to one existing host file.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace dos
