#include "vexel/core/ByteChange.h"

#include <algorithm>
#include <utility>

#include "vexel/core/BackupCopy.h"

namespace vexel {

ByteChange::ByteChange(std::string name, const dos::FileId& shown, std::vector<uint8_t> bytes,
                       int64_t offset)
    : name(std::move(name)), shown(shown), bytes(std::move(bytes)), offset(offset) {}

ChangeResult ByteChange::Backup(bool& backupMade) {
  if (backupMade) return {};
  // The copy reads the file by its name: the name must lead to the file shown, before the copy
  // and after it (else what it copied may be another file, and no change follows).
  if (dos::IdentifyFile(name) != shown) return {dos::kOk, name, true};
  const CopyResult copy = MakeBackupCopy(name);
  if (!copy.ok()) return {copy.code, copy.failedName, false};
  if (dos::IdentifyFile(name) != shown) return {dos::kOk, name, true};
  backupMade = true;
  return {};
}

ChangeResult ByteChange::OpenShown(dos::DosFile& file) const {
  if (dos::IoCode code = file.Open(name, dos::OpenMode::ReadWrite)) {
    // A name that leads nowhere, or to another file, is a replaced file rather than a failure.
    if (dos::IdentifyFile(name) != shown) return {dos::kOk, name, true};
    return {code, name, false};
  }
  if (file.Identity() != shown) return {dos::kOk, name, true};
  return {};
}

ChangeResult ByteChange::Write() {
  // A handle of its own, open only while it writes: a file held open for writing cannot be run,
  // and a program shown must still start. Unbuffered, so that a write failing part way is
  // answered as such and taken back.
  dos::DosFile file;
  if (ChangeResult opened = OpenShown(file); !opened.ok()) return opened;
  if (!haveOld) {
    if (dos::IoCode code = file.Size(oldSize)) return {code, name, false};
    old.resize(static_cast<size_t>(std::clamp<int64_t>(oldSize - offset, 0, static_cast<int64_t>(bytes.size()))));
    size_t got = 0;
    if (!old.empty()) {
      dos::IoCode code = file.ReadAt(offset, old.data(), old.size(), &got);
      if (code == dos::kOk && got != old.size()) code = dos::kReadError;
      if (code != dos::kOk) return {code, name, false};
    }
    haveOld = true;
  }
  dos::IoCode code = file.WriteAt(offset, bytes.data(), bytes.size());
  // On the disk itself before the dialog is gone: a crash must not lose what the window shows.
  if (code == dos::kOk) code = file.Sync();
  if (code != dos::kOk) PutBack(file);
  const dos::IoCode closed = file.Close();
  if (code == dos::kOk) code = closed;
  return {code, code == dos::kOk ? std::string() : name, false};
}

void ByteChange::PutBack(dos::DosFile& file) const {
  // The user is asked about the failed write next; a put-back that fails as well has nothing
  // better to fall back on, so its results are dropped.
  if (!old.empty()) static_cast<void>(file.WriteAt(offset, old.data(), old.size()));
  int64_t size = 0;
  if (file.Size(size) == dos::kOk && size > oldSize) static_cast<void>(file.Truncate(oldSize));
  static_cast<void>(file.Sync());
}

}  // namespace vexel
