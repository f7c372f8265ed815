#pragma once

#include <cstdint>
#include <string>

#include "platform/dos/BackupFile.h"
#include "platform/dos/FileCopy.h"

// Whole-file copies of table files: the backup copy at a table's first change and Save As.
namespace quillet {

/// Copies Source to Dest (dos::CopyFile) after checking the free space of the file system
/// Dest's directory lies on, keeping Source's date and time and its rights (the owner may
/// write the copy). A copy that fails leaves no partial file and an older Dest unchanged; a
/// link as Dest stays a link to the copy. Reports failures through the engine host; false when
/// nothing was copied, also for an empty Source (without a message).
bool CopyFileChecked(const std::string& source, const std::string& dest);

/// The backup's name by its text: C:\DATEN\KUNDEN.DBF -> C:\DATEN\KUNDEN.~DB; no
/// extension -> "KUNDEN.~"; an extension longer than three characters stays whole.
using dos::BackupFileName;

/// The memo file of a table: its directory and base name with the extension ".DBT".
std::string MemoFileName(const std::string& table);

/// BackupFileName of the table `name` made from the name its file has on the host (KUNDEN.DBF
/// -> KUNDEN.~DB, kunden.dbf -> kunden.~db).
using dos::BackupName;

/// The backup of the table (dos::MakeBackup) with the questions and messages of
/// CopyFileChecked; an older backup is replaced.
bool MakeBackup(const std::string& name);

/// Prefix of a pack's temporary file: "~QUI1A2B.TMP" beside the table.
inline constexpr char kTempFilePrefix[] = "QUI";

/// Removes the files matching `pattern` (DOS wildcards) that a pack of an earlier version
/// killed before its end left behind: "~QUI????.TMP" beside the table.
void RemoveLeftovers(const std::string& pattern);

/// Free bytes a copy of a file of `size` bytes asks for: (size div 512 + 2) * 512.
using dos::FreeSpaceNeeded;

/// Drive whose free space is checked for Dest: its drive letter (upper case) when it starts
/// with one and a colon, else the current drive.
char DestinationDrive(const std::string& dest);

}  // namespace quillet
