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
  if (count > 0 && file.Seek(position) == dos::kOk) (void)file.Write(bytes, count);
}

}  // namespace

bool TableFile::PutField(const FieldDescriptor& field, const std::string& text) {
  if (CurrentRecord == 0) return false;
  // A descriptor of another table must not reach past this record.
  if (size_t{field.Offset} + field.Length + 1 > Header.RecordLength) return false;

  const size_t used = std::min(text.size(), size_t{field.Length});
  std::string bytes(text, 0, used);
  bytes.resize(field.Length, ' ');
  // Compared in the stored code page: an ANSI text whose bytes happen to equal another
  // stored OEM text (ANSI á is OEM ß) is a change all the same.
  if (field.FieldType == 'C') sys::AnsiToOemBuff(bytes.data(), bytes.data(), used);

  char* stored = RecordBuffer.data() + field.Offset;
  if (std::memcmp(stored, bytes.data(), field.Length) == 0) return true;

  std::memcpy(SpareBuffer.data(), stored, field.Length);
  std::memcpy(stored, bytes.data(), field.Length);
  const int64_t position = RecordPosition(CurrentRecord) + 1 + field.Offset;
  if (!SeekAndWrite(position, stored, field.Length)) {
    PutBack(DataFile, position, SpareBuffer.data(), field.Length);
    // The cache keeps what the file holds, so writing the same text again is not taken
    // for "unchanged".
    std::memcpy(stored, SpareBuffer.data(), field.Length);
    return false;
  }
  MarkModified();
  return true;
}

bool TableFile::WriteDeletionFlag(char flag) {
  if (CurrentRecord < 1 || CurrentRecord > Header.NumRecords) return false;
  if (!SeekAndWrite(RecordPosition(CurrentRecord), &flag, 1)) return false;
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
  if (Header.NumRecords == std::numeric_limits<int32_t>::max()) return false;
  // The new record goes over the old end marker and brings a new one.
  const int64_t position = RecordPosition(Header.NumRecords + 1);
  const size_t length = size_t{Header.RecordLength} + 1;
  // What lies there now (the end marker), so that a failed append can leave the file as it was.
  int64_t size = -1;
  std::string tail;
  if (DataFile.Size(size) == dos::kOk && size > position) {
    tail.resize(static_cast<size_t>(std::min<int64_t>(size - position, int64_t(length))));
    if (DataFile.Seek(position) != dos::kOk || DataFile.Read(tail.data(), tail.size()) != dos::kOk)
      size = -1;
  }
  const auto undo = [&] {
    if (size < 0) return;
    PutBack(DataFile, position, tail.data(), tail.size());
    (void)DataFile.Truncate(size);
  };
  RecordBuffer[Header.RecordLength] = kEndMarker;
  if (!SeekAndWrite(position, RecordBuffer.data(), length)) {
    undo();
    return false;
  }
  // The count on disk follows at once, so that the file is a whole table at every moment.
  const TableHeader before = Header;
  Header.NumRecords += 1;
  if (!WriteHeader()) {
    Header = before;
    uint8_t raw[TableHeader::kSize];
    Header.Encode(raw);
    PutBack(DataFile, 0, raw, sizeof raw);
    undo();
    return false;
  }
  CurrentRecord = Header.NumRecords;
  // RecordBuffer holds the whole record image; the cache holds the data without the flag.
  std::memmove(RecordBuffer.data(), RecordBuffer.data() + 1, Header.RecordLength - 1u);
  MarkModified();
  return true;
}

bool TableFile::AppendRecords(std::vector<char>& block, int32_t count) {
  if (count < 1 || count > std::numeric_limits<int32_t>::max() - Header.NumRecords) return false;
  // As AppendRecord, `count` whole records at once, followed by the end marker.
  const size_t bytes = size_t(count) * Header.RecordLength;
  block[bytes] = kEndMarker;
  if (!SeekAndWrite(RecordPosition(Header.NumRecords + 1), block.data(), bytes + 1)) return false;
  Header.NumRecords += count;
  CurrentRecord = Header.NumRecords;
  std::memcpy(RecordBuffer.data(), block.data() + bytes - Header.RecordLength + 1,
              Header.RecordLength - 1u);
  MarkModified();
  return true;
}

bool TableFile::WriteHeader() {
  const dos::DateTime today = dos::Now();
  Header.LastUpdate.Year = static_cast<uint8_t>(today.year % 100);
  Header.LastUpdate.Month = static_cast<uint8_t>(today.month);
  Header.LastUpdate.Day = static_cast<uint8_t>(today.day);
  uint8_t raw[TableHeader::kSize];
  Header.Encode(raw);
  return SeekAndWrite(0, raw, sizeof raw);
}

void TableFile::MarkModified() {
  if (Modified) return;
  Modified = true;
  // A failed backup does not stop the editing; its messages have been shown.
  if (GetEngineHost().ReadProfileInt(IDS_CONFIG_SECTION, IDS_BACKUPS_KEY, 1) != 0)
    MakeBackup(DataFileName);
}

}  // namespace quillet
