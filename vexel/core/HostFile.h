#pragma once

#include <cstdint>
#include <string>

// Which host file a DOS name stands for, so that two spellings of one file (another case, a
// relative and a full path, a symbolic link) are known as one.
namespace vexel {

struct HostFileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool valid = false;
  friend bool operator==(const HostFileId&, const HostFileId&) = default;
};

/// The identity of the existing file a DOS name resolves to (links followed); not valid when
/// there is none.
HostFileId IdentifyHostFile(const std::string& dosName);

/// True when both names resolve to one existing host file.
bool SameHostFile(const std::string& a, const std::string& b);

}  // namespace vexel
