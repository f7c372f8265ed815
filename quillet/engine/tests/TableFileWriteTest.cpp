/*
 * Checks what reaches the disk when a TableFile stores fields, sets deletion flags, appends
 * records, writes its header and makes its backup. The main fixture writes a known image to t.dbf
 * and opens it; tests then change it through the table and compare raw file bytes with that image.
 * A disk error is staged in two halves: a fault on the file, and the host's answer to the retry
 * question it raises. A change that fails must leave file, record count and cached record as they
 * were. Resetting the table closes it, which shows what closing alone writes.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosError.h"
#include "platform/dos/FaultInjection.h"
#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/EngineTestSupport.h"

namespace quillet::testing {
namespace {

using dos::testing::FaultOp;
using dos::testing::InjectFault;

// The table is open but has no current record, so a test must call ReadRecord or AppendBlank
// before a field or flag can be changed.
class TableFileWriteTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A record takes 19 bytes: the flag, NAME at offset 0 with 10 and BETRAG at offset 10 with 8.
    // Record 2 is flagged as deleted.
    image = TableImage()
                .Date(99, 1, 2)
                .Field("NAME", 'C', 10)
                .Field("BETRAG", 'N', 8, 2)
                .Record({"Meier", "   12.50"})
                .Record({"Schulz", "    3.00"}, true);
    original = image.Bytes();
    WriteFile("t.dbf", original);
    table = TableFile::Open(Dos("T.DBF"));
    ASSERT_NE(table, nullptr);
  }

  // Reads the file, not the table's cache. RecordAt gives the flag byte and the + 1 steps over it,
  // so FieldBytes(2, 10, 8) is BETRAG of record 2.
  std::string FieldBytes(int k, size_t offset, size_t length) {
    return ReadFile("t.dbf").substr(image.RecordAt(k) + 1 + offset, length);
  }

  TableImage image;
  std::string original;
  std::unique_ptr<TableFile> table;
};

TEST_F(TableFileWriteTest, UnchangedTextWritesNothingAndMakesNoBackup) {
  ASSERT_TRUE(table->ReadRecord(1));
  // The file holds the name padded to ten characters; the missing blanks must not pass for a
  // change.
  EXPECT_TRUE(table->PutField(*table->Field(0), "Meier"));
  EXPECT_TRUE(table->PutField(*table->Field(1), "   12.50"));
  EXPECT_FALSE(table->IsModified());
  EXPECT_EQ(host.profileReads, 0);
  table.reset();
  EXPECT_EQ(ReadFile("t.dbf"), original);  // the header date too
  EXPECT_FALSE(HostExists("t.~db"));
}

TEST_F(TableFileWriteTest, ACharacterFieldIsStoredInOem) {
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->PutField(*table->Field(0), "\xC4rger"));  // ANSI Ä
  EXPECT_EQ(FieldBytes(2, 0, 10), "\x8Erger     ");
  std::string text;
  ASSERT_TRUE(table->GetField(0, text));
  EXPECT_EQ(text, "\xC4rger");
}

// Old and new text have to be compared in the same character set: raw bytes would match, 0xE1
// against 0xE1, and the write would be skipped.
TEST_F(TableFileWriteTest, AnAnsiTextEqualToTheStoredOemBytesIsStillAChange) {
  // OEM 0xE1 is ß; the ANSI text "á" is the byte 0xE1 as well.
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->PutField(*table->Field(0), "\xDF"));
  ASSERT_EQ(FieldBytes(1, 0, 1), "\xE1");
  ASSERT_TRUE(table->PutField(*table->Field(0), "\xE1"));
  EXPECT_EQ(FieldBytes(1, 0, 1), "\xA0");  // OEM á
}

// One text for a field of record 1, with the exact bytes, as many as the field is long, that must
// end up in the file.
struct FitCase {
  const char* name;
  int field;
  std::string text;
  std::string stored;
};

class TableFileFitTest : public TableFileWriteTest,
                         public ::testing::WithParamInterface<FitCase> {};

// "Hindenburgdamm" has 14 characters and keeps the first 10. "7.5" gets five blanks behind it,
// since PutField does not align numbers to the right.
TEST_P(TableFileFitTest, TextIsCutOrFilledWithBlanksOnTheRight) {
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->PutField(*table->Field(int16_t(GetParam().field)), GetParam().text));
  const FieldDescriptor* field = table->Field(int16_t(GetParam().field));
  EXPECT_EQ(FieldBytes(1, field->Offset, field->Length), GetParam().stored);
  // The neighbours are untouched.
  EXPECT_EQ(ReadFile("t.dbf").substr(image.RecordAt(1), 1), " ");
  EXPECT_EQ(ReadFile("t.dbf").substr(image.RecordAt(2)), original.substr(image.RecordAt(2)));
}

INSTANTIATE_TEST_SUITE_P(Fit, TableFileFitTest,
                         ::testing::Values(FitCase{"Longer", 0, "Hindenburgdamm", "Hindenburg"},
                                           FitCase{"Shorter", 0, "Au", "Au        "},
                                           FitCase{"Empty", 0, "", "          "},
                                           FitCase{"NumberLeftAligned", 1, "7.5", "7.5     "},
                                           FitCase{"NumberEmpty", 1, "", "        "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFileWriteTest, NothingIsStoredWithoutACurrentRecord) {
  EXPECT_FALSE(table->PutField(*table->Field(0), "X"));
  EXPECT_FALSE(table->MarkDeleted());
  table.reset();
  EXPECT_EQ(ReadFile("t.dbf"), original);
}

TEST_F(TableFileWriteTest, ADescriptorOfAnotherTableCannotReachPastTheRecord) {
  ASSERT_TRUE(table->ReadRecord(1));
  // The 200 goes far beyond the 18 data bytes of a record, so PutField must check the descriptor's
  // bounds before it stores anything.
  FieldDescriptor foreign{"X", 'C', 200, 0, 10};
  EXPECT_FALSE(table->PutField(foreign, "X"));
  table.reset();
  EXPECT_EQ(ReadFile("t.dbf"), original);
}

TEST_F(TableFileWriteTest, DiskFullKeepsTheOldValueInFileAndCache) {
  ASSERT_TRUE(table->ReadRecord(1));
  // The fault is used up by one write to t.dbf, which is why the second attempt below succeeds.
  InjectFault(FaultOp::Write, "t.dbf", dos::kWriteError);
  host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->PutField(*table->Field(0), "Neumann"));
  EXPECT_FALSE(table->IsModified());
  EXPECT_EQ(FieldBytes(1, 0, 10), "Meier     ");
  std::string text;
  // The cache must be put back as well. If it still held "Neumann", the repeat below would count
  // as unchanged and return true without writing.
  ASSERT_TRUE(table->GetField(0, text));
  EXPECT_EQ(text, "Meier");
  // Trying the same text again is a change, and this time it is written.
  EXPECT_TRUE(table->PutField(*table->Field(0), "Neumann"));
  EXPECT_EQ(FieldBytes(1, 0, 10), "Neumann   ");
}

// Part of the bytes are in the file when the write fails, so giving up means restoring what was
// overwritten and, for a new record, the old file length.
TEST_F(TableFileWriteTest, AWriteThatFailsHalfwayLeavesTheFileAsItWas) {
  // A field and a new record.
  struct Case {
    const char* name;
    int skip;
    std::function<bool(TableFile&)> change;
  };
  const Case cases[] = {
      {"field", 0, [](TableFile& t) { return t.ReadRecord(1) && t.PutField(*t.Field(0), "Neumann"); }},
      {"record", 0, [](TableFile& t) { return t.AppendBlank(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table.reset();
    WriteFile("t.dbf", original);
    table = TableFile::Open(Dos("T.DBF"));
    ASSERT_NE(table, nullptr);
    dos::testing::InjectPartialWrite("t.dbf", dos::kWriteError, c.skip);
    host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoAbort);
    EXPECT_FALSE(c.change(*table));
    EXPECT_EQ(table->RecordCount(), 2);
    // Checked before and after the close: first that the bytes were put back, then that the failed
    // change does not bring on a header write.
    EXPECT_EQ(ReadFile("t.dbf"), original);
    table.reset();
    EXPECT_EQ(ReadFile("t.dbf"), original);
  }
}

// The fault hits the first attempt only, so the repeat goes through and PutField reports success.
// That record 2 is deleted does not bar the change.
TEST_F(TableFileWriteTest, RetryWritesTheFieldAgain) {
  ASSERT_TRUE(table->ReadRecord(2));
  InjectFault(FaultOp::Write, "t.dbf", dos::kWriteError);
  host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoRetry);
  EXPECT_TRUE(table->PutField(*table->Field(1), "   99.99"));
  EXPECT_EQ(FieldBytes(2, 10, 8), "   99.99");
}

TEST_F(TableFileWriteTest, DeletionFlags) {
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->MarkDeleted());
  EXPECT_EQ(table->IsDeleted(), 1);
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->UnmarkDeleted());
  EXPECT_EQ(table->IsDeleted(), 0);
  const std::string bytes = ReadFile("t.dbf");
  EXPECT_EQ(bytes[image.RecordAt(1)], '*');
  EXPECT_EQ(bytes[image.RecordAt(2)], ' ');
}

TEST_F(TableFileWriteTest, AFailedFlagWriteMarksNothing) {
  ASSERT_TRUE(table->ReadRecord(1));
  InjectFault(FaultOp::Write, "t.dbf", dos::kWriteProtected);
  // Skipping makes the call fail just as aborting does.
  host.ExpectRetry(dos::kWriteProtected, Dos("T.DBF"), EngineHost::IoSkip);
  EXPECT_FALSE(table->MarkDeleted());
  EXPECT_FALSE(table->IsModified());
  EXPECT_EQ(table->IsDeleted(), 0);
}

TEST_F(TableFileWriteTest, AppendWritesBlanksOverTheEndMarker) {
  ASSERT_TRUE(table->AppendBlank());
  EXPECT_EQ(table->RecordCount(), 3);
  EXPECT_EQ(table->GetCurrentRecord(), 3);
  // Preset so that a string left untouched cannot pass. Unlike a character field, the numeric one
  // comes back with its blanks.
  std::string text = "x";
  ASSERT_TRUE(table->GetField(1, text));
  EXPECT_EQ(text, std::string(8, ' '));
  const std::string bytes = ReadFile("t.dbf");
  // The 19 blanks are the flag and 18 data bytes. They start where the end marker stood, and a new
  // marker follows them.
  EXPECT_EQ(bytes.substr(image.RecordAt(3)), std::string(19, ' ') + "\x1A");
  // The header in the file counts the new record at once.
  EXPECT_EQ(Le32(bytes, 4), 3u);
  ASSERT_TRUE(table->PutField(*table->Field(0), "Neu"));
  EXPECT_EQ(FieldBytes(3, 0, 10), "Neu       ");
}

TEST_F(TableFileWriteTest, AppendToAnEmptyTable) {
  const std::string empty = TableImage().Field("NAME", 'C', 4).Bytes();
  WriteFile("leer.dbf", empty);
  std::unique_ptr<TableFile> t = TableFile::Open(Dos("LEER.DBF"));
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->AppendBlank());
  EXPECT_EQ(t->RecordCount(), 1);
  EXPECT_EQ(t->GetCurrentRecord(), 1);
  // At HeaderLength (65): flag and four blanks, then the end marker.
  EXPECT_EQ(ReadFile("leer.dbf").substr(65), "     \x1A");
}

// Record 1 must stay current with its text in the cache, so a blank record may take its place only
// if the write succeeds.
TEST_F(TableFileWriteTest, AFailedAppendChangesNothing) {
  ASSERT_TRUE(table->ReadRecord(1));
  InjectFault(FaultOp::Write, "t.dbf", dos::kWriteError);
  host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->AppendBlank());
  EXPECT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->GetCurrentRecord(), 1);
  EXPECT_FALSE(table->IsModified());
  std::string text;
  ASSERT_TRUE(table->GetField(0, text));
  EXPECT_EQ(text, "Meier");
  table.reset();
  EXPECT_EQ(ReadFile("t.dbf"), original);
}

TEST_F(TableFileWriteTest, AnAppendCutShortByAFullDiskLeavesTheOldFile) {
  host.backups = 0;
  // A real write that stops part way: the file may grow by seven bytes only, as on a disk that
  // fills up.
  struct rlimit limit {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const struct rlimit saved = limit;
  // A new record adds 19 bytes, so the write stops inside it. The limit stays in force for the
  // retry, and both attempts fail.
  limit.rlim_cur = original.size() + 7;
  // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails with
  // an error instead.
  void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoRetry);
  host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoAbort);
  const bool appended = table->AppendBlank();
  // The limit applies to the whole process, so it is lifted before the checks and the close.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, handler);
  EXPECT_FALSE(appended);
  EXPECT_EQ(table->RecordCount(), 2);
  table.reset();
  EXPECT_EQ(ReadFile("t.dbf"), original);
}

TEST_F(TableFileWriteTest, CloseWritesCountAndDateOnlyWhenChanged) {
  ASSERT_TRUE(table->AppendBlank());
  ASSERT_TRUE(table->AppendBlank());
  const dos::DateTime today = dos::Now();
  table.reset();
  const std::string bytes = ReadFile("t.dbf");
  EXPECT_EQ(Le32(bytes, 4), 4u);
  // The year byte counts from 1900: 99 is 1999, 124 is 2024.
  EXPECT_EQ(uint8_t(bytes[1]), today.year - 1900);
  EXPECT_EQ(uint8_t(bytes[2]), today.month);
  EXPECT_EQ(uint8_t(bytes[3]), today.day);
  // Everything else of the header as read.
  EXPECT_EQ(bytes.substr(8, 24), original.substr(8, 24));
  EXPECT_EQ(bytes[0], original[0]);
}

TEST_F(TableFileWriteTest, ClosingAViewedTableLeavesItsHeader) {
  ASSERT_TRUE(table->ReadRecord(2));
  EXPECT_EQ(table->IsDeleted(), 1);
  table.reset();
  EXPECT_EQ(ReadFile("t.dbf"), original);
}

TEST_F(TableFileWriteTest, TheFirstChangeMakesOneBackupOfTheTableAsItWas) {
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->PutField(*table->Field(0), "Erste"));
  EXPECT_TRUE(table->IsModified());
  ASSERT_TRUE(table->PutField(*table->Field(0), "Zweite"));
  ASSERT_TRUE(table->MarkDeleted());
  // Three changes but one look at the option: the backup is decided at the first change.
  EXPECT_EQ(host.profileReads, 1);
  EXPECT_EQ(ReadFile("t.~db"), original);
}

// The backup is made before the first write and stays when that write fails. The table is then
// unmodified again, so IsModified cannot tell whether a backup was made. The file is unchanged
// too, so only the count of profile reads would show a second backup.
TEST_F(TableFileWriteTest, AFirstWriteThatFailsLeavesTheBackupAsTheOriginal) {
  ASSERT_TRUE(table->ReadRecord(1));
  InjectFault(FaultOp::Write, "t.dbf", dos::kWriteError);
  host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->PutField(*table->Field(0), "Erste"));
  EXPECT_EQ(ReadFile("t.~db"), original);
  // The next change is written without a second backup over the first.
  ASSERT_TRUE(table->PutField(*table->Field(0), "Zweite"));
  EXPECT_EQ(host.profileReads, 1);
  EXPECT_EQ(ReadFile("t.~db"), original);
}

struct BackupCaseCase {
  const char* name;
  const char* table;   // on the host
  const char* opened;  // as the user names it
  const char* backup;  // on the host
};

// Built on EngineTest directly, because the t.dbf of the other fixture would appear in the exact
// directory listing.
class BackupCaseTest : public EngineTest, public ::testing::WithParamInterface<BackupCaseCase> {};

// The extension becomes "~" and the first two letters of the table's own, case kept: Dbf gives
// ~Db. The name the user typed has no influence.
TEST_P(BackupCaseTest, TheBackupTakesTheCaseOfTheTablesHostName) {
  const std::string bytes = TableImage().Field("NAME", 'C', 4).Record({"a"}).Bytes();
  WriteFile(GetParam().table, bytes);
  std::unique_ptr<TableFile> t = TableFile::Open(GetParam().opened);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->ReadRecord(1));
  ASSERT_TRUE(t->MarkDeleted());
  EXPECT_EQ(Entries(), (std::vector<std::string>{GetParam().table, GetParam().backup}));
  EXPECT_EQ(ReadFile(GetParam().backup), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BackupCaseTest,
    ::testing::Values(BackupCaseCase{"Upper", "KUNDEN.DBF", "C:\\kunden.dbf", "KUNDEN.~DB"},
                      BackupCaseCase{"Lower", "kunden.dbf", "C:\\KUNDEN.DBF", "kunden.~db"},
                      BackupCaseCase{"Mixed", "Kunden.Dbf", "C:\\KUNDEN.DBF", "Kunden.~Db"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFileWriteTest, NoBackupWhenTheOptionIsOff) {
  host.backups = 0;
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->MarkDeleted());
  EXPECT_TRUE(table->IsModified());
  EXPECT_FALSE(HostExists("t.~db"));
}

TEST_F(TableFileWriteTest, AnOlderBackupIsOverwritten) {
  WriteFile("t.~db", "alt");
  host.backups = 7;  // any value but 0
  ASSERT_TRUE(table->AppendBlank());
  EXPECT_EQ(ReadFile("t.~db"), original);
}

TEST_F(TableFileWriteTest, AFailedBackupDoesNotStopTheChange) {
  InjectFault(FaultOp::Create, "t.~db", dos::kAccessDenied);
  // Giving up here abandons the backup alone; the write to the table still goes ahead.
  host.ExpectRetry(dos::kAccessDenied, Dos("t.~db"), EngineHost::IoAbort);
  ASSERT_TRUE(table->ReadRecord(1));
  EXPECT_TRUE(table->PutField(*table->Field(0), "Trotzdem"));
  EXPECT_EQ(FieldBytes(1, 0, 10), "Trotzdem  ");
  // No second attempt.
  EXPECT_TRUE(table->MarkDeleted());
}

TEST_F(TableFileWriteTest, AFailedHeaderWriteKeepsTheOldHeader) {
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->MarkDeleted());
  InjectFault(FaultOp::Write, "t.dbf", dos::kWriteError);
  host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->WriteHeader());
  // Only the first 32 bytes are compared, since the deletion flag of record 1 is already in the
  // file.
  EXPECT_EQ(ReadFile("t.dbf").substr(0, 32), original.substr(0, 32));
}

}  // namespace
}  // namespace quillet::testing
