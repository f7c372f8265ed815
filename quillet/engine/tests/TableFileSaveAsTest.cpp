/*
 * Checks SaveAs, which copies a table to a new name and goes on with the copy, and Create, which
 * starts an empty table from a field list. SaveAs writes the header of the old file first, then
 * copies it, along with the memo file if the table has memo fields. Injected faults stop it in the
 * header write, in the copy and in reopening the old file, and the host's scripted answers decide
 * between giving up and trying again.
 */
#include <gtest/gtest.h>

#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosError.h"
#include "platform/dos/FaultInjection.h"
#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/EngineTestSupport.h"

namespace quillet::testing {
namespace {

using dos::testing::FaultOp;
using dos::testing::InjectFault;

class TableFileSaveAsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    image = TableImage().Date(99, 1, 2).Field("NAME", 'C', 10).Record({"Eins"}).Record({"Zwei"});
    original = image.Bytes();
    WriteFile("t.dbf", original);
    table = TableFile::Open(Dos("T.DBF"));
    ASSERT_NE(table, nullptr);
  }

  TableImage image;
  std::string original;
  std::unique_ptr<TableFile> table;
};

TEST_F(TableFileSaveAsTest, GoesOnWithTheCopyAndBacksItUpAtItsFirstChange) {
  ASSERT_TRUE(table->ReadRecord(1));
  // This first change backs up the old file. The copy needs a backup of its own later, so SaveAs
  // has to leave the table unmodified.
  ASSERT_TRUE(table->PutField(*table->Field(0), "Alt"));
  ASSERT_TRUE(HostExists("t.~db"));
  ASSERT_TRUE(table->SaveAs(Dos("NEU.DBF")));
  EXPECT_EQ(table->FileName(), Dos("NEU.DBF"));
  EXPECT_FALSE(table->IsModified());
  const std::string saved = ReadFile("t.dbf");
  EXPECT_EQ(ReadFile("neu.dbf"), saved);

  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->PutField(*table->Field(0), "Neu"));
  EXPECT_TRUE(table->IsModified());
  // The copy as it was saved, before its first change.
  EXPECT_EQ(ReadFile("neu.~db"), saved);
  // The old file keeps what was written before.
  EXPECT_EQ(ReadFile("t.dbf").substr(image.RecordAt(2), 5), " Zwei");
  EXPECT_EQ(ReadFile("t.dbf").substr(image.RecordAt(1), 5), " Alt ");
}

TEST_F(TableFileSaveAsTest, ATableWithMemoFieldsTakesItsMemoFileAlong) {
  // The text starts at byte 512, which is block 1 of 512-byte blocks, the number the memo field
  // holds.
  const std::string memo = std::string(512, '\0') + "Erster Text\x1A\x1A";
  WriteFile("m.dbf", TableImage().Version(0x83).Field("NAME", 'C', 10).Field("NOTIZ", 'M', 10)
                         .Record({"Eins", "         1"}).Bytes());
  WriteFile("m.dbt", memo);
  std::unique_ptr<TableFile> memoTable = TableFile::Open(Dos("M.DBF"));
  ASSERT_NE(memoTable, nullptr);
  ASSERT_TRUE(memoTable->SaveAs(Dos("NEU.DBF")));
  EXPECT_EQ(ReadFile("neu.dbt"), memo);
  EXPECT_EQ(ReadFile("m.dbt"), memo);
}

TEST_F(TableFileSaveAsTest, AMemoFileBesideATableWithoutMemoFieldsStays) {
  WriteFile("t.dbt", "fremd");
  ASSERT_TRUE(table->SaveAs(Dos("NEU.DBF")));
  EXPECT_FALSE(HostExists("neu.dbt"));
}

TEST_F(TableFileSaveAsTest, WritesTheHeaderOfTheOldFileEvenWhenUnchanged) {
  const dos::DateTime today = dos::Now();
  ASSERT_TRUE(table->AppendBlank());
  ASSERT_TRUE(table->SaveAs(Dos("NEU.DBF")));
  const std::string old = ReadFile("t.dbf");
  EXPECT_EQ(Le32(old, 4), 3u);
  // The year byte counts from 1900, so 2024 would be 124; the fixture wrote 99.
  EXPECT_EQ(uint8_t(old[1]), today.year - 1900);
  EXPECT_EQ(ReadFile("neu.dbf"), old);
}

