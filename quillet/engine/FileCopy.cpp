#include "quillet/engine/FileCopy.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "platform/dos/DosFile.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/AnsiText.h"
#include "platform/dos/DosPath.h"
#include "platform/system/Resources.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/EngineStrings.h"

namespace quillet {
namespace {

// Large blocks keep the number of system calls low.
constexpr size_t kCopyBlock = 0xFE00;
constexpr int64_t kWriteOutBytes = 1 << 20;
// The free-space check counts whole 512-byte units and two spare ones.
constexpr int64_t kSpaceUnit = 512;

struct CopyBlock {
  std::unique_ptr<char[]> data;
  size_t size = 0;
};

// As much of kCopyBlock as memory gives, at least one byte.
CopyBlock AllocateBlock() {
  CopyBlock block;
  for (size_t size = kCopyBlock; size > 0 && !block.data; size /= 2) {
    block.data.reset(new (std::nothrow) char[size]);
    if (block.data) block.size = size;
  }
  return block;
}

bool SameFile(const std::string& a, const std::string& b) {
  const dos::HostPath pa = dos::ResolvePath(a);
  const dos::HostPath pb = dos::ResolvePath(b);
  return pa.code == dos::kOk && pb.code == dos::kOk && pa.exists && pb.exists &&
         pa.host == pb.host;
}

}  // namespace

void RemoveLeftovers(const std::string& pattern) {
  // A pack or a copy replaces its file only by a rename at its very end, so such a file is
  // never one a user needs; one still in use by another program makes that program's rename
  // fail, which it reports with its table intact.
  const std::string dir = dos::SplitPath(pattern).dir;
  dos::SearchRec rec;
  std::vector<std::string> names;
  for (dos::IoCode code = dos::FindFirst(pattern, 0, rec); code == dos::kOk; code = dos::FindNext(rec))
    names.push_back(rec.name);
  for (const std::string& name : names) dos::DeleteFile(dir + name);
}

int64_t FreeSpaceNeeded(int64_t size) { return (size / kSpaceUnit + 2) * kSpaceUnit; }

char DestinationDrive(const std::string& dest) {
  if (dest.size() >= 2 && dest[1] == ':') {
    const char letter = dest[0];
    if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
    if (letter >= 'A' && letter <= 'Z') return letter;
  }
  return dos::CurrentDrive();
}

std::string BackupFileName(const std::string& source) {
  const dos::PathParts parts = dos::SplitPath(source);
  const std::string ext = parts.ext.empty() ? std::string() : parts.ext.substr(1);
  // Without an extension the name is still distinct: "KUNDEN" -> "KUNDEN.~".
  return parts.dir + parts.name + ".~" + ext.substr(0, 2);
}

std::string MemoFileName(const std::string& table) {
  const dos::PathParts parts = dos::SplitPath(table);
  return parts.dir + parts.name + ".DBT";
}

namespace {

// The copy is made under a name of its own beside the destination and takes the destination's
// name only when complete: a copy that fails leaves no partial file, and an older file of that
// name stays as it was until then. The name starts with the destination's, so that it is found
// beside it (and by the tests' fault hooks).
dos::IoCode CreateBeside(const std::string& dest, dos::DosFile& out, std::string& tempName) {
  const dos::HostPath target = dos::ResolvePath(dest);
  if (target.code != dos::kOk) return target.code;
  uint8_t attr = 0;
  if (target.exists && dos::GetFileAttr(dest, attr) == dos::kOk &&
      (attr & (dos::faReadOnly | dos::faDirectory)) != 0)
    return dos::kAccessDenied;
  static unsigned counter = 0;
  dos::IoCode code = dos::kAccessDenied;
  for (int attempt = 0; attempt < 64; ++attempt) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".~%04X", (::getpid() * 31u + ++counter) & 0xFFFFu);
    tempName = dest + suffix;
    code = out.CreateNew(tempName);
    if (code != dos::kAccessDenied || !dos::Exists(tempName)) return code;
  }
  return code;
}

