#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/DosError.h"

// The DOS view of the host: drive letters mapped to host directories, one current directory
// per drive, `\` separated case-insensitive names. All texts are ANSI (Windows-1252) bytes;
// host names are UTF-8 and converted at this boundary.
namespace dos {

/// Re-reads the drive table from DOSDRIVES ("C=/;D=/srv/data"; default C=/) and takes the
/// current drive and directory from the host working directory.
void ReloadDrives();

/// True when the letter (either case) names a mapped drive.
bool DriveMapped(char letter);

/// Upper-case letters of the mapped drives, in order.
std::string MappedDrives();

/// Host directory a drive maps to (no trailing slash except for "/"), or empty.
std::string DriveRoot(char letter);

/// Current drive as an upper-case letter.
char CurrentDrive();
/// Makes a drive current (15 when not mapped); the host directory follows to its directory.
[[nodiscard]] IoCode SetCurrentDrive(char letter);

/// Current directory of a drive ('\0' = current drive) in the full form "C:\SUB\DIR", names
/// in their host case; empty for an invalid drive.
std::string GetCurrentDir(char drive = 0);

/// Changes the current directory (and drive, if the path names one); the host working
/// directory follows. Errors: 3 missing path, 15 invalid drive.
[[nodiscard]] IoCode ChangeDir(const std::string& path);

/// Full DOS path of `path` against the current drive and directory, with `.` and `..`
/// resolved (never above the drive root) and `/` turned into `\`. Names keep their length.
/// With `upper` the result is upper case (ANSI rules). A trailing backslash is kept
/// ("C:\DIR\"), except at the root. An invalid drive yields nothing. Names are not
/// looked up: the case is as given, and the current directories as found on the host.
std::optional<std::string> FExpand(const std::string& path, bool upper = false);

/// Host path for a DOS path: existing components are found case-insensitively (exact
/// match first, else the first match in sorted order); a missing last component is named by
/// the rule for new names (lower case when the given name has no lower-case letter).
/// Errors: 15 invalid drive, 3 a missing directory on the way.
struct HostPath {
  IoCode code = kOk;
  std::string host;
  bool exists = false;
};
HostPath ResolvePath(const std::string& path);

/// The names under which the DOS view shows the entries of one host directory, index for
/// index. A name ANSI can hold is its ANSI form; any other gets an alias unique in its
/// directory, without regard to case: its characters ANSI holds, '_' for the others, and "~1",
/// "~2" ... before the extension where it would meet another name. So two host names never
/// collapse into one DOS name, and a shown name resolves back to exactly its own entry.
std::vector<std::string> DosNames(const std::vector<std::string>& hostNames);

/// DOS form of an existing or new host path, or nothing when no drive contains it.
std::optional<std::string> HostToDos(const std::string& hostPath);

/// A program argument as the programs expect it: an argument that contains '/' and names an
/// existing host path becomes its DOS form, and so does an existing name in the host's working
/// directory that ANSI cannot hold (its alias); anything else is returned unchanged but for its
/// text, which turns from the host's UTF-8 into ANSI.
std::string ArgumentToDos(const std::string& arg);

/// Splits a DOS path into its parts, like the old runtime's fnsplit: "C:\DIR\", "NAME", ".EXT".
struct PathParts {
  std::string dir;   // drive and directory with trailing backslash, may be empty
  std::string name;  // base name
  std::string ext;   // extension with its dot, may be empty
};
PathParts SplitPath(const std::string& path);

}  // namespace dos
