/*
 * Checks how an open table file hands out records: which one is current, its deletion flag, its
 * field texts, and the read window that buffers neighbouring records. The fixtures write a fresh
 * table and open it by its DOS path; ReadRecord then comes first, since the field and deletion
 * calls work on the record it made current. Some tests change the file behind the open table or
 * inject read faults, and drop the window so that moving to another record has to go to the disk.
 */
#include <gtest/gtest.h>

#include "platform/dos/DosError.h"
#include "platform/dos/FaultInjection.h"
#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/EngineTestSupport.h"

namespace quillet::testing {
namespace {

using dos::testing::FaultOp;
using dos::testing::InjectFault;

class TableFileReadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Record 1 has a value in every field, record 2 is blank and deleted, record 3 has a leading
    // blank, a short number and a question mark. The widths add up to 37 bytes, 38 with the
    // deletion flag in front.
    image = TableImage()
                .Version(0x83)
                .Field("NAME", 'C', 10)
                .Field("BETRAG", 'N', 8, 2)
                .Field("DATUM", 'D', 8)
                .Field("AKTIV", 'L', 1)
                .Field("NOTIZ", 'M', 10)
                .Record({"M\x81ller", "   12.50", "20240301", "T", "         7"})
                .Record({"", "", "", "", ""}, true)
                .Record({" Vorn", "-3", "", "?", ""});
    WriteFile("t.dbf", image.Bytes());
    table = TableFile::Open(Dos("T.DBF"));
    ASSERT_NE(table, nullptr);
  }

  std::string Field(int16_t index) {
    std::string text = "untouched";
    EXPECT_TRUE(table->GetField(index, text));
    return text;
  }

  TableImage image;
  std::unique_ptr<TableFile> table;
};

TEST_F(TableFileReadTest, CharacterFieldsAreTrimmedAndConvertedToAnsi) {
  ASSERT_TRUE(table->ReadRecord(1));
  EXPECT_EQ(Field(0), "M\xFCller");  // OEM 0x81 is ANSI 0xFC
  ASSERT_TRUE(table->ReadRecord(2));
  EXPECT_EQ(Field(0), "");
  ASSERT_TRUE(table->ReadRecord(3));
  EXPECT_EQ(Field(0), " Vorn");  // leading blanks stay
}

TEST_F(TableFileReadTest, OtherTypesComeByteForByte) {
  ASSERT_TRUE(table->ReadRecord(1));
  EXPECT_EQ(Field(1), "   12.50");
  EXPECT_EQ(Field(2), "20240301");
  EXPECT_EQ(Field(3), "T");
  EXPECT_EQ(Field(4), "         7");  // the memo block number; no memo file is needed
  ASSERT_TRUE(table->ReadRecord(3));
  EXPECT_EQ(Field(1), "-3      ");
  EXPECT_EQ(Field(2), "        ");
}

TEST_F(TableFileReadTest, FieldsOutsideTheListGiveNothing) {
  ASSERT_TRUE(table->ReadRecord(1));
  // Set to a real descriptor first, so that the null below must come from the failed call.
  const FieldDescriptor* field = &table->GetFields().At(0);
  std::string text = "untouched";
  EXPECT_FALSE(table->GetField(5, field, text));
  EXPECT_EQ(field, nullptr);
  EXPECT_FALSE(table->GetField(-1, text));
}

TEST_F(TableFileReadTest, GetFieldByNameComparesExactly) {
  ASSERT_TRUE(table->ReadRecord(1));
  const FieldDescriptor* field = nullptr;
  std::string text = "untouched";
  ASSERT_TRUE(table->GetFieldByName("BETRAG", field, text));
  EXPECT_EQ(field, table->Field(1));
  EXPECT_EQ(text, "   12.50");
  text = "untouched";
  EXPECT_FALSE(table->GetFieldByName("betrag", field, text));
  EXPECT_EQ(field, nullptr);
  EXPECT_EQ(text, "untouched");
}

TEST_F(TableFileReadTest, RecordNumbersOutsideTheTableAreRefused) {
  ASSERT_TRUE(table->ReadRecord(2));
  // Record numbers start at 1 and the table has three, so 0 and 4 are the nearest bad ones. A
  // refused number leaves record 2 current.
  EXPECT_FALSE(table->ReadRecord(0));
  EXPECT_FALSE(table->ReadRecord(4));
  EXPECT_FALSE(table->ReadRecord(-1));
  EXPECT_EQ(table->GetCurrentRecord(), 2);
}

