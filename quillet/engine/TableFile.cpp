#include "quillet/engine/TableFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/Resources.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/EngineStrings.h"
#include "quillet/engine/TableCodePage.h"

namespace quillet {
namespace {

// Field descriptors follow the 32-byte header, 32 bytes each.
constexpr int64_t kDescriptorsAt = 32;
constexpr size_t kDescriptorSize = 32;
// Inside a descriptor.
constexpr size_t kNameLength = 10;  // at most 10 characters, zero-ended
constexpr size_t kTypeAt = 11;
constexpr size_t kLengthAt = 16;
constexpr size_t kDecimalsAt = 17;
constexpr uint8_t kTerminator = 0x0D;
// Header byte 29, among the reserved bytes that start at 12.
constexpr size_t kLanguageDriverAt = 29 - 12;

}  // namespace

std::unique_ptr<TableFile> TableFile::Open(const std::string& name) {
  std::unique_ptr<TableFile> table(new (std::nothrow) TableFile);
  if (!table) {
    GetEngineHost().OutOfMemoryMessage();
    return nullptr;
  }
  std::optional<std::string> expanded = dos::FExpand(name);
  // An invalid drive cannot be expanded; opening the name as given then reports it.
  table->DataFileName = expanded ? *expanded : name;
  if (!table->OpenDataFile(table->DataFileName)) return nullptr;

  uint8_t raw[TableHeader::kSize];
  if (!table->ReadAt(0, raw, sizeof raw)) return nullptr;
  table->Header = TableHeader::Decode(raw);
  const TableHeader& h = table->Header;
  // A record length of 0 or a negative count would make every position meaningless.
  if (!h.HasDBaseVersion() || h.RecordLength == 0 || h.NumRecords < 0) {
    table->NotDBaseMessage();
    return nullptr;
  }
  // Byte 29 of the header: the language driver other programs write.
  const std::optional<sys::TextPage> declared =
      DeclaredTextPage(table->DataFileName, h.Reserved[kLanguageDriverAt], &table->PageFrom);
  table->Page = declared.value_or(sys::TextPage::Cp850);
  if (!table->ReadDescriptors()) return nullptr;
  if (!table->CheckStructure()) {
    table->NotDBaseMessage();
    return nullptr;
  }
  if (!table->CheckRecordsPresent()) return nullptr;
  if (!table->AllocateRecordBuffer()) return nullptr;
  if (!declared) {
    table->Page = table->UndeclaredTextPage();
    if (table->Page != sys::TextPage::Cp850) table->ConvertFieldNames();
  }
  table->CurrentRecord = 0;
  table->Watched = true;
  table->Seen.Count = h.NumRecords;
  table->NoteFileState();
  if (table->LockedElsewhere)
    GetEngineHost().MessageBox(sys::LoadString(IDS_TABLE_IN_USE), table->DataFileName.c_str(),
                               EngineHost::MB_ICONEXCLAMATION | EngineHost::MB_OK);
  return table;
}

bool TableFile::ReadDescriptors() {
  // Too short to hold even the terminator: the records would start inside the header.
  if (Header.HeaderLength < kDescriptorsAt + 1) {
    NotDBaseMessage();
    return false;
  }
  try {
    HeaderArea.assign(size_t{Header.HeaderLength} - size_t{kDescriptorsAt}, 0);
  } catch (const std::bad_alloc&) {
    GetEngineHost().OutOfMemoryMessage();
    return false;
  }
  if (!ReadAt(kDescriptorsAt, HeaderArea.data(), HeaderArea.size())) return false;

  // The descriptors end at the terminator, or where the header length ends them (a header
  // without a terminator). What follows the terminator is not a field.
  size_t count = 0;
  while ((count + 1) * kDescriptorSize <= HeaderArea.size() &&
         HeaderArea[count * kDescriptorSize] != kTerminator)
    ++count;
  const size_t end = count * kDescriptorSize;
  // A descriptor begins where the header length says the records begin: the header length is
  // too small for the descriptors it holds, and a change would write into them. The one byte
  // a header of whole descriptors leaves is the terminator's place, whatever it holds there
  // (tables written with 0x0A are met).
  if (end + 1 < HeaderArea.size() && HeaderArea[end] != kTerminator && HeaderArea[end] != 0) {
    NotDBaseMessage();
    return false;
  }

  try {
    Fields = std::make_unique<FieldList>(count);
  } catch (const std::bad_alloc&) {
    GetEngineHost().OutOfMemoryMessage();
    return false;
  }
  uint32_t offset = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* raw = HeaderArea.data() + i * kDescriptorSize;
    FieldDescriptor field;
    field.FieldType = static_cast<char>(raw[kTypeAt]);
    field.Length = raw[kLengthAt];
    field.Decimals = raw[kDecimalsAt];
    // Offsets past 16 bits only occur in tables CheckStructure refuses.
    field.Offset = static_cast<uint16_t>(offset);
    try {
      Fields->Add(field);
    } catch (const std::bad_alloc&) {
      Fields.reset();
      GetEngineHost().OutOfMemoryMessage();
      return false;
    }
    offset += field.Length;
  }
  ConvertFieldNames();
  return true;
}