// Writes the copy out to the disk and gives it the destination's name.
bool PutInPlace(dos::DosFile& out, const std::string& tempName, const std::string& dest,
                bool asNamed, bool haveStamp, uint32_t stamp) {
  EngineHost& host = GetEngineHost();
  for (;;) {
    const dos::IoCode code = out.Sync();
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, dest) != EngineHost::IoRetry) return false;
  }
  if (haveStamp) out.SetDateTime(stamp);
  out.Close();
  for (;;) {
    const dos::IoCode code = asNamed ? dos::RenameFileAsNamed(tempName, dest)
                                     : dos::RenameFile(tempName, dest);
    if (code == dos::kOk) return true;
    if (host.ReportIOError(code, dest) != EngineHost::IoRetry) return false;
  }
}

bool CopyFile(const std::string& source, const std::string& dest, bool asNamed) {
  EngineHost& host = GetEngineHost();

  dos::DosFile in;
  for (;;) {
    const dos::IoCode code = in.Open(source, dos::OpenMode::Read);
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, source) != EngineHost::IoRetry) return false;
  }
  // The copy would take the source's own name.
  if (SameFile(source, dest)) return false;

  int64_t size = 0;
  for (;;) {
    const dos::IoCode code = in.Size(size);
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, source) != EngineHost::IoRetry) return false;
  }
  uint32_t stamp = 0;
  const bool haveStamp = in.GetDateTime(stamp) == dos::kOk;
  if (size == 0) return false;

  // The directory the copy goes to may lie on another file system than its drive's root.
  if (dos::DirectoryFree(dest) < FreeSpaceNeeded(size)) {
    host.MessageBox(sys::LoadString(IDS_NO_ROOM_FOR_BACKUP), nullptr,
                    EngineHost::MB_TASKMODAL | EngineHost::MB_OK);
    return false;
  }

  dos::DosFile out;
  std::string tempName;
  RemoveLeftovers(dest + ".~????");
  for (;;) {
    const dos::IoCode code = CreateBeside(dest, out, tempName);
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, dest) != EngineHost::IoRetry) return false;
  }
  // A copy of a private table stays private; the user may change it even when the original
  // was read-only. Failing that it keeps the default rights.
  dos::CopyAccessRights(source, tempName, true);

  CopyBlock block = AllocateBlock();
  const int cursor = host.BeginWaitCursor();
  bool result = block.size > 0;
  int64_t position = 0;
  int64_t startedTo = 0;
  while (result && position < size) {
    const size_t chunk = static_cast<size_t>(std::min<int64_t>(size - position, block.size));
    for (;;) {
      const dos::IoCode code = in.ReadAt(position, block.data.get(), chunk);
      if (code == dos::kOk) break;
      const uint16_t answer = host.ReportIOError(code, source);
      if (answer == EngineHost::IoRetry) continue;
      // Skip writes the block as it stands.
      if (answer != EngineHost::IoSkip) result = false;
      break;
    }
    if (!result) break;
    for (;;) {
      const dos::IoCode code = out.WriteAt(position, block.data.get(), chunk);
      if (code == dos::kOk) break;
      const uint16_t answer = host.ReportIOError(code, dest);
      if (answer == EngineHost::IoRetry) continue;
      if (answer != EngineHost::IoSkip) result = false;
      break;
    }
    position += static_cast<int64_t>(chunk);
    // The disk writes while the copy goes on, so that the sync at the end waits for little.
    if (position - startedTo >= kWriteOutBytes) {
      out.StartWriteOut(position);
      startedTo = position;
    }
  }
  in.Close();
  if (result) {
    // A block skipped at the end still leaves the copy its full size.
    out.Truncate(size);
    result = PutInPlace(out, tempName, dest, asNamed, haveStamp, stamp);
  }
  if (!result) {
    out.Close();
    dos::DeleteFile(tempName);
  }
  host.EndWaitCursor(cursor);
  return result;
}

}  // namespace

bool CopyFileChecked(const std::string& source, const std::string& dest) {
  return CopyFile(source, dest, false);
}

std::string BackupName(const std::string& name) {
  // The backup takes the case of the table's name on the host: KUNDEN.DBF gives KUNDEN.~DB,
  // kunden.dbf gives kunden.~db, whatever case the table was opened with.
  const dos::HostPath table = dos::ResolvePath(name);
  const dos::PathParts parts = dos::SplitPath(name);
  if (table.code != dos::kOk || !table.exists) return BackupFileName(name);
  const size_t slash = table.host.rfind('/');
  return BackupFileName(parts.dir + dos::Utf8ToAnsi(table.host.substr(slash + 1)));
}

bool MakeBackup(const std::string& name) { return CopyFile(name, BackupName(name), true); }

}  // namespace quillet
