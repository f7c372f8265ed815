#include "quillet/engine/FileCopy.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/dos/DosFile.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/system/Resources.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/EngineStrings.h"

namespace quillet {
namespace {

// Large blocks keep the number of system calls low.
constexpr size_t kCopyBlock = 0xFE00;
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

void RemoveLeftoverTempFiles(const std::string& directory) {
  // A pack or copy replaces its file only by a rename at the very end, so a file of this
  // name is never one a user needs; one still in use by another program makes its rename
  // fail, which that program reports with its table intact.
  const std::string dir =
      directory.empty() || directory.back() == '\\' || directory.back() == ':' ? directory : directory + '\\';
  dos::SearchRec rec;
  std::vector<std::string> names;
  for (dos::IoCode code = dos::FindFirst(dir + "~" + kTempFilePrefix + "????.TMP", 0, rec);
       code == dos::kOk; code = dos::FindNext(rec))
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

bool MakeBackup(const std::string& name) { return CopyFileChecked(name, BackupFileName(name)); }

bool CopyFileChecked(const std::string& source, const std::string& dest) {
  EngineHost& host = GetEngineHost();
  const char drive = DestinationDrive(dest);

  dos::DosFile in;
  for (;;) {
    const dos::IoCode code = in.Open(source, dos::OpenMode::ReadWrite);
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, source) != EngineHost::IoRetry) return false;
  }
  // Creating the destination would truncate the source itself.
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

  if (dos::DiskFree(drive) < FreeSpaceNeeded(size)) {
    host.MessageBox(sys::LoadString(IDS_NO_ROOM_FOR_BACKUP), nullptr,
                    EngineHost::MB_TASKMODAL | EngineHost::MB_OK);
    return false;
  }

  // The copy is written beside Dest and takes its name only when complete: a failed copy
  // leaves Dest as it was (an older backup, or a table Save As was to replace), never half of it.
  const dos::PathParts parts = dos::SplitPath(dest);
  const std::string directory = parts.dir.empty() ? dos::GetCurrentDir() : parts.dir;
  std::string temp;
  dos::DosFile out;
  RemoveLeftoverTempFiles(directory);
  for (;;) {
    temp = dos::CreateTempFileIn(directory, kTempFilePrefix);
    dos::IoCode code = temp.empty() ? (dos::Exists(directory) ? dos::kAccessDenied : dos::kPathNotFound)
                                    : out.Open(temp, dos::OpenMode::ReadWrite);
    if (code == dos::kOk) break;
    if (!temp.empty()) dos::DeleteFile(temp);
    if (host.ReportIOError(code, dest) != EngineHost::IoRetry) return false;
  }
  // A copy of a private table stays private; failing that it keeps the default rights.
  dos::CopyAccessRights(source, temp);

  CopyBlock block = AllocateBlock();
  const int cursor = host.BeginWaitCursor();
  bool result = block.size > 0;
  int64_t position = 0;
  while (result && position < size) {
    const size_t chunk = static_cast<size_t>(std::min<int64_t>(size - position, block.size));
    for (;;) {
      dos::IoCode code = in.Seek(position);
      if (code == dos::kOk) code = in.Read(block.data.get(), chunk);
      if (code == dos::kOk) break;
      const uint16_t answer = host.ReportIOError(code, source);
      if (answer == EngineHost::IoRetry) continue;
      // Skip writes the block as it stands.
      if (answer != EngineHost::IoSkip) result = false;
      break;
    }
    if (!result) break;
    for (;;) {
      dos::IoCode code = out.Seek(position);
      if (code == dos::kOk) code = out.Write(block.data.get(), chunk);
      if (code == dos::kOk) break;
      const uint16_t answer = host.ReportIOError(code, dest);
      if (answer == EngineHost::IoRetry) continue;
      if (answer != EngineHost::IoSkip) result = false;
      break;
    }
    position += static_cast<int64_t>(chunk);
  }

  in.Close();
  // The stamp is set last: closing a written file would set it again.
  out.Close();
  if (result && haveStamp && out.Open(temp, dos::OpenMode::ReadWrite) == dos::kOk) {
    out.SetDateTime(stamp);
    out.Close();
  }
  while (result) {
    const dos::IoCode code = dos::RenameFile(temp, dest);
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, dest) != EngineHost::IoRetry) result = false;
  }
  if (!result) dos::DeleteFile(temp);
  host.EndWaitCursor(cursor);
  return result;
}

}  // namespace quillet
