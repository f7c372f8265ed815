#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>

#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosError.h"
#include "platform/dos/FaultInjection.h"
#include "quillet/engine/FieldList.h"
#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/CaseName.h"
#include "quillet/engine/tests/EngineTestSupport.h"

namespace quillet::testing {
namespace {

using dos::testing::FaultOp;
using dos::testing::InjectFault;

TableImage TwoFields() {
  return TableImage().Date(99, 1, 2).Field("NAME", 'C', 10).Field("BETRAG", 'N', 8, 2);
}
// The packed file's header, with its descriptors, is one write.
constexpr int kCreateWrites = 1;
constexpr size_t kTwoFieldsRecord = 1 + 10 + 8;

// Records of `length` bytes in one block of the pack.
constexpr int32_t PerBlock(size_t length) {
  return static_cast<int32_t>(TableFile::kPackBlockBytes / length);
}
constexpr int32_t kPerBlock = PerBlock(kTwoFieldsRecord);

// A TwoFields table of many records: record k is named "R<k>" with an OEM u-umlaut and holds
// k / 2 as its amount.
struct Numbered {
  int32_t count = 0;                    // records in the file
  std::function<bool(int32_t)> deleted = [](int32_t) { return false; };
  size_t padding = 0;                   // bytes behind the fields in each record
  std::optional<int32_t> claimed = {};  // count in the header, if not `count`
  bool dropDeleted = false;             // the packed form: without the deleted records