TEST_F(TableFileReadTest, TheDeletionFlagComesWithItsRecord) {
  EXPECT_EQ(table->IsDeleted(), -1);  // no current record
  ASSERT_TRUE(table->ReadRecord(2));
  EXPECT_EQ(table->IsDeleted(), 1);
  std::string bytes = ReadFile("t.dbf");
  // Changes the flag byte behind the table's back; the current record's flag is held in memory, so
  // the answer stays 1.
  bytes[image.RecordAt(2)] = ' ';
  WriteFile("t.dbf", bytes);
  EXPECT_EQ(table->IsDeleted(), 1);
  // Read again, as before a repaint: the record and its flag as the file has them.
  table->ForgetReadWindow();
  // The detour over record 1 is needed: asking for record 2 while it is current would read
  // nothing, even with the window dropped.
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->ReadRecord(2));
  EXPECT_EQ(table->IsDeleted(), 0);
}

TEST_F(TableFileReadTest, TheCurrentRecordIsNotReadAgain) {
  ASSERT_TRUE(table->ReadRecord(1));
  std::string bytes = ReadFile("t.dbf");
  // The + 1 steps over the deletion flag. Becker has six bytes like the OEM name it replaces, so
  // no later byte moves.
  bytes.replace(image.RecordAt(1) + 1, 6, "Becker");
  WriteFile("t.dbf", bytes);
  table->ForgetReadWindow();
  ASSERT_TRUE(table->ReadRecord(1));
  EXPECT_EQ(Field(0), "M\xFCller");
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->ReadRecord(1));
  EXPECT_EQ(Field(0), "Becker");
}

TEST_F(TableFileReadTest, AnAbandonedReadKeepsTheCurrentRecord) {
  ASSERT_TRUE(table->ReadRecord(2));
  // Without this, record 3 would come from the window loaded with record 2 and the injected fault
  // would not be reached.
  table->ForgetReadWindow();
  InjectFault(FaultOp::Read, "t.dbf", dos::kReadError);
  host.ExpectRetry(dos::kReadError, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->ReadRecord(3));
  EXPECT_EQ(table->GetCurrentRecord(), 2);
  EXPECT_EQ(Field(1), "        ");
  EXPECT_EQ(table->IsDeleted(), 1);
}

TEST_F(TableFileReadTest, RetrySeeksAndReadsAgain) {
  InjectFault(FaultOp::Read, "t.dbf", dos::kReadError);
  host.ExpectRetry(dos::kReadError, Dos("T.DBF"), EngineHost::IoRetry);
  ASSERT_TRUE(table->ReadRecord(3));
  EXPECT_EQ(Field(3), "?");
}

// A damaged place behind a record does not keep the record from being read: only reading the
// record that holds it asks the question.
TEST_F(TableFileReadTest, AFailureBehindTheRecordIsNotItsOwn) {
  dos::testing::InjectBadByte("t.dbf", int64_t(image.RecordAt(3)) + 4, dos::kReadError, -1);
  ASSERT_TRUE(table->ReadRecord(1));
  EXPECT_EQ(Field(0), "M\xFCller");
  ASSERT_TRUE(table->ReadRecord(2));
  host.ExpectRetry(dos::kReadError, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->ReadRecord(3));
  EXPECT_EQ(table->GetCurrentRecord(), 2);
}

// Records of 200 bytes: a window holds 327 of them, the table three windows and a part.
class ReadWindowTest : public EngineTest {
 protected:
  // Each record is 199 text bytes and the flag. 327 * 200 = 65,400 bytes fit a window, a 328th
  // record does not. Three windows cover 981 records, which leaves 19 for the fourth.
  static constexpr int32_t kCount = 1000;
  static bool Deleted(int32_t k) { return k % 7 == 0; }
  static std::string Text(int32_t k) { return "R" + std::to_string(k); }

  void SetUp() override {
    EngineTest::SetUp();
    TableImage image;
    image.Field("TEXT", 'C', 199);
    for (int32_t k = 1; k <= kCount; ++k) image.Record({Text(k)}, Deleted(k));
    WriteFile("w.dbf", image.Bytes());
    table = TableFile::Open(Dos("W.DBF"));
    ASSERT_NE(table, nullptr);
  }

