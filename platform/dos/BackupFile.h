#pragma once

#include <string>

#include "platform/dos/FileCopy.h"

// The backup copy Quillet and Vexel make of a file before its first change.
namespace dos {

/// The backup's name beside `name`, from its text: the base name, ".~" and the extension
/// without its dot; an extension of up to three characters keeps its first two (KUNDEN.DBF
/// gives KUNDEN.~DB, no extension KUNDEN.~), a longer one is kept whole (photo.jpeg gives
/// photo.~jpeg), so that two files never share one backup.
std::string BackupFileName(const std::string& name);

/// The backup's DOS name of the file `name`, made by the rule of BackupFileName from the name
/// the file has on the host: its case (kunden.dbf gives kunden.~db, KUNDEN.DBF gives
/// KUNDEN.~DB, whatever case it was opened with). For a missing file, BackupFileName.
std::string BackupName(const std::string& name);

/// Copies the file `source` to its backup beside it, with its date and time and its access
/// rights, after removing what an earlier backup killed before its end left behind and
/// checking the free room (refused with NoRoom). The backup's host name is made from the
/// source's host name, so names that ANSI cannot hold keep backups of their own. A backup that
/// would be the source itself is refused (SameFile, code 5). The other options are the caller's.
[[nodiscard]] CopyResult MakeBackup(const std::string& source, CopyOptions options = {});

}  // namespace dos
