#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/dos/DosDateTime.h"
#include "platform/system/CodePage.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/EngineStrings.h"
#include "quillet/engine/FileCopy.h"
#include "quillet/engine/TableFile.h"

namespace quillet {
namespace {

// Written after the last record by every append; not needed for reading.
constexpr char kEndMarker = 0x1A;

// After a failed write: the bytes that were there before, without a question (the failure
// has been reported), since the write may have changed part of them.
void PutBack(dos::DosFile& file, int64_t position, const void* bytes, size_t count) {
  if (count > 0) (void)file.WriteAt(position, bytes, count);
}

}  // namespace

bool TableFile::PutField(const FieldDescriptor& field, const std::string& text) {
  if (CurrentRecord == 0 || ReadOnly) return false;
  // A descriptor of another table must not reach past this record.
  if (size_t{field.Offset} + field.Length + 1 > Header.RecordLength) return false;

  // Compared in the table's code page: an ANSI text whose bytes happen to equal another
  // stored text (ANSI á is OEM ß) is a change all the same.
  std::string bytes = field.FieldType == 'C' ? sys::AnsiToText(Page, text, field.Length)
                                             : text.substr(0, field.Length);
  bytes.resize(field.Length, ' ');

  char* stored = RecordBuffer.data() + field.Offset;
  if (std::memcmp(stored, bytes.data(), field.Length) == 0) return true;

  PrepareChange();
  std::memcpy(SpareBuffer.data(), stored, field.Length);
  std::memcpy(stored, bytes.data(), field.Length);
  const int64_t position = RecordPosition(CurrentRecord) + 1 + field.Offset;
  if (!WriteAt(position, stored, field.Length)) {
    PutBack(DataFile, position, SpareBuffer.data(), field.Length);
    // The cache keeps what the file holds, so writing the same text again is not taken
    // for "unchanged".
    std::memcpy(stored, SpareBuffer.data(), field.Length);
    return false;
  }
  KeepWindow(CurrentRecord, 1 + size_t{field.Offset}, stored, field.Length);
  MarkModified();
  return true;
}

bool TableFile::WriteDeletionFlag(char flag) {
  if (CurrentRecord < 1 || CurrentRecord > Header.NumRecords || ReadOnly) return false;
  PrepareChange();
  if (!WriteAt(RecordPosition(CurrentRecord), &flag, 1)) return false;
  CurrentFlag = flag;
  KeepWindow(CurrentRecord, 0, &flag, 1);
  MarkModified();
  return true;
}

bool TableFile::AppendBlank() {
  // Kept so that a failed append leaves the current record's cache intact.
  SpareBuffer = RecordBuffer;
  std::fill(RecordBuffer.begin(), RecordBuffer.begin() + Header.RecordLength, ' ');
  if (AppendRecord()) return true;
  RecordBuffer.swap(SpareBuffer);
  return false;
}

bool TableFile::AppendRecord() {
  if (Header.NumRecords == std::numeric_limits<int32_t>::max() || ReadOnly) return false;
  PrepareChange();
  // The new record goes over the old end marker and brings a new one.
  RecordBuffer[Header.RecordLength] = kEndMarker;
  const int64_t end = RecordPosition(Header.NumRecords + 1);
  if (!WriteAt(end, RecordBuffer.data(), size_t{Header.RecordLength} + 1)) {
    // A write that failed part way (a full disk) leaves part of a record and no end marker,
    // which other programs read as one more record: the file goes back to its old end. Both
    // steps free room or reuse it; the user has been asked already.
    if (DataFile.Truncate(end) == dos::kOk) DataFile.WriteAt(end, &kEndMarker, 1);
    return false;
  }
  Header.NumRecords += 1;
  CurrentRecord = Header.NumRecords;
  CurrentFlag = RecordBuffer[0];
  // RecordBuffer holds the whole record image; the cache holds the data without the flag.
  std::memmove(RecordBuffer.data(), RecordBuffer.data() + 1, Header.RecordLength - 1u);
  MarkModified();
  // The header counts the new record at once, so that the file on disk is a whole table even
  // when the program never gets to close it. An abandoned header write is written again at
  // Close; the record itself is there.
  WriteHeader();
  return true;
}

bool TableFile::WriteHeader() {
  Header.LastUpdate = TableHeader::Today();
  uint8_t raw[TableHeader::kSize];
  Header.Encode(raw);
  return WriteAt(0, raw, sizeof raw);
}

void TableFile::PrepareChange() {
  if (BackupTaken) return;
  // Before the first write, so that the backup holds the table as it was opened: one attempt
  // per opened file, and a failed backup does not stop the editing (its messages have been
  // shown).
  BackupTaken = true;
  if (GetEngineHost().ReadProfileInt(IDS_CONFIG_SECTION, IDS_BACKUPS_KEY, 1) != 0)
    MakeBackup(DataFileName);
}

void TableFile::MarkModified() { Modified = true; }

}  // namespace quillet
