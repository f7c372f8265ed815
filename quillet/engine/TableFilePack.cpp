#include <algorithm>
#include <cstring>
#include <new>

#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/FileCopy.h"
#include "quillet/engine/TableFile.h"

namespace quillet {
namespace {

// What Create writes: dBase III+ without memo fields.
constexpr uint8_t kCreatedVersion = 0x03;
constexpr size_t kDescriptorSize = 32;
constexpr size_t kNameLength = 10;
constexpr size_t kTypeAt = 11;
constexpr size_t kLengthAt = 16;
constexpr size_t kDecimalsAt = 17;
// The header's 32 bytes and its terminator.
constexpr uint32_t kHeaderWithoutFields = 33;
constexpr uint8_t kHeaderTerminator = 0x0D;
constexpr uint8_t kEndMarker = 0x1A;

// The texts of memo fields live in a file of their own beside the table; a copy of such a table
// without them is one that dBase and the other tools refuse to open. Failures have been
// reported by the copy, and the table itself is saved by then.
void CopyMemoFile(const FieldList& fields, const std::string& from, const std::string& to) {
  const bool memoFields = std::any_of(fields.begin(), fields.end(),
                                      [](const FieldDescriptor& f) { return f.FieldType == 'M'; });
  if (!memoFields || !dos::FileExists(MemoFileName(from))) return;
  CopyFileChecked(MemoFileName(from), MemoFileName(to));
}

// The field of `dest` that takes field `index` of `source`: the one of its name with the same
// rank among the fields of that name, so that repeated names each keep their own column (the
// first of that name when `dest` has fewer of them).
const FieldDescriptor* Counterpart(const FieldList& source, int index, const FieldList& dest) {
  const std::string& name = source.At(index).Name;
  int rank = 0;
  for (int i = 0; i < index; ++i) rank += source.At(i).Name == name ? 1 : 0;
  for (const FieldDescriptor& field : dest)
    if (field.Name == name && rank-- == 0) return &field;
  return dest.FindByName(name);
}

}  // namespace

std::unique_ptr<TableFile> TableFile::Create(const std::string& name,
                                             std::unique_ptr<FieldList>& fields) {
  EngineHost& host = GetEngineHost();
  if (!fields) return nullptr;
  // Header and record lengths are 16-bit; a list that cannot be described is not written.
  uint32_t recordLength = 1;
  for (const FieldDescriptor& field : *fields) recordLength += field.Length;
  const uint32_t headerLength = kDescriptorSize * fields->Count() + kHeaderWithoutFields;
  if (recordLength > 0xFFFF || headerLength > 0xFFFF) return nullptr;

  std::unique_ptr<TableFile> table(new (std::nothrow) TableFile);
  if (!table) {
    host.OutOfMemoryMessage();
    return nullptr;
  }
  std::optional<std::string> expanded = dos::FExpand(name);
  table->DataFileName = expanded ? *expanded : name;
  for (;;) {
    const dos::IoCode code = table->DataFile.Create(table->DataFileName);
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, table->DataFileName) != EngineHost::IoRetry) return nullptr;
  }

  TableHeader& h = table->Header;
  const dos::DateTime today = dos::Now();
  h.Version = kCreatedVersion;
  h.LastUpdate = {static_cast<uint8_t>(today.year % 100), static_cast<uint8_t>(today.month),
                  static_cast<uint8_t>(today.day)};
  h.NumRecords = 0;
  h.HeaderLength = static_cast<uint16_t>(headerLength);
  h.RecordLength = static_cast<uint16_t>(recordLength);
  uint8_t raw[TableHeader::kSize];
  h.Encode(raw);
  if (!table->SeekAndWrite(0, raw, sizeof raw)) return nullptr;

  int64_t position = TableHeader::kSize;
  uint16_t offset = 0;
  for (int i = 0; i < fields->Count(); ++i) {
    FieldDescriptor& field = fields->At(i);
    uint8_t descriptor[kDescriptorSize] = {};
    std::memcpy(descriptor, field.Name.data(), std::min(field.Name.size(), kNameLength));
    descriptor[kTypeAt] = static_cast<uint8_t>(field.FieldType);
    descriptor[kLengthAt] = field.Length;
    if (field.FieldType == 'N') descriptor[kDecimalsAt] = field.Decimals;
    field.Offset = offset;
    offset = static_cast<uint16_t>(offset + field.Length);
    if (!table->SeekAndWrite(position, descriptor, sizeof descriptor)) return nullptr;
    position += kDescriptorSize;
  }
  const uint8_t tail[] = {kHeaderTerminator, kEndMarker};
  if (!table->SeekAndWrite(position, tail, sizeof tail)) return nullptr;

  table->CurrentRecord = 0;
  if (!table->AllocateRecordBuffer()) return nullptr;
  table->Fields = std::move(fields);
  // A new file needs no backup copy of itself, and its header is written again at Close.
  table->Modified = true;
  return table;
}

