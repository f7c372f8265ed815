#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Directory listings for list boxes, as DlgDirList makes them: files matching a pattern,
// subdirectories as "[name]" (with "[..]" below a root) and drives as "[-c-]".
namespace gui {

constexpr uint16_t DDL_READWRITE = 0x0000;
constexpr uint16_t DDL_READONLY = 0x0001;
constexpr uint16_t DDL_HIDDEN = 0x0002;
constexpr uint16_t DDL_SYSTEM = 0x0004;
constexpr uint16_t DDL_DIRECTORY = 0x0010;
constexpr uint16_t DDL_ARCHIVE = 0x0020;
constexpr uint16_t DDL_DRIVES = 0x4000;
constexpr uint16_t DDL_EXCLUSIVE = 0x8000;
/// Ours: a pattern ending in ".exe" also lists the files without extension that the user may
/// execute, since programs on Linux carry none.
constexpr uint16_t DDL_PROGRAMS = 0x0100;

/// The result of listing one path.
struct DirListing {
  std::string directory;             ///< the listed directory, lower case ("c:\home\anna")
  std::string pattern;               ///< the file-name part that was listed ("*.dbf")
  std::vector<std::string> entries;  ///< files, then "[..]" and "[dir]", then "[-c-]"
};

/// Lists `pathSpec` ([drive:][dir\]pattern; empty = "*.*"; a name that is a directory lists
/// all of it) with the DDL_ attributes. On success the listed drive and directory become
/// current and `pathSpec` keeps only the pattern. A path that cannot be listed answers false
/// and changes nothing. `folders`, when given, receives from the same look at the directory
/// what DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE would list for "*.*" there: the
/// directories and drives of the second list of a file selection.
bool ListDirectory(std::string& pathSpec, uint16_t attr, DirListing& listing, DirListing* folders = nullptr);

/// What a list entry made by ListDirectory names: "[name]" -> "name\", "[-c-]" -> "c:",
/// a file -> its name. True for a directory or a drive.
bool ParseDirEntry(const std::string& entry, std::string& name);

/// The path in lower case, the way the dialogs hand out chosen names, unless the lower-case
/// name names another host file than the name as given (README.BIN beside readme.bin): then
/// the name keeps its case.
std::string LowerCaseName(const std::string& path);

/// A directory as it fits `room` when `width` measures a text: whole when it fits, otherwise
/// shortened from the middle to the drive, "\...\" and as many of the last folders as fit
/// ("c:\...\area"). The last folder stays even where it alone is too wide.
std::string ShortenPath(const std::string& path, int room,
                        const std::function<int(const std::string&)>& width);

/// True when the text holds a DOS wildcard ('*' or '?').
bool HasWildcards(const std::string& text);

}  // namespace gui