sys::TextPage TableFile::UndeclaredTextPage() {
  // A table that declares no code page is a DOS table in 850, unless its text is UTF-8 or
  // Windows-1252 (as LibreOffice writes tables without saying so). Records from its start,
  // middle and end decide, so that text added at the end of a long table is seen; a read that
  // fails here leaves what was read and asks nothing.
  const size_t length = Header.RecordLength;
  const int32_t perSample = std::min(Header.NumRecords, RecordsPerBlock(kReadWindowBytes));
  if (perSample <= 0) return sys::TextPage::Cp850;
  const int32_t middle = std::max(1, Header.NumRecords / 2 - perSample / 2 + 1);
  const int32_t last = Header.NumRecords - perSample + 1;
  std::vector<char> block;
  try {
    block.resize(size_t(perSample) * length);
  } catch (const std::bad_alloc&) {
    return sys::TextPage::Cp850;
  }
  std::string text;
  int32_t covered = 0;  // records up to here are in `text`
  for (int32_t start : {1, middle, last}) {
    const int32_t first = std::max(start, covered + 1);
    const int32_t count = start + perSample - first;
    if (count <= 0) continue;
    size_t got = 0;
    (void)DataFile.ReadAt(RecordPosition(first), block.data(), size_t(count) * length, &got);
    for (size_t r = 0; r < got / length; ++r)
      for (const FieldDescriptor& field : *Fields)
        if (field.FieldType == 'C') {
          text.append(block.data() + r * length + 1 + field.Offset, field.Length);
          text += ' ';
        }
    covered = first + count - 1;
  }
  return GuessTextPage(text);
}

void TableFile::ConvertFieldNames() {
  for (int i = 0; i < Fields->Count(); ++i) {
    const char* name = reinterpret_cast<const char*>(HeaderArea.data() + size_t(i) * kDescriptorSize);
    Fields->At(i).Name = sys::TextToAnsi(Page, name, strnlen(name, kNameLength));
  }
}

bool TableFile::CheckStructure() const {
  // The fields and the deletion flag must fit in the record: every later access relies on it.
  uint32_t needed = 1;
  for (const FieldDescriptor& field : *Fields) needed += field.Length;
  return needed <= Header.RecordLength;
}

bool TableFile::CheckRecordsPresent() {
  // A file cut short inside its records would fail every read of the missing ones, and the
  // browse window asks for them on each repaint: refuse it here as a read error instead.
  const int64_t needed =
      int64_t{Header.HeaderLength} + int64_t{Header.NumRecords} * int64_t{Header.RecordLength};
  for (;;) {
    int64_t size = 0;
    dos::IoCode code = DataFile.Size(size);
    if (code == dos::kOk && size < needed) code = dos::kReadError;
    if (code == dos::kOk) return true;
    if (GetEngineHost().ReportIOError(code, DataFileName) != EngineHost::IoRetry) return false;
  }
}

bool TableFile::AllocateRecordBuffer() {
  try {
    RecordBuffer.assign(size_t{Header.RecordLength} + 1, ' ');
    Window.resize(size_t(RecordsPerBlock(kReadWindowBytes)) * Header.RecordLength);
  } catch (const std::bad_alloc&) {
    RecordBuffer = {};
    Window = {};
    GetEngineHost().OutOfMemoryMessage();
    return false;
  }
  return true;
}

void TableFile::NotDBaseMessage() const {
  const std::string caption = sys::LoadString(IDS_NOT_DBASE_CAPTION);
  GetEngineHost().MessageBox(sys::LoadString(IDS_NOT_DBASE_FILE), caption.c_str(),
                             EngineHost::MB_ICONSTOP | EngineHost::MB_OK);
}

TableFile::~TableFile() { Close(); }

void TableFile::Close() {
  if (!DataFile.IsOpen()) return;
  // An abandoned header write leaves the old header; the records are already on disk.
  if (Modified && !ReadOnly) WriteHeader();
  static_cast<void>(DataFile.Close());  // nothing is buffered: a failed close loses nothing
  Lock.Unlock();
}

