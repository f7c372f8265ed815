/*
 * Reduces a DOS name, host path or open descriptor to its device and inode numbers, so hard links
 * and symbolic links to one file compare equal. A failed lookup returns a default FileId.
 */
#include "platform/dos/FileIdentity.h"

#include <sys/stat.h>

#include "platform/dos/DosFile.h"
#include "platform/dos/DosPath.h"

namespace dos {

namespace {

FileId FromStat(const struct stat& st) {
  FileId id;
  id.device = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  id.valid = true;
  return id;
}

}  // namespace

FileId IdentifyFile(const std::string& dosName) {
  const HostPath path = ResolvePath(dosName);
  if (path.code != kOk || !path.exists) return {};
  return IdentifyHostFile(path.host);
}

FileId IdentifyHostFile(const std::string& hostPath) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return {};
  return FromStat(st);
}

FileId IdentifyDescriptor(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return {};
  return FromStat(st);
}

FileId DosFile::Identity() const { return IdentifyDescriptor(fd); }

// Checking valid keeps two missing files from counting as the same one.
bool SameFile(const std::string& a, const std::string& b) {
  const FileId first = IdentifyFile(a);
  return first.valid && first == IdentifyFile(b);
}

}  // namespace dos
