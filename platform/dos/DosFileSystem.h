#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/DosError.h"

namespace dos {

// File attributes as DOS reports them.
constexpr uint8_t faReadOnly = 0x01;
constexpr uint8_t faHidden = 0x02;
constexpr uint8_t faSysFile = 0x04;
constexpr uint8_t faVolumeID = 0x08;
constexpr uint8_t faDirectory = 0x10;
constexpr uint8_t faArchive = 0x20;
constexpr uint8_t faAnyFile = 0x3F;

/// Attributes of a file or directory: read-only when the owner write bit is clear, hidden
/// when the name starts with '.'.
[[nodiscard]] IoCode GetFileAttr(const std::string& path, uint8_t& attr);

/// True when a file or directory of that name exists (nothing is opened).
bool Exists(const std::string& path);
/// True when an ordinary file of that name exists.
bool FileExists(const std::string& path);

/// Deletes a file; a read-only file or a directory is refused with 5, as DOS did.
[[nodiscard]] IoCode DeleteFile(const std::string& path);
/// Renames a file; an existing target is replaced atomically (a read-only target or a
/// directory is refused with 5). A target that differs from `from` in case only gets exactly
/// that spelling. Another drive letter is 17, also when both map to the same host file system.
[[nodiscard]] IoCode RenameFile(const std::string& from, const std::string& to);
/// As RenameFile, but a new target name is given exactly the case of `to`'s last name
/// (RenameFile makes a name without lower-case letters lower case on the host).
[[nodiscard]] IoCode RenameFileAsNamed(const std::string& from, const std::string& to);
/// 5 when the name exists already.
[[nodiscard]] IoCode MakeDir(const std::string& path);
/// 3 when missing, 5 when not empty, a drive root or the current directory of a drive.
[[nodiscard]] IoCode RemoveDir(const std::string& path);

/// DOS wildcard match of one name: '*' any run (also across the dot), '?' one character;
/// "*.*" matches every name, also names without a dot. Case-insensitive.
bool MatchWildcard(const std::string& pattern, const std::string& name);

/// One entry found by FindFirst/FindNext.
struct SearchRec {
  std::string name;  // as stored on the host, converted to ANSI
  uint8_t attr = 0;
  uint32_t time = 0;  // packed DOS date/time
  int64_t size = 0;
  // Iteration state.
  std::vector<SearchRec> pending;
};

/// Finds entries matching a pattern ("C:\DIR\*.DBF"). With attr 0 only ordinary, not hidden
/// files are found; faDirectory adds directories, faHidden adds hidden entries. Entries come in
/// sorted order (case-insensitive); "." and ".." are included for directories below the root.
/// Only ordinary files and directories are listed (no devices, sockets or broken links).
/// 18 = no more files; 3 missing directory; 15 invalid drive.
constexpr IoCode kNoMoreFiles = 18;
[[nodiscard]] IoCode FindFirst(const std::string& pattern, uint8_t attr, SearchRec& rec);
[[nodiscard]] IoCode FindNext(SearchRec& rec);

/// Free and total bytes of a drive ('\0' = current; 1 = A:, 2 = B:, ... as DOS counts are
/// accepted too), -1 for an invalid drive. Free is what an ordinary user may still write.
int64_t DiskFree(char drive);
int64_t DiskSize(char drive);
/// Free bytes (as DiskFree) of the host file system that holds the directory of the file
/// `path` names (a drive's directories may lie on other mounts than its root); for a missing
/// directory, that of its nearest existing parent. -1 for an invalid drive.
int64_t DirectoryFree(const std::string& path);

/// Makes and creates a new empty file with a unique name "~PRE1A2B.TMP" (the first three
/// characters of the prefix, four hex digits; lower case on the host). Drive 0 means the
/// temporary directory (TMPDIR, else /tmp, seen through the drive that maps it; when no drive
/// does, the current directory of the current drive); a letter means that drive's current
/// directory. With `unique` 0 a free number is chosen and the file created exclusively; with
/// another number only the name is made, as the old platform did. Returns the full DOS
/// name, or empty on failure.
std::string GetTempFileName(char drive, const std::string& prefix, uint16_t unique);

/// Creates a unique empty file (named as above) in the given DOS directory, exclusively;
/// returns its full DOS name or empty.
std::string CreateTempFileIn(const std::string& dosDir, const std::string& prefix);

}  // namespace dos
