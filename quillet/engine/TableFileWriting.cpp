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
// The header's language-driver byte: the code page later dBase versions and Windows programs
// declare there.
constexpr int64_t kLanguageDriverByte = 29;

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
  // The record and both its old and new bytes are taken now: the backup and the questions
  // below run the event loop, whose repaints read other records into the cache.
  const int32_t recNo = CurrentRecord;
  const std::string old(RecordBuffer.data() + field.Offset, field.Length);

  // Compared in the table's code page: an ANSI text whose bytes happen to equal another
  // stored text (ANSI á is OEM ß) is a change all the same.
  std::string bytes = field.FieldType == 'C' ? sys::AnsiToText(Page, text, field.Length)
                                             : text.substr(0, field.Length);
  bytes.resize(field.Length, ' ');
  if (bytes == old) return true;

  if (!BeginChange()) return false;
  const bool high = std::any_of(bytes.begin(), bytes.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (field.FieldType == 'C' && high && !DeclarePage()) return false;
  const int64_t position = RecordPosition(recNo) + 1 + field.Offset;
  if (!WriteAt(position, bytes.data(), field.Length)) {
    PutBack(DataFile, position, old.data(), field.Length);
    return false;
  }
  if (CurrentRecord == recNo) std::memcpy(RecordBuffer.data() + field.Offset, bytes.data(), field.Length);
  // A write inside the records changes neither the file's size nor its count: nothing to note.
  KeepWindow(recNo, 1 + size_t{field.Offset}, bytes.data(), field.Length);
  MarkModified();
  return true;
}

bool TableFile::WriteDeletionFlag(char flag) {
  if (CurrentRecord < 1 || CurrentRecord > Header.NumRecords || ReadOnly) return false;
  const int32_t recNo = CurrentRecord;
  if (!BeginChange()) return false;
  if (!WriteAt(RecordPosition(recNo), &flag, 1)) return false;
  if (CurrentRecord == recNo) CurrentFlag = flag;
  KeepWindow(recNo, 0, &flag, 1);
  MarkModified();
  return true;
}

bool TableFile::AppendBlank() {
  if (ReadOnly) return false;
  return AppendImage(std::vector<char>(size_t{Header.RecordLength} + 1, ' '));
}

bool TableFile::AppendRecord() {
  if (ReadOnly) return false;
  return AppendImage(RecordBuffer);
}

bool TableFile::AppendImage(std::vector<char> image) {
  if (Header.NumRecords == std::numeric_limits<int32_t>::max()) return false;
  if (!BeginChange()) return false;
  // The new record goes over the old end marker and brings a new one; after the check, the
  // count is the file's, so it lands behind every record another program appended.
  image[Header.RecordLength] = kEndMarker;
  const int64_t end = RecordPosition(Header.NumRecords + 1);
  if (!WriteAt(end, image.data(), image.size())) {
    // A write that failed part way (a full disk) leaves part of a record and no end marker,
    // which other programs read as one more record: the file goes back to its old end. Both
    // steps free room or reuse it; the user has been asked already.
    if (DataFile.Truncate(end) == dos::kOk) static_cast<void>(DataFile.WriteAt(end, &kEndMarker, 1));
    NoteFileState();
    return false;
  }
  Header.NumRecords += 1;
  CurrentRecord = Header.NumRecords;
  CurrentFlag = image[0];
  // The cache holds the data without the flag.
  std::memcpy(RecordBuffer.data(), image.data() + 1, Header.RecordLength - 1u);
  Seen.Size = std::max<int64_t>(Seen.Size, end + int64_t(image.size()));
  NoteFileState();
  MarkModified();
  // The header counts the new record at once, so that the file on disk is a whole table even
  // when the program never gets to close it. An abandoned header write is written again at
  // Close; the record itself is there.
  WriteHeader();
  return true;
}

bool TableFile::WriteHeader() {
  if (!CheckOutside(SeenAt::Close)) return false;
  Header.LastUpdate = TableHeader::Today();
  // Records the file's header counts are never hidden again.
  TableHeader written = Header;
  if (Watched) written.NumRecords = std::max(Header.NumRecords, Seen.Count);
  uint8_t raw[TableHeader::kSize];
  written.Encode(raw);
  if (!WriteAt(0, raw, sizeof raw)) return false;
  Seen.Count = written.NumRecords;
  NoteFileState();
  return true;
}

void TableFile::PrepareChange() {
  if (BackupTaken || ReadOnly) return;
  // Before the first write, so that the backup holds the table as it was opened: one attempt
  // per opened file, and a failed backup does not stop the editing (its messages have been
  // shown).
  BackupTaken = true;
  if (GetEngineHost().ReadProfileInt(IDS_CONFIG_SECTION, IDS_BACKUPS_KEY, 1) != 0)
    MakeBackup(DataFileName);
}

bool TableFile::BeginChange() {
  PrepareChange();
  return CheckOutside(SeenAt::Change);
}

bool TableFile::DeclarePage() {
  if (PageFrom != PageSource::Guessed) return true;
  if (Page == sys::TextPage::Utf8) {
    // Only a .cpg declares UTF-8. One that cannot be written (a read-only folder) costs only
    // the declaration for other programs: text written in UTF-8 is guessed UTF-8 again.
    if (!DeclareTried && WriteUtf8Cpg(DataFileName)) PageFrom = PageSource::Cpg;
    DeclareTried = true;
    return true;
  }
  const uint8_t driver = LanguageDriverOf(Page);
  if (driver == 0) return true;
  if (!WriteAt(kLanguageDriverByte, &driver, 1)) return false;
  Header.Reserved[kLanguageDriverByte - 12] = driver;
  PageFrom = PageSource::LanguageDriver;
  return true;
}

void TableFile::MarkModified() { Modified = true; }

}  // namespace quillet
