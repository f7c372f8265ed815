/*
 * Identifies a file by the device and inode that stat reports for its resolved path; any failure
 * leaves the id invalid.
 */
#include "vexel/core/HostFile.h"

#include <sys/stat.h>

#include "platform/dos/DosPath.h"

namespace vexel {

HostFileId IdentifyHostFile(const std::string& dosName) {
  const dos::HostPath path = dos::ResolvePath(dosName);
  HostFileId id;
  struct stat st {};
  if (path.code != dos::kOk || !path.exists || ::stat(path.host.c_str(), &st) != 0) return id;
  id.device = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  id.valid = true;
  return id;
}

bool SameHostFile(const std::string& a, const std::string& b) {
  const HostFileId first = IdentifyHostFile(a);
  // Two missing files have equal default ids, so validity is checked first.
  return first.valid && first == IdentifyHostFile(b);
}

}  // namespace vexel
