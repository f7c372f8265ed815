#pragma once

#include <cstdint>
#include <string>

// Whole-file copies of table files: the backup copy at a table's first change and Save As.
namespace quillet {

/// Copies Source to Dest after checking the free space of the file system Dest's directory
/// lies on, keeping Source's date and time. The copy is written beside Dest and flushed to
/// the disk before it takes Dest's name, so a copy that fails leaves no partial file and an
/// older Dest unchanged. Reports failures through the engine host; false when nothing was
/// copied, also for an empty Source (without a message).
bool CopyFileChecked(const std::string& source, const std::string& dest);

/// Directory and base name of Source, the extension "~" plus the first two characters of the
/// old one: C:\DATEN\KUNDEN.DBF -> C:\DATEN\KUNDEN.~DB; no extension -> "KUNDEN.~".
std::string BackupFileName(const std::string& source);

/// The memo file of a table: its directory and base name with the extension ".DBT".
std::string MemoFileName(const std::string& table);

/// BackupFileName of the table `name` with the case its file has on the host (KUNDEN.DBF ->
/// KUNDEN.~DB, kunden.dbf -> kunden.~db).
std::string BackupName(const std::string& name);

/// CopyFileChecked(name, BackupName(name)), the new backup named with exactly that case; an
/// older backup is replaced.
bool MakeBackup(const std::string& name);

/// Prefix of a pack's temporary file: "~QUI1A2B.TMP" beside the table.
inline constexpr char kTempFilePrefix[] = "QUI";

/// Removes the files matching `pattern` (DOS wildcards) that a pack or a copy killed before
/// its end left behind: a pack's "~QUI????.TMP" beside the table, a copy's "DEST.~????".
void RemoveLeftovers(const std::string& pattern);

/// Free bytes a copy of a file of `size` bytes asks for: (size div 512 + 2) * 512.
int64_t FreeSpaceNeeded(int64_t size);

/// Drive whose free space is checked for Dest: its drive letter (upper case) when it starts
/// with one and a colon, else the current drive.
char DestinationDrive(const std::string& dest);

}  // namespace quillet