bool TableFile::CopyRecords(TableFile& source, TableFile& dest, bool includeDeleted) {
  bool ok = true;
  const int32_t count = source.Header.NumRecords;
  for (int32_t k = 1; k <= count && ok; ++k) {
    if (!source.ReadRecord(k)) return false;
    if (!includeDeleted && source.IsDeleted() == 1) continue;
    // The stored bytes travel unchanged: going through the ANSI text form would change OEM
    // characters that have no ANSI equivalent.
    std::fill(dest.RecordBuffer.begin(), dest.RecordBuffer.begin() + dest.Header.RecordLength,
              ' ');
    for (int i = 0; i < source.Fields->Count(); ++i) {
      const FieldDescriptor& field = source.Fields->At(i);
      const FieldDescriptor* target = Counterpart(*source.Fields, i, *dest.Fields);
      if (!target) {
        ok = false;
        break;
      }
      std::memcpy(dest.RecordBuffer.data() + 1 + target->Offset,
                  source.RecordBuffer.data() + field.Offset,
                  std::min(field.Length, target->Length));
    }
    if (ok) ok = dest.AppendRecord();
  }
  return ok;
}

bool TableFile::CopyLiveRecordsInBlocks(TableFile& source, TableFile& dest) {
  // The same byte moves as CopyRecords makes, in the same order, within whole record images.
  struct Move {
    size_t from, to, length;
  };
  std::vector<Move> moves;
  for (int i = 0; i < source.Fields->Count(); ++i) {
    const FieldDescriptor& field = source.Fields->At(i);
    const FieldDescriptor* target = Counterpart(*source.Fields, i, *dest.Fields);
    if (!target) return CopyRecords(source, dest, false);
    moves.push_back({size_t{field.Offset} + 1, size_t{target->Offset} + 1,
                     std::min(field.Length, target->Length)});
  }
  const size_t inLength = source.Header.RecordLength;
  const size_t outLength = dest.Header.RecordLength;
  const int32_t inPerBlock = static_cast<int32_t>(std::max<size_t>(1, kPackBlockBytes / inLength));
  const int32_t outPerBlock =
      static_cast<int32_t>(std::max<size_t>(1, kPackBlockBytes / outLength));
  std::vector<char> in, out;
  try {
    in.resize(size_t(inPerBlock) * inLength);
    out.resize(size_t(outPerBlock) * outLength + 1);  // and the end marker
  } catch (const std::bad_alloc&) {
    GetEngineHost().OutOfMemoryMessage();
    return false;
  }

  const int32_t count = source.Header.NumRecords;
  int32_t pending = 0;
  for (int32_t first = 1; first <= count;) {
    const int32_t n = std::min(inPerBlock, count - first + 1);
    if (!source.SeekAndRead(source.RecordPosition(first), in.data(), size_t(n) * inLength))
      return false;
    for (int32_t i = 0; i < n; ++i) {
      const char* record = in.data() + size_t(i) * inLength;
      if (record[0] == kDeletedFlag) continue;
      char* target = out.data() + size_t(pending) * outLength;
      std::fill(target, target + outLength, ' ');
      for (const Move& m : moves) std::memcpy(target + m.to, record + m.from, m.length);
      if (++pending < outPerBlock) continue;
      if (!dest.AppendRecords(out, pending)) return false;
      pending = 0;
    }
    first += n;
  }
  return pending == 0 || dest.AppendRecords(out, pending);
}

