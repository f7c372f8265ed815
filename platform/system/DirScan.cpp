#include "platform/system/DirScan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/AnsiText.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"

namespace sys {

dos::IoCode ScanDirectory(const std::string& dosDir, const std::string& mask, bool hidden,
                          std::vector<ScannedName>& names) {
  names.clear();
  const dos::HostPath dir = dos::ResolvePath(dosDir.empty() ? std::string(".") : dosDir);
  if (dir.code != dos::kOk) return dir.code;
  struct stat dirStat {};
  if (!dir.exists || stat(dir.host.c_str(), &dirStat) != 0 || !S_ISDIR(dirStat.st_mode)) return dos::kPathNotFound;
  DIR* handle = opendir(dir.host.c_str());
  if (!handle) return dos::kPathNotFound;
  struct Keyed {
    std::string key;
    ScannedName entry;
  };
  std::vector<Keyed> found;
  const std::string base = dir.host == "/" ? std::string() : dir.host;
  while (dirent* d = readdir(handle)) {
    const std::string hostName = d->d_name;
    if (hostName == "." || hostName == "..") continue;
    std::string name = dos::Utf8ToAnsi(hostName);
    if (name.find('\\') != std::string::npos || (!hidden && name[0] == '.') || !dos::MatchWildcard(mask, name))
      continue;
    bool isDir = d->d_type == DT_DIR;
    if (d->d_type != DT_DIR && d->d_type != DT_REG) {
      // Links and file systems that do not tell: the entry itself decides.
      struct stat st {};
      if (stat((base + "/" + hostName).c_str(), &st) != 0 || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))) continue;
      isDir = S_ISDIR(st.st_mode);
    }
    found.push_back({dos::AnsiUpper(name), {std::move(name), isDir}});
  }
  closedir(handle);
  std::sort(found.begin(), found.end(), [](const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : a.entry.name < b.entry.name;
  });
  names.reserve(found.size());
  for (Keyed& k : found) names.push_back(std::move(k.entry));
  return dos::kOk;
}

}  // namespace sys
