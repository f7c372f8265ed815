#include "platform/dos/BackupFile.h"

#include <optional>
#include <vector>

#include "platform/dos/AnsiText.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileReplace.h"
#include "platform/dos/PathInternal.h"

namespace dos {
namespace {

// Extensions up to this long are cut to "~" and two characters, as on the old file system.
constexpr size_t kShortExtension = 3;
constexpr size_t kKeptOfShort = 2;

// The backup rule on a single name, counting characters (a UTF-8 host name's code points,
// an ANSI name's bytes), so that a character is never cut in two.
std::string BackupOfName(const std::string& name, bool utf8) {
  const size_t dot = name.rfind('.');
  const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  std::vector<size_t> starts;  // where each character of the extension begins
  for (size_t i = 0; i < ext.size(); ++i) {
    if (!utf8 || (static_cast<unsigned char>(ext[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  if (starts.size() <= kShortExtension && starts.size() > kKeptOfShort) ext.resize(starts[kKeptOfShort]);
  return base + ".~" + ext;
}

struct BackupTarget {
  std::string dos;
  std::string host;  // empty for a missing source
};

BackupTarget TargetOf(const std::string& name) {
  const detail::Resolved source = detail::Resolve(name);
  const PathParts parts = SplitPath(name);
  if (source.code != kOk || !source.exists) return {BackupFileName(name), {}};
  const size_t slash = source.host.rfind('/');
  const std::string hostDir = source.host.substr(0, slash + 1);
  const std::string backup = BackupOfName(source.host.substr(slash + 1), true);
  // The DOS name shows the backup as listings do (an alias for a name ANSI cannot hold); the
  // copy goes to the host name itself.
  const std::optional<std::string> shown = HostToDos(hostDir + backup);
  const std::string dosName = shown ? SplitPath(*shown).name + SplitPath(*shown).ext : Utf8ToAnsi(backup);
  BackupTarget target{parts.dir + dosName, hostDir + backup};
  // An earlier backup of another case is the one to replace, as the DOS view finds it; only a
  // name ANSI holds can be looked up that way.
  if (AnsiToUtf8(Utf8ToAnsi(backup)) != backup || !Exists(target.dos)) return target;
  const detail::Resolved found = detail::Resolve(target.dos);
  if (found.code == kOk && found.exists) target.host = found.host;
  return target;
}

}  // namespace

std::string BackupFileName(const std::string& name) {
  const PathParts parts = SplitPath(name);
  return parts.dir + BackupOfName(parts.name + parts.ext, false);
}

std::string BackupName(const std::string& name) { return TargetOf(name).dos; }

CopyResult MakeBackup(const std::string& source, CopyOptions options) {
  const BackupTarget backup = TargetOf(source);
  options.keepDate = true;
  options.checkSpace = true;
  options.destinationRights = false;
  if (backup.host.empty()) return CopyFile(source, backup.dos, options);  // answers the missing file
  RemoveReplaceLeftoversAt(backup.host);
  return CopyFileToHost(source, backup.dos, backup.host, options);
}

}  // namespace dos