bool TableFile::OpenDataFile(const std::string& name) {
  for (;;) {
    const dos::IoCode code = DataFile.Open(name, dos::OpenMode::ReadWrite);
    ReadOnly = false;
    LockedElsewhere = false;
    if (code == dos::kOk) {
      // A lock handed over with the file (a pack's) is kept; another program's means viewing.
      if (Lock.IsLocked() && Lock.Identity() == DataFile.Identity()) return true;
      // Where the file system takes no lock, the outside checks before each write still keep
      // another program's records.
      if (Lock.Lock(DataFile) != dos::FileLock::Result::HeldElsewhere) return true;
      const dos::IoCode viewing = DataFile.Open(name, dos::OpenMode::Read);
      if (viewing != dos::kOk) {
        if (GetEngineHost().ReportIOError(viewing, name) != EngineHost::IoRetry) return false;
        continue;
      }
      ReadOnly = true;
      LockedElsewhere = true;
      return true;
    }
    // A table the user may read but not write (a read-only file or mount, another user's
    // table) opens for viewing.
    if ((code == dos::kAccessDenied || code == dos::kWriteProtected) &&
        DataFile.Open(name, dos::OpenMode::Read) == dos::kOk) {
      ReadOnly = true;
      return true;
    }
    if (GetEngineHost().ReportIOError(code, name) != EngineHost::IoRetry) return false;
  }
}

bool TableFile::SyncDataFile() {
  for (;;) {
    const dos::IoCode code = DataFile.Sync();
    if (code == dos::kOk) return true;
    if (GetEngineHost().ReportIOError(code, DataFileName) != EngineHost::IoRetry) return false;
  }
}

bool TableFile::CloseDataFile() {
  for (;;) {
    const dos::IoCode code = DataFile.Close();
    if (code == dos::kOk) return true;
    const uint16_t answer = GetEngineHost().ReportIOError(code, DataFileName);
    // A failed close still gives the handle up: there is nothing left to close again.
    if (!DataFile.IsOpen()) return answer == EngineHost::IoRetry;
    if (answer != EngineHost::IoRetry) return false;
  }
}

int64_t TableFile::RecordPosition(int32_t recNo) const {
  return int64_t{Header.HeaderLength} + (int64_t{recNo} - 1) * int64_t{Header.RecordLength};
}

int32_t TableFile::RecordsPerBlock(size_t bytes) const {
  return static_cast<int32_t>(std::max<size_t>(1, bytes / Header.RecordLength));
}

bool TableFile::ReadAt(int64_t position, void* buffer, size_t count) {
  for (;;) {
    const dos::IoCode code = DataFile.ReadAt(position, buffer, count);
    if (code == dos::kOk) return true;
    if (GetEngineHost().ReportIOError(code, DataFileName) != EngineHost::IoRetry) return false;
  }
}

bool TableFile::WriteAt(int64_t position, const void* buffer, size_t count) {
  for (;;) {
    const dos::IoCode code = DataFile.WriteAt(position, buffer, count);
    if (code == dos::kOk) return true;
    if (GetEngineHost().ReportIOError(code, DataFileName) != EngineHost::IoRetry) return false;
  }
}

dos::IoCode TableFile::ReadWholeRecords(int32_t first, int32_t count, char* into, int32_t& read) {
  read = 0;
  if (first < 1 || count < 1 || int64_t{first} + count - 1 > Header.NumRecords) return dos::kReadError;
  const size_t length = Header.RecordLength;
  size_t got = 0;
  const dos::IoCode code = DataFile.ReadAt(RecordPosition(first), into, size_t(count) * length, &got);
  read = static_cast<int32_t>(got / length);
  return code;
}

bool TableFile::AskReadAgain(dos::IoCode code) {
  return GetEngineHost().ReportIOError(code, DataFileName) == EngineHost::IoRetry;
}

bool TableFile::FillWindow(int32_t recNo) {
  // The record and the ones behind it: the browse window paints downwards, and a scan reads on.
  const int32_t count = std::min(RecordsPerBlock(kReadWindowBytes), Header.NumRecords - recNo + 1);
  for (;;) {
    int32_t read = 0;
    const dos::IoCode code = ReadWholeRecords(recNo, count, Window.data(), read);
    // A failure behind the record is no failure of its own: the window ends before it.
    WindowFirst = recNo;
    WindowCount = read;
    if (read > 0) return true;
    // A table another program shortened: the user is told once and sees it as it is now,
    // instead of a read error the next repaint would ask again.
    if (Watched && ChangedOutside()) {
      FollowOutsideChange(SeenAt::Read);
      return false;
    }
    if (!AskReadAgain(code)) return false;
  }
}

bool TableFile::ReadRecord(int32_t recNo) {
  if (recNo != 0 && recNo == CurrentRecord) return true;
  if (recNo < 1 || recNo > Header.NumRecords) return false;
  if ((recNo < WindowFirst || recNo >= WindowFirst + WindowCount) && !FillWindow(recNo)) return false;
  const char* record = Window.data() + size_t(recNo - WindowFirst) * Header.RecordLength;
  CurrentFlag = record[0];
  std::memcpy(RecordBuffer.data(), record + 1, Header.RecordLength - 1u);
  CurrentRecord = recNo;
  return true;
}

