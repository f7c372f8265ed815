#pragma once

#include <cstdint>
#include <string>

// Whole-file copies of table files: the backup copy at a table's first change and Save As.
namespace quillet {

/// Copies Source to Dest (created or truncated) after checking the free space of Dest's
/// drive, keeping Source's date and time. Reports failures through the engine host; false
/// when nothing (or only part) was copied, also for an empty Source (without a message).
bool CopyFileChecked(const std::string& source, const std::string& dest);

/// Directory and base name of Source, the extension "~" plus the first two characters of the
/// old one: C:\DATEN\KUNDEN.DBF -> C:\DATEN\KUNDEN.~DB; no extension -> "KUNDEN.~".
std::string BackupFileName(const std::string& source);

/// The memo file of a table: its directory and base name with the extension ".DBT".
std::string MemoFileName(const std::string& table);

/// CopyFileChecked(name, BackupFileName(name)); an older backup is overwritten.
bool MakeBackup(const std::string& name);

/// Prefix of the temporary files of packs and copies: "~QUI1A2B.TMP" beside the table.
inline constexpr char kTempFilePrefix[] = "QUI";

/// Removes what a pack or a copy that was killed before its end left in `directory` (a DOS
/// directory): the files named with kTempFilePrefix.
void RemoveLeftoverTempFiles(const std::string& directory);

/// Free bytes a copy of a file of `size` bytes asks for: (size div 512 + 2) * 512.
int64_t FreeSpaceNeeded(int64_t size);

/// Drive whose free space is checked for Dest: its drive letter (upper case) when it starts
/// with one and a colon, else the current drive.
char DestinationDrive(const std::string& dest);

}  // namespace quillet
