#pragma once

#include <cstddef>
#include <string>

#include "platform/dos/BackupFile.h"

// The copy of a file that Vexel makes before the first change of a window.
namespace vexel {

/// The backup's name beside the file (dos::BackupName): the base name, ".~" and the extension
/// without its dot; an extension of up to three characters keeps its first two (TEST.DAT gives
/// TEST.~DA, no extension TEST.~), a longer one is kept whole (photo.jpeg gives photo.~jpeg),
/// so that two files never share one backup. An existing file's backup takes its host case.
inline std::string BackupName(const std::string& name) { return dos::BackupName(name); }

/// The outcome of a copy: 0, or the code of the first failure and the name of the file it
/// concerns (the source for a read, the backup for its making).
using CopyResult = dos::CopyResult;

/// Copies the file to its backup (dos::MakeBackup) in steps of `blockSize` bytes: with the
/// source's date, access rights and holes, through a file that takes the backup's name only
/// when every read of the source and every write of the copy worked. A failed copy leaves no
/// temporary file and an earlier backup as it was. A backup name that is the file itself is
/// refused (5), and so is a backup with too little free room beside it (101).
CopyResult MakeBackupCopy(const std::string& source, size_t blockSize = size_t{64} << 20);

}  // namespace vexel
