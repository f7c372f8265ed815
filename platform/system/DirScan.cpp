/*
 * Lists a host directory under its DOS names, filtered by a wildcard and sorted without regard to
 * case. ScanDirectory resolves a DOS path and hands the host path to ScanHostDirectory, which
 * reads all entries first, converts their names in one go, then filters and sorts. The result is
 * empty whenever an error is returned.
 */
#include "platform/system/DirScan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "platform/dos/AnsiText.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileIdentity.h"

namespace sys {

dos::IoCode ScanDirectory(const std::string& dosDir, const std::string& mask, bool hidden,
                          std::vector<ScannedName>& names) {
  names.clear();
  const dos::HostPath dir = dos::ResolvePath(dosDir.empty() ? std::string(".") : dosDir);
  if (dir.code != dos::kOk) return dir.code;
  if (!dir.exists) return dos::kPathNotFound;
  dos::FileId identity;
  return ScanHostDirectory(dir.host, mask, hidden, names, identity);
}

dos::IoCode ScanHostDirectory(const std::string& hostDir, const std::string& mask, bool hidden,
                              std::vector<ScannedName>& names, dos::FileId& identity) {
  names.clear();
  identity = {};
  // Only a directory opens: no stat of its own is needed to tell.
  DIR* handle = opendir(hostDir.c_str());
  if (!handle) return dos::kPathNotFound;
  // Taken from the open handle, not the path, so it belongs to the very directory being read; it
  // must come before closedir.
  identity = dos::IdentifyDescriptor(dirfd(handle));
  std::vector<ScannedName> found;
  const std::string base = hostDir == "/" ? std::string() : hostDir;
  std::vector<unsigned char> types;
  std::vector<std::string> hostNames;
  while (dirent* d = readdir(handle)) {
    const char* n = d->d_name;
    if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
    types.push_back(d->d_type);
    hostNames.emplace_back(n);
  }
  closedir(handle);
  std::vector<std::string> shown = dos::DosNames(hostNames);
  found.reserve(shown.size());
  // One index serves shown, types and hostNames, so the three lists must stay in step. The name
  // tests come first to spare a stat for entries they drop.
  for (size_t i = 0; i < shown.size(); ++i) {
    std::string& name = shown[i];
    if (name.find('\\') != std::string::npos || (!hidden && name[0] == '.') ||
        !dos::MatchWildcard(mask, name))
      continue;
    const unsigned char type = types[i];
    bool isDir = type == DT_DIR;
    if (type != DT_DIR && type != DT_REG) {
      // Links and file systems that do not tell: the entry itself decides.
      struct stat st {};
      if (stat((base + "/" + hostNames[i]).c_str(), &st) != 0 || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)))
        continue;
      isDir = S_ISDIR(st.st_mode);
    }
    found.push_back({std::move(name), isDir, std::move(hostNames[i])});
  }
  // The order is worked out as indices before anything is moved, because the comparison reads the
  // names in found.
  const std::vector<size_t> order = dos::OrderNoCase(
      found.size(), [&found](size_t i) -> const std::string& { return found[i].name; }, dos::AnsiUpper);
  names.reserve(found.size());
  for (size_t i : order) names.push_back(std::move(found[i]));
  return dos::kOk;
}

}  // namespace sys
