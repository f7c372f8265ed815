#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/FileIdentity.h"

namespace vexel {

/// The outcome of a step of a change: 0, or the code of the failure and the file it concerns;
/// or the note that the name leads to another file than the one shown, when nothing was done.
struct ChangeResult {
  dos::IoCode code = dos::kOk;
  std::string failedName;
  bool replaced = false;
  bool ok() const { return code == dos::kOk && !replaced; }
};

// One change of the bytes of the file a window shows, as one transaction: the backup before the
// window's first change, the old bytes read, the new ones written and on the disk, the old ones
// put back when the write fails. Each step works on the very file shown (known by its identity):
// when its name leads to another file now, the step does nothing and says so, so that a change
// never lands in a file the user did not see. A failed step may be run again.
class ByteChange {
 public:
  /// A change of `bytes` at `offset` in the file `name`, shown as the host file `shown`.
  ByteChange(std::string name, const dos::FileId& shown, std::vector<uint8_t> bytes, int64_t offset);

  /// Copies the file to its backup, once for a window: does nothing when `backupMade` is true,
  /// and sets it when the copy is made.
  ChangeResult Backup(bool& backupMade);
  /// Writes the bytes, on the disk before it answers. The bytes they cover are read at the
  /// first attempt only: after a put-back that failed too the file holds bytes of the change.
  ChangeResult Write();

 private:
  /// Opens the file shown for writing under its name, or says why not.
  ChangeResult OpenShown(dos::DosFile& file) const;
  /// Writes back the bytes a failed write covered and cuts off what it appended.
  void PutBack(dos::DosFile& file) const;

  std::string name;
  dos::FileId shown;
  std::vector<uint8_t> bytes;
  int64_t offset;
  bool haveOld = false;
  std::vector<uint8_t> old;
  int64_t oldSize = 0;
};

}  // namespace vexel
