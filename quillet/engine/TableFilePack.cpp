#include <algorithm>
#include <cstring>
#include <new>

#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileReplace.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/FileCopy.h"
#include "quillet/engine/TableCodePage.h"
#include "platform/system/CodePage.h"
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
  h.Version = kCreatedVersion;
  h.LastUpdate = TableHeader::Today();
  h.NumRecords = 0;
  h.HeaderLength = static_cast<uint16_t>(headerLength);
  h.RecordLength = static_cast<uint16_t>(recordLength);
  uint8_t raw[TableHeader::kSize];
  h.Encode(raw);
  if (!table->WriteAt(0, raw, sizeof raw)) return nullptr;

  int64_t position = TableHeader::kSize;
  uint16_t offset = 0;
  // Kept as an opened table keeps it: a pack writes the header area as it is.
  std::vector<uint8_t>& area = table->HeaderArea;
  for (int i = 0; i < fields->Count(); ++i) {
    FieldDescriptor& field = fields->At(i);
    uint8_t descriptor[kDescriptorSize] = {};
    const std::string name = sys::AnsiToText(table->Page, field.Name, kNameLength);
    std::memcpy(descriptor, name.data(), name.size());
    descriptor[kTypeAt] = static_cast<uint8_t>(field.FieldType);
    descriptor[kLengthAt] = field.Length;
    if (field.FieldType == 'N') descriptor[kDecimalsAt] = field.Decimals;
    field.Offset = offset;
    offset = static_cast<uint16_t>(offset + field.Length);
    if (!table->WriteAt(position, descriptor, sizeof descriptor)) return nullptr;
    area.insert(area.end(), descriptor, descriptor + sizeof descriptor);
    position += kDescriptorSize;
  }
  area.push_back(kHeaderTerminator);
  const uint8_t tail[] = {kHeaderTerminator, kEndMarker};
  if (!table->WriteAt(position, tail, sizeof tail)) return nullptr;

  table->CurrentRecord = 0;
  if (!table->AllocateRecordBuffer()) return nullptr;
  table->Fields = std::move(fields);
  // A new file needs no backup copy of itself, and its header is written again at Close.
  table->Modified = true;
  table->BackupTaken = true;
  return table;
}

namespace {
// The disk is told to start writing every few megabytes: told every megabyte, the write-out's
// calls and queueing slowed the copy more than they saved at the sync.
constexpr int64_t kWriteOutBytes = 8 << 20;
}  // namespace

bool TableFile::CopyLiveRecords(TableFile& dest) {
  // Whole records, flag and padding included, in blocks of about kPackBlockBytes: runs of live
  // records are copied with one move each, a block without a deleted record as it was read.
  const size_t length = Header.RecordLength;
  const int32_t perBlock = static_cast<int32_t>(std::max<size_t>(1, kPackBlockBytes / length));
  std::vector<char> in, out;
  try {
    in.resize(size_t(perBlock) * length);
    out.resize(size_t(perBlock) * length);
  } catch (const std::bad_alloc&) {
    GetEngineHost().OutOfMemoryMessage();
    return false;
  }
  const int32_t count = Header.NumRecords;
  int64_t written = 0;  // records in dest
  int64_t startedTo = 0;  // bytes of dest the disk was told to write
  for (int32_t first = 1; first <= count;) {
    const int32_t n = std::min(perBlock, count - first + 1);
    const size_t bytes = size_t(n) * length;
    if (!ReadAt(RecordPosition(first), in.data(), bytes)) return false;
    const char* block = out.data();
    size_t kept = 0;
    for (size_t at = 0; at < bytes;) {
      if (in[at] == kDeletedFlag) {
        at += length;
        continue;
      }
      size_t end = at + length;
      while (end < bytes && in[end] != kDeletedFlag) end += length;
      if (at == 0 && end == bytes) {
        // Nothing deleted: the block itself is written.
        block = in.data();
        kept = bytes;
        break;
      }
      std::memcpy(out.data() + kept, in.data() + at, end - at);
      kept += end - at;
      at = end;
    }
    if (kept > 0 &&
        !dest.WriteAt(int64_t{Header.HeaderLength} + written * int64_t(length), block, kept))
      return false;
    written += int64_t(kept / length);
    first += n;
    // The disk writes while the next blocks are copied: the sync before the rename then waits
    // for little more than the last of them.
    const int64_t end = int64_t{Header.HeaderLength} + written * int64_t(length);
    if (end - startedTo >= kWriteOutBytes) {
      dest.DataFile.StartWriteOut(end);
      startedTo = end;
    }
  }
  const char marker = kEndMarker;
  if (!dest.WriteAt(int64_t{Header.HeaderLength} + written * int64_t(length), &marker, 1))
    return false;
  dest.Header.NumRecords = static_cast<int32_t>(written);
  return true;
}