TEST_F(TableFileSaveAsTest, AFailedCopyGoesOnWithTheOldFile) {
  InjectFault(FaultOp::Write, "neu.dbf", dos::kWriteError);
  host.ExpectRetry(dos::kWriteError, Dos("NEU.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->SaveAs(Dos("NEU.DBF")));
  EXPECT_EQ(table->FileName(), Dos("T.DBF"));
  EXPECT_TRUE(table->IsOpen());
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->PutField(*table->Field(0), "Weiter"));
  EXPECT_EQ(ReadFile("t.dbf").substr(image.RecordAt(2), 7), " Weiter");
}

TEST_F(TableFileSaveAsTest, AnAbandonedHeaderWriteCopiesNothing) {
  // Nothing has been changed, yet SaveAs writes the old header before it creates the copy, so
  // giving up here leaves no new file.
  InjectFault(FaultOp::Write, "t.dbf", dos::kWriteError);
  host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->SaveAs(Dos("NEU.DBF")));
  EXPECT_FALSE(HostExists("neu.dbf"));
  EXPECT_EQ(table->FileName(), Dos("T.DBF"));
}

TEST_F(TableFileSaveAsTest, ReopeningTheOldFileIsRetriedWithAnotherCopy) {
  InjectFault(FaultOp::Write, "neu.dbf", dos::kWriteError);
  // SaveAs opens t.dbf to copy it, and the write to the copy fails and is given up. The second
  // open of t.dbf, to go on with the old file, then fails too. A retry there starts the copy
  // afresh, and with both faults used up SaveAs succeeds.
  InjectFault(FaultOp::Open, "t.dbf", dos::kDriveNotReady, 1);  // the copy's open comes first
  host.ExpectRetry(dos::kWriteError, Dos("NEU.DBF"), EngineHost::IoAbort);
  host.ExpectRetry(dos::kDriveNotReady, Dos("T.DBF"), EngineHost::IoRetry);
  EXPECT_TRUE(table->SaveAs(Dos("NEU.DBF")));
  EXPECT_EQ(ReadFile("neu.dbf"), ReadFile("t.dbf"));
  EXPECT_EQ(table->FileName(), Dos("NEU.DBF"));
}

class TableFileCreateTest : public EngineTest {};

TEST_F(TableFileCreateTest, WritesHeaderDescriptorsAndBothMarkers) {
  auto fields = std::make_unique<FieldList>();
  fields->Add({"NAME", 'C', 10, 3, 0});  // decimals of a C field are not written
  fields->Add({"BETRAG", 'N', 8, 2, 0});
  fields->Add({"DATUM", 'D', 8, 0, 0});
  const dos::DateTime today = dos::Now();
  std::unique_ptr<TableFile> table = TableFile::Create(Dos("NEU.DBF"), fields);
  ASSERT_NE(table, nullptr);
  // On success the table takes the list over and the caller's pointer becomes null.
  EXPECT_EQ(fields, nullptr);
  // Offsets are sums of the widths before the field, without the deletion flag: 10, then 10 + 8 =
  // 18.
  EXPECT_EQ(table->Field(1)->Offset, 10);
  EXPECT_EQ(table->Field(2)->Offset, 18);
  EXPECT_EQ(table->RecordCount(), 0);
  EXPECT_EQ(ReadFile("neu.dbf"),
            TableImage()
                .Date(uint8_t(today.year - 1900), uint8_t(today.month), uint8_t(today.day))
                .Field("NAME", 'C', 10)
                .Field("BETRAG", 'N', 8, 2)
                .Field("DATUM", 'D', 8)
                .Bytes());
  // A new file is not backed up at its first append.
  ASSERT_TRUE(table->AppendBlank());
  EXPECT_EQ(host.profileReads, 0);
  table.reset();
  EXPECT_EQ(Le32(ReadFile("neu.dbf"), 4), 1u);
}

TEST_F(TableFileCreateTest, AFailureLeavesTheListWithTheCaller) {
  auto fields = std::make_unique<FieldList>();
  fields->Add({"NAME", 'C', 10, 0, 0});
  host.ExpectRetry(dos::kPathNotFound, "C:\\FEHLT\\NEU.DBF", EngineHost::IoAbort);
  EXPECT_EQ(TableFile::Create("C:\\FEHLT\\NEU.DBF", fields), nullptr);
  // The list is passed by reference so that only success takes it; after a failure the caller
  // still owns it and can try again.
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->Count(), 1);
}

}  // namespace
}  // namespace quillet::testing