  std::string Bytes() const {
    std::string bytes;
    int32_t kept = 0;
    std::string records;
    for (int32_t k = 1; k <= count; ++k) {
      if (dropDeleted && deleted(k)) continue;
      char record[64];
      std::snprintf(record, sizeof record, "%cR\x81%-8d%8.2f", deleted(k) ? '*' : ' ', int(k),
                    k * 0.5);
      records += record;
      records += std::string(padding, '#');
      ++kept;
    }
    return TwoFields()
               .RecordLength(static_cast<uint16_t>(kTwoFieldsRecord + padding))
               .NumRecords(claimed.value_or(kept))
               .NoEndMarker()
               .Bytes() +
           records + "\x1A";
  }
};

// Everything but the date of the last update, which a pack sets to today.
std::string WithoutDate(const std::string& bytes) { return bytes.substr(0, 1) + bytes.substr(4); }

class TableFilePackTest : public EngineTest {
 protected:
  void Open(const TableImage& image) { Open(image.Bytes()); }
  void Open(const std::string& bytes) {
    original = bytes;
    // The table of an earlier Open holds the file's lock: it goes first.
    table.reset();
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

TEST_F(TableFilePackTest, ATableCreatedInThisSessionKeepsItsFields) {
  auto fields = std::make_unique<FieldList>();
  fields->Add({"NAME", 'C', 4, 0, 0});
  fields->Add({"BETRAG", 'N', 3, 0, 0});
  std::unique_ptr<TableFile> created = TableFile::Create(Dos("NEU.DBF"), fields);
  ASSERT_NE(created, nullptr);
  for (const char* name : {"weg", "da"}) {
    ASSERT_TRUE(created->AppendBlank());
    ASSERT_TRUE(created->PutField(*created->Field(0), name));
  }
  ASSERT_TRUE(created->ReadRecord(1));
  ASSERT_TRUE(created->MarkDeleted());
  EXPECT_TRUE(created->Pack());
  created.reset();
  EXPECT_EQ(ReadFile("neu.dbf").substr(32),
            std::string("NAME\0\0\0\0\0\0\0C\0\0\0\0\x04", 17) + std::string(15, '\0') +
                std::string("BETRAG\0\0\0\0\0N\0\0\0\0\x03", 17) + std::string(15, '\0') +
                "\x0D da     \x1A");
}

TEST_F(TableFilePackTest, RemovesWhatAKilledPackOrCopyLeftBehind) {
  Open(TwoFields().Record({"Eins", ""}, true).Record({"Zwei", ""}));
  WriteFile("~qui1a2b.tmp", "half a table");
  WriteFile("t.dbf.~1A2B", "half a table, named just before its rename");
  WriteFile("~ini1a2b.tmp", "not ours");
  WriteFile("~qui1.tmp", "not ours either");
  EXPECT_TRUE(table->Pack());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"t.dbf", "~ini1a2b.tmp", "~qui1.tmp"}));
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
  EXPECT_EQ(uint8_t(bytes[1]), today.year - 1900);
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
                .Date(uint8_t(today.year - 1900), uint8_t(today.month), uint8_t(today.day))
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
  // Every third record is deleted, so two blocks of records are written; the second fails.
  const int32_t count = 3 * kPerBlock;
  Open(Numbered{.count = count, .deleted = [](int32_t k) { return k % 3 == 2; }}.Bytes());
  InjectFault(FaultOp::Write, ".~", dos::kWriteError, kCreateWrites + 1);
  host.ExpectRetryAnyCaption(dos::kWriteError, EngineHost::IoAbort);
  EXPECT_FALSE(table->Pack());
  EXPECT_EQ(ReadFile("t.dbf"), original);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
  ASSERT_EQ(host.retryCaptions.size(), 1u);
  EXPECT_EQ(host.retryCaptions[0].rfind("C:\\t.dbf.~", 0), 0u) << host.retryCaptions[0];
  EXPECT_EQ(table->RecordCount(), count);
  EXPECT_EQ(Name(count), "R\xFC" + std::to_string(count));
  EXPECT_EQ(host.waitDepth, 0);
}

TEST_F(TableFilePackTest, AReadErrorDuringThePackLeavesTheTableUntouched) {
  // The first block of records is read, then the second fails.
  Open(Numbered{.count = 2 * kPerBlock, .deleted = [](int32_t k) { return k % 3 == 2; }}.Bytes());
  InjectFault(FaultOp::Read, "t.dbf", dos::kReadError, 1);
  host.ExpectRetry(dos::kReadError, Dos("T.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(table->Pack());
  EXPECT_EQ(ReadFile("t.dbf"), original);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
  EXPECT_EQ(Name(kPerBlock + 2), "R\xFC" + std::to_string(kPerBlock + 2));
}

TEST_F(TableFilePackTest, ACountTheFileCannotBackIsAnotherProgramsChange) {
  // The header promises more records than the file holds: within the first block, and in the
  // second block after a whole first one. Open refuses such a file, so another program cuts the
  // last record off while the table is open: the pack writes nothing and the table shows the
  // records the file still holds.
  for (const int32_t held : {3, kPerBlock + 10}) {
    SCOPED_TRACE(held);
    const auto deleted = [](int32_t k) { return k == 2; };
    Open(Numbered{.count = held + 1, .deleted = deleted}.Bytes());
    original = Numbered{.count = held, .deleted = deleted, .claimed = held + 1}.Bytes();
    WriteFile("t.dbf", original);
    host.ExpectMessage("Die Datei wurde von einem anderen Programm geändert! Die Änderung "
                       "wurde nicht gespeichert - bitte wiederholen.",
                       Dos("T.DBF"), EngineHost::MB_ICONEXCLAMATION | EngineHost::MB_OK);
    EXPECT_FALSE(table->Pack());
    host.VerifyDone();
    EXPECT_EQ(ReadFile("t.dbf"), original);
    EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
    EXPECT_EQ(table->RecordCount(), held);
  }
}

struct RetryCase {
  const char* name;
  FaultOp op;
  const char* path;
  int skip;
  bool tableCaption;  // else the temporary file's name
};
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class TableFilePackRetryTest : public TableFilePackTest,
                               public ::testing::WithParamInterface<RetryCase> {};

TEST_P(TableFilePackRetryTest, RetryRepeatsTheFailedBlock) {
  const RetryCase& c = GetParam();
  const Numbered source{.count = 3 * kPerBlock,
                        .deleted = [](int32_t k) { return k % 3 == 2; }};
  Open(source.Bytes());
  InjectFault(c.op, c.path, c.op == FaultOp::Read ? dos::kReadError : dos::kWriteError, c.skip);
  const uint16_t code = c.op == FaultOp::Read ? dos::kReadError : dos::kWriteError;
  if (c.tableCaption)
    host.ExpectRetry(code, Dos("T.DBF"), EngineHost::IoRetry);
  else
    host.ExpectRetryAnyCaption(code, EngineHost::IoRetry);
  EXPECT_TRUE(table->Pack());
  Numbered packed = source;
  packed.dropDeleted = true;
  EXPECT_EQ(WithoutDate(ReadFile("t.dbf")), WithoutDate(packed.Bytes()));
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
  EXPECT_EQ(table->RecordCount(), 2 * kPerBlock);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TableFilePackRetryTest,
    // The pack first reads the table's record count (another program's change is checked
    // for), and the packed file's name begins with the table's: its writes count as seeks too.
    ::testing::Values(RetryCase{"SecondRead", FaultOp::Read, "t.dbf", 2, true},
                      RetryCase{"SecondReadSeek", FaultOp::Seek, "t.dbf", 4, true},
                      RetryCase{"SecondWrite", FaultOp::Write, ".~", kCreateWrites + 1, false}),
    [](const ::testing::TestParamInfo<RetryCase>& info) {
      return TestCaseName(info.param.name);
    });

// Tables of several blocks pack to their live records, byte for byte: with records exactly as
// long as the fields, and with bytes behind the fields that the packed file keeps.
class TableFilePackBlocksTest : public TableFilePackTest,
                                public ::testing::WithParamInterface<size_t> {};

TEST_P(TableFilePackBlocksTest, KeepEveryLiveRecordWhole) {
  const size_t padding = GetParam();
  const int32_t per = PerBlock(kTwoFieldsRecord + padding);
  // Deleted: the last and first record at both block boundaries, every fifth, the very last.
  const int32_t count = 2 * per + 77;
  const auto deleted = [per, count](int32_t k) {
    return k % 5 == 0 || k == per || k == per + 1 || k == 2 * per || k == 2 * per + 1 ||
           k == count;
  };
  Open(Numbered{.count = count, .deleted = deleted, .padding = padding}.Bytes());
  EXPECT_TRUE(table->Pack());
  const std::string packed = ReadFile("t.dbf");
  EXPECT_EQ(WithoutDate(packed),
            WithoutDate(Numbered{.count = count,
                                 .deleted = deleted,
                                 .padding = padding,
                                 .dropDeleted = true}
                            .Bytes()));
  int32_t live = 0;
  for (int32_t k = 1; k <= count; ++k) live += deleted(k) ? 0 : 1;
  EXPECT_EQ(Le32(packed, 4), uint32_t(live));
  EXPECT_EQ(table->RecordCount(), live);
  EXPECT_EQ(table->GetCurrentRecord(), 0);
}

INSTANTIATE_TEST_SUITE_P(RecordLengths, TableFilePackBlocksTest, ::testing::Values(0, 4));

// Tables other programs write: whatever the engine does not model travels unchanged.
struct OddTableCase {
  const char* name;
  std::string bytes;
  size_t headerLength;
  size_t recordLength;
};
void PrintTo(const OddTableCase& c, std::ostream* os) { *os << c.name; }

// Descriptors written by hand: name (11 bytes as given), type, length, decimals.
std::string Descriptor(const std::string& name, char type, uint8_t length, uint8_t decimals) {
  std::string d(32, '\0');
  d.replace(0, std::min<size_t>(name.size(), 11), name.substr(0, 11));
  d[11] = type;
  d[16] = char(length);
  d[17] = char(decimals);
  return d;
}

std::string Head(uint16_t headerLength, uint16_t recordLength, int32_t count) {
  std::string h(32, '\0');
  h[0] = 0x03;
  h[1] = 99;
  h[2] = 1;
  h[3] = 2;
  for (int i = 0; i < 4; ++i) h[4 + i] = char((uint32_t(count) >> (8 * i)) & 0xFF);
  h[8] = char(headerLength & 0xFF);
  h[9] = char(headerLength >> 8);
  h[10] = char(recordLength & 0xFF);
  h[11] = char(recordLength >> 8);
  h[29] = 0x02;
  return h;
}

OddTableCase Odd(const char* name, const std::string& descriptors, const std::string& behind,
                 uint16_t recordLength, const std::vector<std::string>& records) {
  const auto headerLength = uint16_t(32 + descriptors.size() + behind.size());
  std::string bytes = Head(headerLength, recordLength, int32_t(records.size())) + descriptors +
                      behind;
  for (const std::string& r : records) bytes += r;
  return {name, bytes + "\x1A", headerLength, recordLength};
}

const OddTableCase kOddTables[] = {
    // Equal after the cut at ten characters.
    Odd("EqualNames", Descriptor("KUNDENNAME1", 'C', 4, 0) + Descriptor("KUNDENNAME2", 'C', 3, 0),
        "\x0D", 8, {" AAAABBB", "*CCCCDDD", " EEEEFFF"}),
    Odd("EmptyNames", Descriptor("", 'C', 2, 0) + Descriptor("", 'N', 3, 0), "\x0D", 6,
        {" ab123", "*cd456", " ef789"}),
    // Eleven name bytes, no zero.
    Odd("ElevenByteName", Descriptor("ABCDEFGHIJK", 'C', 5, 0), "\x0D", 6,
        {" hallo", "*weg  ", " welt "}),
    // Length 260 the Clipper way: 4 in the length byte, 1 in the decimals byte.
    Odd("ClipperLength", Descriptor("LANG", 'C', 4, 1), "\x0D", 261,
        {" " + std::string(260, 'x'), "*" + std::string(260, 'y'), " " + std::string(260, 'z')}),
    Odd("NoTerminator", Descriptor("A", 'C', 2, 0) + Descriptor("B", 'C', 2, 0), "", 5,
        {" aabb", "*ccdd", " eeff"}),
    // Bytes behind the fields in every record, and a header with room behind its terminator.
    Odd("PaddingAndBacklink", Descriptor("A", 'C', 2, 0), "\x0D" + std::string(263, '\x07'), 6,
        {" aa#!?", "*bb#!?", " cc#!?"}),
};

class TableFilePackOddTest : public TableFilePackTest,
                             public ::testing::WithParamInterface<OddTableCase> {};

TEST_P(TableFilePackOddTest, KeepsTheHeaderAndEveryLiveRecordByteForByte) {
  const OddTableCase& c = GetParam();
  Open(c.bytes);
  EXPECT_TRUE(table->Pack());
  const std::string packed = ReadFile("t.dbf");
  const std::string header = c.bytes.substr(0, c.headerLength);
  const std::string first = c.bytes.substr(c.headerLength, c.recordLength);
  const std::string third = c.bytes.substr(c.headerLength + 2 * c.recordLength, c.recordLength);
  EXPECT_EQ(WithoutDate(packed.substr(0, 4) + header.substr(4, 4) + packed.substr(8)),
            WithoutDate(header + first + third + "\x1A"));
  EXPECT_EQ(Le32(packed, 4), 2u);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableFilePackOddTest, ::testing::ValuesIn(kOddTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFilePackTest, ATemporaryFileThatCannotBeMadeStopsThePack) {
  Open(TwoFields().Record({"Eins", ""}, true));
  InjectFault(FaultOp::Create, ".~", dos::kAccessDenied);
  host.ExpectRetry(dos::kAccessDenied, "C:\\", EngineHost::IoAbort);
  EXPECT_FALSE(table->Pack());
  EXPECT_EQ(ReadFile("t.dbf"), original);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.dbf"});
}

TEST_F(TableFilePackTest, ATemporaryTableThatCannotBeWrittenIsRemoved) {
  Open(TwoFields().Record({"Eins", ""}, true));
  InjectFault(FaultOp::Write, ".~", dos::kWriteError);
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
