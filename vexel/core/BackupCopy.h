#pragma once

#include <cstddef>
#include <string>

#include "platform/dos/DosError.h"

// The copy of a file that Vexel makes before the first change of a window.
namespace vexel {

/// The backup's name beside the file: the base name, ".~" and the extension without its dot;
/// an extension of up to three characters keeps its first two (TEST.DAT gives TEST.~DA, no
/// extension TEST.~), a longer one is kept whole (photo.jpeg gives photo.~jpeg), so that two
/// files never share one backup.
std::string BackupName(const std::string& name);

/// The outcome of a copy: 0, or the code of the first failure and the name of the file it
/// concerns (the source for a read, the backup for its making).
struct CopyResult {
  dos::IoCode code = dos::kOk;
  std::string failedName;
  bool ok() const { return code == dos::kOk; }
};

/// Copies the file to its backup through a temporary file in the backup's directory, renamed
/// over the backup only when every read of the source and every write of the copy worked; the
/// copy takes the source's access rights. A failed copy removes its temporary file and leaves
/// an earlier backup as it was. A backup name that is the file itself is refused (5).
CopyResult MakeBackupCopy(const std::string& source, size_t blockSize = size_t{64} << 20);

}  // namespace vexel
