#include <sys/stat.h>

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

// Two fields: Create writes the header, two descriptors and the terminator pair (4 writes).
TableImage TwoFields() {
  return TableImage().Date(99, 1, 2).Field("NAME", 'C', 10).Field("BETRAG", 'N', 8, 2);
}
constexpr int kCreateWrites = 4;

class TableFilePackTest : public EngineTest {
 protected:
  void Open(const TableImage& image) {
    original = image.Bytes();
    WriteFile("t.dbf", original);
    table = TableFile::Open(Dos("T.DBF"));
    ASSERT_NE(table, nullptr);
  }
  std::string Name(int32_t k) {
    std::string text;
    EXPECT_TRUE(table->ReadRecord(k));
    EXPECT_TRUE(table->GetField(0, text));
    return text;
  }

  std::string original;
  std::unique_ptr<TableFile> table;
};

TEST_F(TableFilePackTest, RemovesTheDeletedRecordsAndEmptiesTheCache) {
  Open(TwoFields()
           .Record({"Eins", "    1.00"})
           .Record({"Zwei", "    2.00"}, true)
           .Record({"Drei", "    3.00"})
           .Record({"Vier", "    4.00"}, true));
  ASSERT_TRUE(table->ReadRecord(3));
  EXPECT_TRUE(table->Pack());
  EXPECT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->GetCurrentRecord(), 0);
  EXPECT_EQ(Name(1), "Eins");
  EXPECT_EQ(Name(2), "Drei");
  EXPECT_EQ(table->IsDeleted(), 0);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
  EXPECT_GE(host.waitCursorCalls, 1);
  const std::string bytes = ReadFile("t.dbf");
  EXPECT_EQ(Le32(bytes, 4), 2u);
  EXPECT_EQ(bytes.substr(TwoFields().RecordAt(1)),
            " Eins          1.00 Drei          3.00\x1A");
}

