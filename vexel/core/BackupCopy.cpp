/*
 * Forwards to dos::MakeBackup, leaving every copy option except the block size at its default.
 */
#include "vexel/core/BackupCopy.h"

#include <cstdint>

namespace vexel {

CopyResult MakeBackupCopy(const std::string& source, size_t blockSize) {
  dos::CopyOptions options;
  options.block = static_cast<int64_t>(blockSize);
  return dos::MakeBackup(source, options);
}

}  // namespace vexel
