#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/DosFile.h"
#include "platform/dos/FileLock.h"
#include "platform/system/CodePage.h"
#include "quillet/engine/FieldDescriptor.h"
#include "quillet/engine/FieldList.h"
#include "quillet/engine/TableCodePage.h"
#include "quillet/engine/TableHeader.h"

namespace dos {
class FileReplacement;
}

namespace quillet {

/// The text of `field` in `data`, a record's bytes behind its deletion flag, with the
/// character fields in `page`: C fields without trailing blanks in ANSI (text without a byte
/// from 0x80 on is not converted), every other type byte for byte. The room of `text` is used
/// again.
void StoredFieldText(sys::TextPage page, const FieldDescriptor& field, const char* data,
                     std::string& text);
/// As StoredFieldText, into `room` of kMaxFieldText bytes at least; answers the text's length.
size_t StoredFieldText(sys::TextPage page, const FieldDescriptor& field, const char* data,
                       char* room);
/// The longest text of a field: its length is one byte.
constexpr size_t kMaxFieldText = 255;
/// How many of the `length` bytes are left without the trailing blanks.
size_t WithoutTrailingBlanks(const char* bytes, size_t length);

// One open dBase III+ table: the open file, the header as read, the field descriptors, a
// one-record cache and a bounded window of the records read with it. Nothing but the header
// and the descriptors is read at opening; a record outside the window is read from the file
// with the records behind it, and every change is written at once. Failures are reported through the engine host (EngineHost.h) and answered with false.
// Text values are ANSI (Windows-1252) std::string of at most 255 bytes; C fields and field
// names are stored in the table's code page (850 unless the table declares another) and
// converted at this boundary.
class TableFile {
 public:
  /// Opens and checks an existing table, for reading and writing, or for viewing only when the
  /// user may not write it or another program holds its lock (the user is told so); nullptr
  /// after the user has been told why not. A table opened for writing is locked (FileLock.h)
  /// until it is closed.
  static std::unique_ptr<TableFile> Open(const std::string& name);
  /// Creates a new empty table with `fields` (names, types, lengths, decimals; offsets are
  /// computed). On success the table takes the list over and `fields` is cleared; on failure
  /// the caller keeps it and a partly written file may remain.
  static std::unique_ptr<TableFile> Create(const std::string& name,
                                           std::unique_ptr<FieldList>& fields);

  /// Close.
  virtual ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  /// Writes the header when the table was changed, then closes the file (a close error is
  /// ignored). Called by the destructor; later calls do nothing.
  void Close();

  // Reading.
  /// Brings record recNo (1 ... RecordCount()) into the cache, with its deletion flag; the
  /// current record again costs nothing (the file is not consulted). A record in the read
  /// window is taken from there; any other is read with the records behind it, up to
  /// kReadWindowBytes, which become the window.
  bool ReadRecord(int32_t recNo);
  /// Forgets the read window, so that every record but the current one is read from the file
  /// again: the browse window calls it before each repaint, which thus shows the file as it is.
  void ForgetReadWindow() { WindowCount = 0; }
  /// Text of field `index` (0-based) of the current record: C fields without trailing blanks
  /// in ANSI, every other type byte for byte. False (field = nullptr) outside the list. The
  /// room of `text` is used again.
  bool GetField(int16_t index, const FieldDescriptor*& field, std::string& text) const;
  bool GetField(int16_t index, std::string& text) const;
  /// As GetField, into the caller's `room` of kMaxFieldText bytes at least, without a string:
  /// `length` receives the text's length. For scans of every field.
  bool GetField(int16_t index, char* room, size_t& length) const;
  /// As GetField, the field found by its exact name; false leaves `text` alone.
  bool GetFieldByName(const std::string& name, const FieldDescriptor*& field,
                      std::string& text) const;
  int32_t RecordCount() const { return Header.NumRecords; }
  /// Deletion flag of the current record, as read with it (and kept by every change of the
  /// flag): 1 marked, 0 not, -1 no current record.
  int16_t IsDeleted() const;