TEST_F(TableFilePackTest, ThePackedTableKeepsWhoMayReadIt) {
  Open(TwoFields().Record({"Eins", "    1.00"}).Record({"Zwei", "    2.00"}, true));
  ASSERT_EQ(::chmod(Host("t.dbf").c_str(), 0640), 0);
  EXPECT_TRUE(table->Pack());
  struct stat st {};
  ASSERT_EQ(::stat(Host("t.dbf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(TableFilePackTest, NothingDeletedGivesTheSameRecordsAndTodaysDate) {
  TableImage image = TwoFields().Record({"Eins", "    1.00"}).Record({"Zwei", "   -2.50"});
  Open(image);
  const dos::DateTime today = dos::Now();
  EXPECT_TRUE(table->Pack());
  const std::string bytes = ReadFile("t.dbf");
  EXPECT_EQ(bytes.substr(32), original.substr(32));
  EXPECT_EQ(uint8_t(bytes[1]), today.year % 100);
  EXPECT_EQ(uint8_t(bytes[2]), today.month);
  EXPECT_EQ(uint8_t(bytes[3]), today.day);
  EXPECT_EQ(bytes.substr(4, 28), original.substr(4, 28));
}

TEST_F(TableFilePackTest, EverythingDeletedLeavesAnEmptyTable) {
  Open(TwoFields().Record({"Eins", ""}, true).Record({"Zwei", ""}, true));
  const dos::DateTime today = dos::Now();
  EXPECT_TRUE(table->Pack());
  EXPECT_EQ(table->RecordCount(), 0);
  EXPECT_FALSE(table->ReadRecord(1));
  EXPECT_EQ(ReadFile("t.dbf"),
            TwoFields()
                .Date(uint8_t(today.year % 100), uint8_t(today.month), uint8_t(today.day))
                .Bytes());
}

TEST_F(TableFilePackTest, IsNoChange) {
  Open(TwoFields().Record({"Eins", ""}, true).Record({"Zwei", ""}));
  EXPECT_TRUE(table->Pack());
  EXPECT_FALSE(table->IsModified());
  EXPECT_EQ(host.profileReads, 0);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
  // The next change is the first one.
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->PutField(*table->Field(0), "Neu"));
  EXPECT_TRUE(table->IsModified());
  EXPECT_TRUE(HostExists("t.~db"));
}

TEST_F(TableFilePackTest, AChangedTableStaysChanged) {
  Open(TwoFields().Record({"Eins", ""}, true).Record({"Zwei", ""}));
  host.backups = 0;
  ASSERT_TRUE(table->AppendBlank());
  EXPECT_TRUE(table->Pack());
  EXPECT_TRUE(table->IsModified());
  EXPECT_EQ(table->RecordCount(), 2);
}

TEST_F(TableFilePackTest, KeepsTheVersionByteAndTheReservedBytes) {
  std::string bytes = TwoFields().Version(0x83).Record({"Eins", ""}, true).Record({"Zwei", ""}).Bytes();
  bytes[29] = 0x02;  // language driver of other tools
  WriteFile("t.dbf", bytes);
  table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->Pack());
  const std::string packed = ReadFile("t.dbf");
  EXPECT_EQ(uint8_t(packed[0]), 0x83);
  EXPECT_EQ(packed.substr(12, 20), bytes.substr(12, 20));
  EXPECT_EQ(table->GetHeader().Version, 0x83);
}

TEST_F(TableFilePackTest, OemCharactersWithoutAnsiEquivalentSurvive) {
  // CP850 0xC9 is a box-drawing corner, which Windows-1252 does not have.
  Open(TwoFields().Record({"\xC9\xCD\xBB", ""}).Record({"weg", ""}, true));
  EXPECT_TRUE(table->Pack());
  EXPECT_EQ(ReadFile("t.dbf").substr(TwoFields().RecordAt(1), 4), " \xC9\xCD\xBB");
}

TEST_F(TableFilePackTest, DiskFullDuringTheCopyLeavesTheTableUntouched) {
  Open(TwoFields().Record({"Eins", ""}).Record({"Zwei", ""}, true).Record({"Drei", ""}));
  InjectFault(FaultOp::Write, ".tmp", dos::kWriteError, kCreateWrites + 1);
  host.ExpectRetryAnyCaption(dos::kWriteError, EngineHost::IoAbort);
  EXPECT_FALSE(table->Pack());
  EXPECT_EQ(ReadFile("t.dbf"), original);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
  ASSERT_EQ(host.retryCaptions.size(), 1u);
  EXPECT_EQ(host.retryCaptions[0].rfind("C:\\~", 0), 0u) << host.retryCaptions[0];
  EXPECT_EQ(table->RecordCount(), 3);
  EXPECT_EQ(Name(3), "Drei");
  EXPECT_EQ(host.waitDepth, 0);
}

TEST_F(TableFilePackTest, AReadErrorDuringThePackLeavesTheTableUntouched) {
  Open(TwoFields().Record({"Eins", ""}).Record({"Zwei", ""}, true).Record({"Drei", ""}));
  // Record 1 and its flag are read, then record 2 fails.
  InjectFault(FaultOp::Read, "t.dbf", dos::kReadError, 2);
  host.ExpectRetry(dos::kReadError, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->Pack());
  EXPECT_EQ(ReadFile("t.dbf"), original);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
  EXPECT_EQ(Name(2), "Zwei");
}

TEST_F(TableFilePackTest, ATemporaryFileThatCannotBeMadeStopsThePack) {
  Open(TwoFields().Record({"Eins", ""}, true));
  InjectFault(FaultOp::Create, ".tmp", dos::kAccessDenied);
  host.ExpectRetry(dos::kAccessDenied, "C:\\", EngineHost::IoAbort);
  EXPECT_FALSE(table->Pack());
  EXPECT_EQ(ReadFile("t.dbf"), original);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
}

TEST_F(TableFilePackTest, ATemporaryTableThatCannotBeWrittenIsRemoved) {
  Open(TwoFields().Record({"Eins", ""}, true));
  InjectFault(FaultOp::Write, ".tmp", dos::kWriteError);
  host.ExpectRetryAnyCaption(dos::kWriteError, EngineHost::IoSkip);
  EXPECT_FALSE(table->Pack());
  EXPECT_EQ(ReadFile("t.dbf"), original);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
}

TEST_F(TableFilePackTest, AFailedRenameKeepsTheOriginal) {
  Open(TwoFields().Record({"Eins", ""}, true).Record({"Zwei", ""}));
  InjectFault(FaultOp::Rename, "", dos::kAccessDenied);
  host.ExpectRetry(dos::kAccessDenied, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->Pack());
  EXPECT_EQ(ReadFile("t.dbf"), original);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
  EXPECT_EQ(Name(1), "Eins");
}

}  // namespace
}  // namespace quillet::testing
