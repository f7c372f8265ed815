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
  struct HostEntry {
    std::string name;
    unsigned char type;
  };
  std::vector<HostEntry> entries;
  std::vector<std::string> hostNames;
  while (dirent* d = readdir(handle)) {
    std::string hostName = d->d_name;
    if (hostName == "." || hostName == "..") continue;
    entries.push_back({hostName, d->d_type});
    hostNames.push_back(std::move(hostName));
  }
  closedir(handle);
  std::vector<std::string> shown = dos::DosNames(hostNames);
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string& name = shown[i];
    if (name.find('\\') != std::string::npos || (!hidden && name[0] == '.') || !dos::MatchWildcard(mask, name))
      continue;
    const unsigned char type = entries[i].type;
    bool isDir = type == DT_DIR;
    if (type != DT_DIR && type != DT_REG) {
      // Links and file systems that do not tell: the entry itself decides.
      struct stat st {};
      if (stat((base + "/" + entries[i].name).c_str(), &st) != 0 || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)))
        continue;
      isDir = S_ISDIR(st.st_mode);
    }
    found.push_back({dos::AnsiUpper(name), {std::move(name), isDir}});
  }
  std::sort(found.begin(), found.end(), [](const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : a.entry.name < b.entry.name;
  });
  names.reserve(found.size());
  for (Keyed& k : found) names.push_back(std::move(k.entry));
  return dos::kOk;
}

}  // namespace sys