  /// For scans over many records (RecordBlocks.h): reads up to `count` whole records, flag
  /// first, from record `first` on into `into` without asking anything; `read` receives the
  /// number of records read whole, also when the read failed part way.
  dos::IoCode ReadWholeRecords(int32_t first, int32_t count, char* into, int32_t& read);
  /// The retry question for a failed read of this table; true when the user wants it again.
  bool AskReadAgain(dos::IoCode code);

  // Writing (to the current record; read it first). Each change captures its record and its
  // bytes before anything can ask the user (the backup, a retry question), so a repaint in such
  // a question cannot turn it to another record. Before each write the file's header count,
  // size and identity are compared with what the table last saw; when another program changed
  // them, nothing is written, the user is told, and the table follows the file.
  /// Stores `text` (cut or filled with blanks to the field's length) as the field's value;
  /// writes nothing when the stored bytes are the same.
  bool PutField(const FieldDescriptor& field, const std::string& text);
  bool WriteDeletionFlag(char flag);
  bool MarkDeleted() { return WriteDeletionFlag(kDeletedFlag); }
  bool UnmarkDeleted() { return WriteDeletionFlag(kLiveFlag); }
  /// Appends a record of blanks, which becomes the current record.
  bool AppendBlank();
  /// Writes RecordBuffer, as it is when called, as a new last record (the second half of
  /// AppendBlank).
  bool AppendRecord();
  /// Stamps today's date and writes the 32 header bytes (with the in-memory record count, never
  /// a smaller one than the file's header holds).
  bool WriteHeader();
  /// Called before every write to the file: the first time for this file, makes the backup
  /// copy when the option is on. The browser calls it before it reads the record of a change,
  /// so that the backup's messages come first; nothing for a table open for viewing.
  void PrepareChange();
  /// Marks the table changed (its header is written at Close).
  void MarkModified();

  // Whole-table operations.
  /// Pack reads the table and writes the packed file in blocks of whole records of about this
  /// many bytes (at least one record each).
  static constexpr size_t kPackBlockBytes = 1024 * 1024;
  /// The read window holds whole records of about this many bytes (at least one).
  static constexpr size_t kReadWindowBytes = 64 * 1024;
  /// Records of this table in a block of about `bytes` (at least one).
  int32_t RecordsPerBlock(size_t bytes) const;
  /// Removes the records marked deleted from the file. The packed file keeps the header as it
  /// is (every byte up to the header length) and each live record whole; only the record count
  /// and the date change. The table stays open on the packed file with an empty cache;
  /// Modified is left as it was. False when nothing was replaced.
  bool Pack();
  /// Writes the header, copies the file to newName and goes on with the copy (Modified false).
  /// False: the table goes on with its old file.
  bool SaveAs(const std::string& newName);

  // For the browser.
  /// Full path of the table file: its identity in the user interface.
  const std::string& FileName() const { return DataFileName; }
  /// The host file the table has open, whatever its name leads to now.
  dos::FileId Identity() const { return DataFile.Identity(); }
  int16_t FieldCount() const { return static_cast<int16_t>(Fields->Count()); }
  /// Descriptor by 0-based index, nullptr outside.
  const FieldDescriptor* Field(int16_t index) const { return Fields->Find(index); }
  const FieldList& GetFields() const { return *Fields; }
  const TableHeader& GetHeader() const { return Header; }
  int32_t GetCurrentRecord() const { return CurrentRecord; }
  bool IsModified() const { return Modified; }
  /// Opened for viewing only: the user may read the file but not write it. Every writing
  /// operation then answers false without writing (and without asking).
  bool IsReadOnly() const { return ReadOnly; }
  /// The code page of the character fields and field names: as the table declares it (a .cpg
  /// file beside it, else the header's language-driver byte), else guessed from records at its
  /// start, middle and end (TableCodePage.h). Before the first byte from 0x80 is written into
  /// a character field of a table that declares none, the page is declared, so that it never
  /// changes.
  sys::TextPage TextPage() const { return Page; }
  /// How TextPage() was decided.
  PageSource TextPageSource() const { return PageFrom; }
  /// Opened for viewing only because another program holds the table's lock.
  bool IsLockedElsewhere() const { return LockedElsewhere; }
  /// How many times the table followed a change another program made to its file (the count
  /// and the cache were read again): a window compares it to repaint and place its cursor.
  uint32_t OutsideChangeCount() const { return OutsideChanges; }
  /// False only after Close, or when Save As could not reopen a file.
  bool IsOpen() const { return DataFile.IsOpen(); }

