// A table shared with other programs: what the file held when this table last read or wrote
// it, and following the file when another program changed it meanwhile.
#include <algorithm>
#include <cstring>

#include "platform/dos/FileIdentity.h"
#include "platform/system/Resources.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/EngineStrings.h"
#include "quillet/engine/TableFile.h"

namespace quillet {
namespace {

constexpr int64_t kNumRecordsAt = 4;
constexpr int64_t kDescriptorsAt = 32;

int32_t Le32(const uint8_t* bytes) {
  return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                              uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
}

}  // namespace

void TableFile::NoteFileState() {
  // The size as the host has it where it answers; the count is what this table last read from
  // the header or wrote there (Seen.Count), never read back: a read that fails would leave a
  // guess that the next check takes for another program's change.
  int64_t size = 0;
  if (DataFile.Size(size) == dos::kOk) Seen.Size = size;
  Seen.Id = DataFile.Identity();
}

bool TableFile::ChangedOutside() {
  if (!Watched || !DataFile.IsOpen()) return false;
  // Another program that appends or packs changes the count or the size; one that replaces
  // the file (a pack by rename, a spreadsheet's save) leaves the name to another file.
  uint8_t count[4];
  int64_t size = 0;
  if (DataFile.ReadAt(kNumRecordsAt, count, sizeof count) == dos::kOk && Le32(count) != Seen.Count)
    return true;
  if (DataFile.Size(size) == dos::kOk && size != Seen.Size) return true;
  return dos::IdentifyHostFile(DataFile.HostName()) != Seen.Id;
}

bool TableFile::CheckOutside(SeenAt at) {
  if (!ChangedOutside()) return true;
  FollowOutsideChange(at);
  return false;
}

void TableFile::FollowOutsideChange(SeenAt at) {
  ++OutsideChanges;
  CurrentRecord = 0;
  ForgetReadWindow();
  EngineHost& host = GetEngineHost();
  const int32_t before = Header.NumRecords;
  if (dos::IdentifyHostFile(DataFile.HostName()) != DataFile.Identity()) {
    // The name leads to another file now: the table goes on with that one, and its lock.
    static_cast<void>(DataFile.Close());  // nothing is buffered; the file is no longer the table's
    Lock.Unlock();
    if (!OpenDataFile(DataFileName)) {
      // Given up: the table has no file; every later access ends in the retry question.
      Header.NumRecords = 0;
      return;
    }
  }
  uint8_t raw[TableHeader::kSize];
  std::vector<uint8_t> area(HeaderArea.size());
  const bool read = DataFile.ReadAt(0, raw, sizeof raw) == dos::kOk &&
                    DataFile.ReadAt(kDescriptorsAt, area.data(), area.size()) == dos::kOk;
  const TableHeader fresh = TableHeader::Decode(raw);
  if (!read || fresh.HeaderLength != Header.HeaderLength ||
      fresh.RecordLength != Header.RecordLength || area != HeaderArea) {
    // Other fields than this table knows: its records cannot be shown or changed with these.
    Header.NumRecords = 0;
    ReadOnly = true;
    Seen.Count = fresh.NumRecords;
    NoteFileState();
    host.MessageBox(sys::LoadString(IDS_RESTRUCTURED), DataFileName.c_str(),
                    EngineHost::MB_ICONEXCLAMATION | EngineHost::MB_OK);
    return;
  }
  int64_t size = 0;
  if (DataFile.Size(size) != dos::kOk) size = 0;
  // What the header counts, as far as the file holds it.
  const int64_t present = std::max<int64_t>(0, (size - Header.HeaderLength) / Header.RecordLength);
  Header.NumRecords = static_cast<int32_t>(std::clamp<int64_t>(fresh.NumRecords, 0, present));
  Header.Version = fresh.Version;
  Header.LastUpdate = fresh.LastUpdate;
  Header.Reserved = fresh.Reserved;
  Seen.Count = fresh.NumRecords;
  NoteFileState();
  int text = IDS_CHANGED_OUTSIDE;
  if (at == SeenAt::Change) text = IDS_CHANGE_NOT_WRITTEN;
  else if (Header.NumRecords < before) text = IDS_SHORTENED_OUTSIDE;
  host.MessageBox(sys::LoadString(text), DataFileName.c_str(),
                  EngineHost::MB_ICONEXCLAMATION | EngineHost::MB_OK);
}

}  // namespace quillet
