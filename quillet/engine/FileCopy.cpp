#include "quillet/engine/FileCopy.h"

#include <vector>

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileReplace.h"
#include "platform/system/Resources.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/EngineStrings.h"

namespace quillet {
namespace {

// Large blocks keep the number of system calls low; each failed one is a question of its own.
constexpr int64_t kCopyBlock = 0xFE00;

dos::CopyOptions TableCopyOptions() {
  dos::CopyOptions options;
  options.block = kCopyBlock;
  options.keepDate = true;
  // A copy of a private table stays private; the user may change it even when the original
  // was read-only.
  options.ownerWrites = true;
  options.checkSpace = true;
  options.emptyIsNothing = true;
  options.question = [](dos::IoCode code, const std::string& name) {
    switch (GetEngineHost().ReportIOError(code, name)) {
      case EngineHost::IoRetry: return dos::CopyAnswer::Retry;
      // Skip leaves the block as it stands and goes on.
      case EngineHost::IoSkip: return dos::CopyAnswer::Skip;
      default: return dos::CopyAnswer::Abort;
    }
  };
  return options;
}

// A failure has been answered by the questions; a copy onto itself or of an empty file is
// silently nothing.
template <class Copy>
bool CopyWithMessages(Copy copy) {
  EngineHost& host = GetEngineHost();
  const int cursor = host.BeginWaitCursor();
  const dos::CopyResult result = copy(TableCopyOptions());
  host.EndWaitCursor(cursor);
  if (result.refused == dos::CopyRefusal::NoRoom)
    host.MessageBox(sys::LoadString(IDS_NO_ROOM_FOR_BACKUP), nullptr,
                    EngineHost::MB_TASKMODAL | EngineHost::MB_OK);
  return result.ok();
}

}  // namespace

void RemoveLeftovers(const std::string& pattern) {
  // Such a file is never one a user needs; one still in use by another program makes that
  // program's rename fail, which it reports with its table intact.
  const std::string dir = dos::SplitPath(pattern).dir;
  dos::SearchRec rec;
  std::vector<std::string> names;
  for (dos::IoCode code = dos::FindFirst(pattern, 0, rec); code == dos::kOk; code = dos::FindNext(rec))
    names.push_back(rec.name);
  // Best effort: one that stays is tried again the next time.
  for (const std::string& name : names) static_cast<void>(dos::DeleteFile(dir + name));
}

char DestinationDrive(const std::string& dest) {
  if (dest.size() >= 2 && dest[1] == ':') {
    const char letter = dest[0];
    if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
    if (letter >= 'A' && letter <= 'Z') return letter;
  }
  return dos::CurrentDrive();
}

std::string MemoFileName(const std::string& table) {
  const dos::PathParts parts = dos::SplitPath(table);
  return parts.dir + parts.name + ".DBT";
}

bool CopyFileChecked(const std::string& source, const std::string& dest) {
  return CopyWithMessages([&](const dos::CopyOptions& options) {
    // What an earlier copy killed between naming its file and the rename left.
    dos::RemoveReplaceLeftovers(dest);
    return dos::CopyFile(source, dest, options);
  });
}

bool MakeBackup(const std::string& name) {
  return CopyWithMessages([&](const dos::CopyOptions& options) { return dos::MakeBackup(name, options); });
}

}  // namespace quillet
