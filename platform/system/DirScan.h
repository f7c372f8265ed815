#pragma once

#include <string>
#include <vector>

#include "platform/dos/DosError.h"
#include "platform/dos/FileIdentity.h"

// The names in a directory of the DOS view without their sizes and dates: what a bare
// listing needs, at the cost of reading the directory only.
namespace sys {

struct ScannedName {
  std::string name;  // ANSI
  bool directory = false;
  std::string hostName;  // the entry's name on the host, for going on below it
};

/// Ordinary files and directories of `dosDir` whose names match the DOS wildcard `mask`, in
/// the order and under the rules of dos::FindFirst (hidden names, those starting with '.',
/// only with `hidden`; no "." and ".."; no devices, sockets or broken links). Errors as
/// FindFirst's: 3 missing directory, 15 invalid drive.
dos::IoCode ScanDirectory(const std::string& dosDir, const std::string& mask, bool hidden,
                          std::vector<ScannedName>& names);

/// As ScanDirectory, for a directory whose host path is known already (a scan of its parent
/// gave it): nothing is resolved again. `identity` receives the directory's device and inode,
/// as read, so that a walk through links can tell a directory it has been in.
dos::IoCode ScanHostDirectory(const std::string& hostDir, const std::string& mask, bool hidden,
                              std::vector<ScannedName>& names, dos::FileId& identity);

}  // namespace sys
