#include "vexel/core/BackupCopy.h"

#include <algorithm>
#include <cstdint>

#include "platform/dos/AnsiText.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileIdentity.h"

namespace vexel {

namespace {

// Extensions up to this long are cut to "~" and two characters, as on the old file system.
constexpr size_t kShortExtension = 3;
constexpr const char* kTempPrefix = "VXL";

}  // namespace

std::string BackupName(const std::string& name) {
  const dos::PathParts parts = dos::SplitPath(name);
  std::string ext = parts.ext.empty() ? std::string() : parts.ext.substr(1);
  if (ext.size() <= kShortExtension) ext = ext.substr(0, 2);
  return parts.dir + parts.name + ".~" + ext;
}

CopyResult MakeBackupCopy(const std::string& source, size_t blockSize) {
  const std::string backup = BackupName(source);
  if (dos::EqualNoCase(backup, source) || dos::SameFile(backup, source))
    return {dos::kAccessDenied, backup};
  dos::DosFile in;
  if (dos::IoCode code = in.Open(source, dos::OpenMode::Read)) return {code, source};
  int64_t size = 0;
  if (dos::IoCode code = in.Size(size)) return {code, source};
  const std::string temp = dos::CreateTempFileIn(dos::SplitPath(backup).dir, kTempPrefix);
  if (temp.empty()) return {dos::kAccessDenied, backup};
  CopyResult result;
  {
    dos::DosFile out;
    if (dos::IoCode code = out.Create(temp)) result = {code, backup};
    const auto step = static_cast<int64_t>(std::max<size_t>(blockSize, 1));
    for (int64_t done = 0; result.ok() && done < size; done += step) {
      if (dos::IoCode code = out.CopyFrom(in, std::min(size - done, step)))
        result = {code, code == dos::kReadError ? source : backup};
      // The disk writes while the next part is copied; the sync then waits for little.
      out.StartWriteOut(done + std::min(size - done, step));
    }
    // On the disk itself before it replaces the earlier backup by its name.
    if (result.ok())
      if (dos::IoCode synced = out.Sync()) result = {synced, backup};
    if (dos::IoCode closed = out.Close(); result.ok() && closed) result = {closed, backup};
  }
  if (result.ok())
    if (dos::IoCode code = dos::CopyAccessRights(source, temp)) result = {code, backup};
  if (result.ok())
    if (dos::IoCode code = dos::RenameFile(temp, backup)) result = {code, backup};
  if (!result.ok()) dos::DeleteFile(temp);
  return result;
}

}  // namespace vexel