  static constexpr char kDeletedFlag = '*';
  static constexpr char kLiveFlag = ' ';

 private:
  TableFile() = default;

  bool ReadDescriptors();
  bool CheckStructure() const;
  sys::TextPage UndeclaredTextPage();
  void ConvertFieldNames();
  bool CheckRecordsPresent();
  bool AllocateRecordBuffer();
  int64_t RecordPosition(int32_t recNo) const;
  bool ReadAt(int64_t position, void* buffer, size_t count);
  bool WriteAt(int64_t position, const void* buffer, size_t count);
  bool FillWindow(int32_t recNo);
  // A change written to record recNo, `at` bytes into the whole record, reaches the window.
  void KeepWindow(int32_t recNo, size_t at, const char* bytes, size_t count);
  bool CloseDataFile();
  bool OpenDataFile(const std::string& name);
  bool CopyLiveRecords(TableFile& dest);
  bool SyncDataFile();
  bool ReplaceByPacked(TableFile& packed, dos::FileReplacement& replacement);
  // Where another program's change was seen: what the user is told differs.
  enum class SeenAt { Change, Read, Close };
  // The file's header count, size and identity as this table last read or wrote them.
  void NoteFileState();
  bool ChangedOutside();
  // True when the file is as last seen; else the table follows it, the user is told, false.
  bool CheckOutside(SeenAt at);
  void FollowOutsideChange(SeenAt at);
  // The backup and the outside check that come before every change.
  bool BeginChange();
  // Writes the page in use where other programs read it, before its first byte from 0x80.
  bool DeclarePage();
  bool AppendImage(std::vector<char> image);
  void NotDBaseMessage() const;

  std::unique_ptr<FieldList> Fields;
  dos::DosFile DataFile;
  std::string DataFileName;
  int32_t CurrentRecord = 0;
  std::vector<char> RecordBuffer;  // RecordLength + 1 bytes
  char CurrentFlag = kLiveFlag;
  // Whole records (flag first) WindowFirst ... WindowFirst + WindowCount - 1 as last read.
  std::vector<char> Window;
  int32_t WindowFirst = 0;
  int32_t WindowCount = 0;
  TableHeader Header;
  // The bytes behind the 32 header bytes up to the header length, as read: the descriptors,
  // the terminator and whatever other programs keep there.
  std::vector<uint8_t> HeaderArea;
  bool Modified = false;
  sys::TextPage Page = sys::TextPage::Cp850;
  // Opened for reading only: the user may not write the file.
  bool ReadOnly = false;
  // The backup of this file was made (or tried, or is not needed).
  bool BackupTaken = false;
  PageSource PageFrom = PageSource::Guessed;
  // The UTF-8 declaration was tried (a .cpg cannot always be written); not tried again.
  bool DeclareTried = false;
  dos::FileLock Lock;
  bool LockedElsewhere = false;
  // Opened from a file other programs may change: checked before each write.
  bool Watched = false;
  struct FileState {
    int32_t Count = 0;
    int64_t Size = 0;
    dos::FileId Id;
  };
  FileState Seen;
  uint32_t OutsideChanges = 0;
};

}  // namespace quillet