bool TableFile::Pack() {
  EngineHost& host = GetEngineHost();
  std::unique_ptr<FieldList> fields;
  try {
    fields = std::make_unique<FieldList>(Fields->Count());
    for (const FieldDescriptor& field : *Fields) fields->Add(field);
  } catch (const std::bad_alloc&) {
    host.OutOfMemoryMessage();
    return false;
  }

  // Beside the table, so that the packed file can replace it by a rename on the same drive.
  const std::string directory = dos::SplitPath(DataFileName).dir;
  std::string tempName;
  RemoveLeftoverTempFiles(directory);
  for (;;) {
    tempName = dos::CreateTempFileIn(directory, kTempFilePrefix);
    if (!tempName.empty()) break;
    if (host.ReportIOError(dos::kAccessDenied, directory) != EngineHost::IoRetry) return false;
  }
  // Before any record lands in it: the packed file will replace the table, so it takes over who
  // may read and write it. Failing that it keeps the default rights; no data is at stake.
  dos::CopyAccessRights(DataFileName, tempName);
  std::unique_ptr<TableFile> packed = Create(tempName, fields);
  if (!packed) {
    dos::DeleteFile(tempName);
    return false;
  }
  // The packed file is this table with fewer records: it keeps the version byte (memo
  // tables stay memo tables) and the reserved bytes.
  packed->Header.Version = Header.Version;
  packed->Header.Reserved = Header.Reserved;

  const int cursor = host.BeginWaitCursor();
  bool ok = CopyLiveRecordsInBlocks(*this, *packed);
  if (ok) ok = ReplaceByPacked(*packed);
  if (!ok) {
    packed->Discard();
    dos::DeleteFile(packed->DataFileName);
  }
  host.EndWaitCursor(cursor);
  return ok;
}

bool TableFile::ReplaceByPacked(TableFile& packed) {
  EngineHost& host = GetEngineHost();
  // Everything of the packed file is on disk before it takes the table's name.
  if (!packed.WriteHeader() || !packed.CloseDataFile()) return false;
  for (;;) {
    const dos::IoCode code = dos::RenameFile(packed.DataFileName, DataFileName);
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, DataFileName) != EngineHost::IoRetry) return false;
  }
  // The old file is gone from the directory; its handle only has to be let go.
  DataFile.Close();
  CurrentRecord = 0;
  Header = packed.Header;
  if (!OpenDataFile(DataFileName)) return true;  // packed, but the table has no file now
  uint8_t raw[TableHeader::kSize];
  if (SeekAndRead(0, raw, sizeof raw)) Header = TableHeader::Decode(raw);
  return true;
}

void TableFile::Discard() {
  DataFile.Close();
  Modified = false;
}

bool TableFile::SaveAs(const std::string& newName) {
  if (!WriteHeader()) return false;
  for (;;) {
    if (DataFile.IsOpen() && !CloseDataFile()) {
      if (!DataFile.IsOpen()) OpenDataFile(DataFileName);
      return false;
    }
    if (CopyFileChecked(DataFileName, newName)) break;
    const dos::IoCode code = DataFile.Open(DataFileName, dos::OpenMode::ReadWrite);
    if (code == dos::kOk) return false;  // goes on with the old file
    if (GetEngineHost().ReportIOError(code, DataFileName) != EngineHost::IoRetry) return false;
  }
  CopyMemoFile(*Fields, DataFileName, newName);
  std::optional<std::string> expanded = dos::FExpand(newName);
  DataFileName = expanded ? *expanded : newName;
  // Given up: the table has no file; every later access ends in the retry question.
  OpenDataFile(DataFileName);
  Modified = false;
  return true;
}

}  // namespace quillet