void TableFile::KeepWindow(int32_t recNo, size_t at, const char* bytes, size_t count) {
  if (recNo < WindowFirst || recNo >= WindowFirst + WindowCount) return;
  std::memcpy(Window.data() + size_t(recNo - WindowFirst) * Header.RecordLength + at, bytes, count);
}

namespace {

constexpr uint64_t kEightBlanks = 0x2020202020202020u;
constexpr uint64_t kEightHighBits = 0x8080808080808080u;

uint64_t Eight(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Eight bytes at a time: the browse window and a scan call these for every field they show.
bool HasHighByte(const char* bytes, size_t length) {
  if (length >= 8) {
    for (size_t i = 0; i + 8 <= length; i += 8)
      if (Eight(bytes + i) & kEightHighBits) return true;
    // The last eight, overlapping what was looked at.
    return (Eight(bytes + length - 8) & kEightHighBits) != 0;
  }
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return true;
  return false;
}

// A field's few bytes, in two overlapping moves where they are short: no loop to start, no call.
void CopyShort(char* to, const char* from, size_t length) {
  if (length >= 16) {
    std::memcpy(to, from, length);
  } else if (length >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + length - 8, from + length - 8, 8);
  } else if (length >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + length - 4, from + length - 4, 4);
  } else if (length > 0) {
    to[0] = from[0];
    to[length / 2] = from[length / 2];
    to[length - 1] = from[length - 1];
  }
}

}  // namespace

size_t WithoutTrailingBlanks(const char* bytes, size_t length) {
  while (length >= 8) {
    const uint64_t other = Eight(bytes + length - 8) ^ kEightBlanks;
    if (other != 0) {
      // Where in the eight bytes the last one that is no blank stands.
      const int last = std::endian::native == std::endian::little ? (63 - std::countl_zero(other)) / 8
                                                                   : 7 - std::countr_zero(other) / 8;
      return length - 8 + size_t(last) + 1;
    }
    length -= 8;
  }
  while (length > 0 && bytes[length - 1] == ' ') --length;
  return length;
}

void StoredFieldText(sys::TextPage page, const FieldDescriptor& field, const char* data,
                     std::string& text) {
  // The text is never longer than the field: the room of the string is enough.
  text.resize(field.Length);
  text.resize(StoredFieldText(page, field, data, text.data()));
}

bool TableFile::GetField(int16_t index, const FieldDescriptor*& field, std::string& text) const {
  field = Fields->Find(index);
  if (!field) return false;
  StoredFieldText(Page, *field, RecordBuffer.data(), text);
  return true;
}

size_t StoredFieldText(sys::TextPage page, const FieldDescriptor& field, const char* data,
                       char* room) {
  const char* bytes = data + field.Offset;
  if (field.FieldType != 'C') {
    CopyShort(room, bytes, field.Length);
    return field.Length;
  }
  const size_t length = WithoutTrailingBlanks(bytes, field.Length);
  // Text without a byte from 0x80 on reads the same in every page the tables use.
  if (!HasHighByte(bytes, length)) {
    CopyShort(room, bytes, length);
    return length;
  }
  if (const unsigned char* toAnsi = sys::ToAnsiTable(page)) {
    for (size_t i = 0; i < length; ++i) room[i] = static_cast<char>(toAnsi[static_cast<unsigned char>(bytes[i])]);
    return length;
  }
  // UTF-8 turns into no more ANSI characters than it has bytes.
  const std::string ansi = sys::TextToAnsi(page, bytes, length);
  std::memcpy(room, ansi.data(), ansi.size());
  return ansi.size();
}

bool TableFile::GetField(int16_t index, char* room, size_t& length) const {
  length = 0;
  const FieldDescriptor* field = Fields->Find(index);
  if (!field) return false;
  length = StoredFieldText(Page, *field, RecordBuffer.data(), room);
  return true;
}

bool TableFile::GetField(int16_t index, std::string& text) const {
  const FieldDescriptor* field = nullptr;
  return GetField(index, field, text);
}

bool TableFile::GetFieldByName(const std::string& name, const FieldDescriptor*& field,
                               std::string& text) const {
  const int index = Fields->IndexOf(name);
  if (index < 0) {
    field = nullptr;
    return false;
  }
  return GetField(static_cast<int16_t>(index), field, text);
}

int16_t TableFile::IsDeleted() const {
  if (CurrentRecord < 1 || CurrentRecord > Header.NumRecords) return -1;
  return CurrentFlag == kDeletedFlag ? 1 : 0;
}

}  // namespace quillet