  void ExpectRecord(int32_t k, const std::string& text, bool deleted) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(table->ReadRecord(k));
    std::string got;
    ASSERT_TRUE(table->GetField(0, got));
    EXPECT_EQ(got, text);
    EXPECT_EQ(table->IsDeleted(), deleted ? 1 : 0);
  }

  std::unique_ptr<TableFile> table;
};

TEST_F(ReadWindowTest, EveryRecordReadsRightInAnyOrderAndAWindowIsOneRead) {
  const auto counts =
      dos::testing::CountOperations([&] { for (int32_t k = 1; k <= kCount; ++k) ExpectRecord(k, Text(k), Deleted(k)); });
  // One read for each window start: records 1, 328, 655 and 982.
  EXPECT_EQ(counts[static_cast<size_t>(FaultOp::Read)], 4);
  for (int32_t k = kCount; k >= 1; --k) ExpectRecord(k, Text(k), Deleted(k));
  for (int32_t k : {327, 328, 1, 654, 655, 999, 2, 1000, 326}) ExpectRecord(k, Text(k), Deleted(k));
}

TEST_F(ReadWindowTest, AWriteThroughTheTableIsSeenByTheNextRead) {
  // Loads the window that also covers records 4 to 7, so the writes below have to show in the
  // buffered bytes as well as in the file.
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->ReadRecord(5));
  ASSERT_TRUE(table->PutField(*table->Field(0), "neu"));
  ASSERT_TRUE(table->MarkDeleted());
  ASSERT_TRUE(table->ReadRecord(7));
  ASSERT_TRUE(table->UnmarkDeleted());
  ExpectRecord(4, Text(4), false);
  ExpectRecord(5, "neu", true);
  ExpectRecord(7, Text(7), false);
  ASSERT_TRUE(table->AppendBlank());
  ASSERT_TRUE(table->PutField(*table->Field(0), "neu am Ende"));
  ExpectRecord(kCount, Text(kCount), Deleted(kCount));
  ExpectRecord(kCount + 1, "neu am Ende", false);
  // And the file holds what was read.
  table->ForgetReadWindow();
  ExpectRecord(6, Text(6), false);
  ExpectRecord(5, "neu", true);
  ExpectRecord(7, Text(7), false);
}

TEST_F(TableFileReadTest, RecordsPastTwoGigabytesAreAddressedIn64Bits) {
  // 40,000 records of 60,001 bytes: record 40,000 starts past 2^31.
  std::string bytes = TableImage().Field("A", 'C', 255).Bytes();
  const uint16_t recordLength = 60001;
  // Patches the header in place, low byte first: 0x9C40 is 40,000 in bytes 4 to 7, and the record
  // length goes to bytes 10 and 11.
  bytes[4] = char(0x40), bytes[5] = char(0x9C), bytes[6] = 0, bytes[7] = 0;  // 40000
  bytes[10] = char(recordLength & 0xFF), bytes[11] = char(recordLength >> 8);
  bytes.pop_back();  // end marker
  WriteFile("big.dbf", bytes);
  // 39,999 * 60,001 = 2,399,979,999, more than 2^31 = 2,147,483,648 even before the header length
  // is added.
  const int64_t last = int64_t(Le16(bytes, 8)) + int64_t(39999) * recordLength;
  ASSERT_GT(last, int64_t(1) << 31);
  {
    // A sparse file: only the last record's bytes are written.
    FILE* f = fopen(Host("big.dbf").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fseeko(f, last, SEEK_SET), 0);
    const std::string record = " weit hinten";
    fwrite(record.data(), 1, record.size(), f);
    // Writing the last byte gives the file its full length; the gap before it reads as zero bytes.
    ASSERT_EQ(fseeko(f, last + recordLength - 1, SEEK_SET), 0);
    fputc(' ', f);
    fclose(f);
  }
  std::unique_ptr<TableFile> big = TableFile::Open(Dos("BIG.DBF"));
  ASSERT_NE(big, nullptr);
  ASSERT_TRUE(big->ReadRecord(40000));
  std::string text;
  ASSERT_TRUE(big->GetField(0, text));
  // Only the written letters are compared, because zero bytes fill the rest of the field. The
  // blank before them in the file is the deletion flag.
  EXPECT_EQ(text.substr(0, 11), "weit hinten");
  EXPECT_EQ(big->IsDeleted(), 0);
}

}  // namespace
}  // namespace quillet::testing