bool TableFile::Pack() {
  EngineHost& host = GetEngineHost();
  if (ReadOnly) return false;
  // Records another program appended meanwhile would be lost with the old file.
  if (!CheckOutside(SeenAt::Change)) return false;
  // The packed file is made beside the table (without a name until it replaces the table), so
  // that it takes the table's place by a rename on the same file system.
  const std::string directory = dos::SplitPath(DataFileName).dir;
  RemoveLeftovers(directory + "~" + kTempFilePrefix + "????.TMP");
  dos::RemoveReplaceLeftovers(DataFileName);
  dos::FileReplacement replacement;
  for (;;) {
    const dos::IoCode code = replacement.Begin(DataFileName);
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, directory) != EngineHost::IoRetry) return false;
  }
  std::unique_ptr<TableFile> packed(new (std::nothrow) TableFile);
  if (!packed) {
    host.OutOfMemoryMessage();
    return false;
  }
  packed->DataFileName = replacement.File().Name();
  packed->DataFile = std::move(replacement.File());
  packed->Header = Header;
  packed->Header.NumRecords = 0;
  packed->Modified = true;
  packed->BackupTaken = true;

  const int cursor = host.BeginWaitCursor();
  // The packed file is this table with fewer records: the header as it is, every byte up to
  // the header length (descriptors, terminator and whatever other programs keep behind it),
  // and each live record whole.
  std::vector<uint8_t> head(TableHeader::kSize);
  packed->Header.Encode(head.data());
  head.insert(head.end(), HeaderArea.begin(), HeaderArea.end());
  const bool ok = packed->WriteAt(0, head.data(), head.size()) && CopyLiveRecords(*packed) &&
                  ReplaceByPacked(*packed, replacement);
  // A failed pack's file goes with the replacement.
  if (!ok) packed->Modified = false;
  host.EndWaitCursor(cursor);
  return ok;
}

bool TableFile::ReplaceByPacked(TableFile& packed, dos::FileReplacement& replacement) {
  EngineHost& host = GetEngineHost();
  if (!packed.WriteHeader()) return false;
  // The replacement syncs the packed file before it takes the table's name.
  replacement.File() = std::move(packed.DataFile);
  for (;;) {
    const dos::IoCode code = replacement.Commit();
    if (code == dos::kOk) break;
    if (host.ReportIOError(code, DataFileName) != EngineHost::IoRetry) return false;
  }
  // The old file is gone from the directory; its handle only has to be let go. Its lock is held
  // until the packed file, opened under the table's name, takes one of its own.
  static_cast<void>(DataFile.Close());  // unused: nothing is written through it
  CurrentRecord = 0;
  ForgetReadWindow();
  Header = packed.Header;
  if (!OpenDataFile(DataFileName)) return true;  // packed, but the table has no file now
  uint8_t raw[TableHeader::kSize];
  if (ReadAt(0, raw, sizeof raw)) Header = TableHeader::Decode(raw);
  Seen.Count = Header.NumRecords;
  NoteFileState();
  return true;
}

bool TableFile::SaveAs(const std::string& newName) {
  // A table opened for viewing has nothing to write; its copy is the user's to change.
  if (!ReadOnly && !WriteHeader()) return false;
  for (;;) {
    if (DataFile.IsOpen() && !CloseDataFile()) {
      if (!DataFile.IsOpen()) OpenDataFile(DataFileName);
      return false;
    }
    if (CopyFileChecked(DataFileName, newName)) break;
    const dos::IoCode code =
        DataFile.Open(DataFileName, ReadOnly ? dos::OpenMode::Read : dos::OpenMode::ReadWrite);
    if (code == dos::kOk) return false;  // goes on with the old file
    if (GetEngineHost().ReportIOError(code, DataFileName) != EngineHost::IoRetry) return false;
  }
  CopyMemoFile(*Fields, DataFileName, newName);
  // The copy is read in the code page the table declares, as this one is.
  if (dos::FileExists(CpgFileName(DataFileName)))
    CopyFileChecked(CpgFileName(DataFileName), CpgFileName(newName));
  std::optional<std::string> expanded = dos::FExpand(newName);
  DataFileName = expanded ? *expanded : newName;
  ForgetReadWindow();
  // Given up: the table has no file; every later access ends in the retry question.
  OpenDataFile(DataFileName);
  NoteFileState();
  Modified = false;
  BackupTaken = false;
  return true;
}

}  // namespace quillet
