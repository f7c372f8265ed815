#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/FaultInjection.h"
#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/EngineTestSupport.h"

namespace quillet::testing {
namespace {

using dos::testing::FaultOp;

constexpr unsigned kTold = EngineHost::MB_ICONEXCLAMATION | EngineHost::MB_OK;
const char* const kNotWritten =
    "Die Datei wurde von einem anderen Programm geändert! Die Änderung wurde nicht gespeichert "
    "- bitte wiederholen.";
const char* const kChanged = "Die Datei wurde von einem anderen Programm geändert!";
const char* const kShortened = "Die Datei wurde von einem anderen Programm verkürzt!";
const char* const kInUse =
    "Die Datei wird von einem anderen Programm benutzt und nur zum Lesen geöffnet!";

// One C(8) field; the header, the records and the end marker as another program would find
// them: record k at 34 + 9 * (k - 1).
constexpr size_t kHeaderLength = 32 + 32 + 1;
constexpr size_t kRecordLength = 9;

std::string Table(const std::vector<std::string>& names) {
  TableImage image;
  image.Field("NAME", 'C', 8);
  for (const std::string& name : names)
    image.Record({name.starts_with('*') ? name.substr(1) : name}, name.starts_with('*'));
  return image.Bytes();
}

// The records of the file as a reader that trusts the header lists them: the name, '*' in
// front for a deleted one. Every record the header counts must be in the file.
std::vector<std::string> Listed(const std::string& bytes) {
  std::vector<std::string> names;
  const uint32_t count = Le32(bytes, 4);
  EXPECT_LE(kHeaderLength + count * kRecordLength, bytes.size()) << "the header counts records the file lacks";
  for (uint32_t k = 0; k < count && kHeaderLength + (k + 1) * kRecordLength <= bytes.size(); ++k) {
    const std::string record = bytes.substr(kHeaderLength + k * kRecordLength, kRecordLength);
    std::string name = record.substr(1);
    name.erase(name.find_last_not_of(' ') + 1);
    names.push_back((record[0] == '*' ? "*" : "") + name);
  }
  return names;
}

void SetCount(std::string& bytes, uint32_t count) {
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(count >> (8 * i));
}

class SharedTableTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host.backups = 0;
    WriteFile("t.dbf", Table({"Anna", "Bert", "Carl", "Dora", "Ernst"}));
  }

  // Another program, which takes no lock (python dbf, a script), changing the file in place.
  void OtherAppends(const std::string& name) {
    std::string bytes = ReadFile("t.dbf");
    const uint32_t count = Le32(bytes, 4);
    bytes.resize(kHeaderLength + count * kRecordLength);
    bytes += " " + (name + "        ").substr(0, 8) + "\x1A";
    SetCount(bytes, count + 1);
    WriteInPlace(bytes);
  }
  // Removes the record k (from 1) for good, as a pack in place does.
  void OtherPacks(uint32_t k) {
    std::string bytes = ReadFile("t.dbf");
    const uint32_t count = Le32(bytes, 4);
    bytes.erase(kHeaderLength + (k - 1) * kRecordLength, kRecordLength);
    SetCount(bytes, count - 1);
    WriteInPlace(bytes);
  }
  // Writes a new file and renames it over the table, as a spreadsheet's save does.
  void OtherReplaces(const std::string& bytes) {
    WriteFile("new.tmp", bytes);
    std::filesystem::rename(Host("new.tmp"), Host("t.dbf"));
  }
  void WriteInPlace(const std::string& bytes) {
    // Same inode: opened without truncating first, then cut to the new length.
    FILE* f = std::fopen(Host("t.dbf").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    std::filesystem::resize_file(Host("t.dbf"), bytes.size());
  }
  std::string Name(TableFile& table, int32_t k) {
    std::string text;
    EXPECT_TRUE(table.ReadRecord(k));
    EXPECT_TRUE(table.GetField(0, text));
    return text;
  }
};

// What another program does while Quillet has the table open, and the change Quillet makes then:
// the change is refused once with a message, the table follows the file, and the change repeated
// by the user lands where the user now sees it.
struct ShareCase {
  const char* name;
  void (*before)(TableFile&);            // Quillet's own work before the other program comes
  void (*other)(SharedTableTest&);
  bool (*change)(TableFile&);            // none: Quillet only closes
  int32_t countAfterRefusal;             // what the table shows once it followed the file
  const char* message;                   // told once
  std::vector<std::string> listed;       // the file after Quillet closed it
};
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class SharedTableCaseTest : public SharedTableTest,
                            public ::testing::WithParamInterface<ShareCase> {
 public:
  using SharedTableTest::OtherAppends;
  using SharedTableTest::OtherPacks;
  using SharedTableTest::OtherReplaces;
};

bool EditFirst(TableFile& t) { return t.ReadRecord(1) && t.PutField(*t.Field(0), "Anja"); }
bool EditFourth(TableFile& t) { return t.ReadRecord(4) && t.PutField(*t.Field(0), "Vier"); }
bool DeleteThird(TableFile& t) { return t.ReadRecord(3) && t.MarkDeleted(); }
bool AppendNew(TableFile& t) { return t.AppendBlank() && t.PutField(*t.Field(0), "Neu"); }
bool Pack(TableFile& t) { return t.Pack(); }

TEST_P(SharedTableCaseTest, AnotherProgramsChangeIsSeenAndNothingOfItIsLost) {
  const ShareCase& c = GetParam();
  {
    std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
    ASSERT_NE(table, nullptr);
    if (c.before) c.before(*table);
    c.other(*this);
    host.ExpectMessage(c.message, Dos("T.DBF"), kTold);
    if (c.change) {
      EXPECT_FALSE(c.change(*table)) << "written over another program's change";
      host.VerifyDone();
      EXPECT_EQ(table->RecordCount(), c.countAfterRefusal);
      EXPECT_TRUE(c.change(*table)) << "the repeated change";
    }
  }
  host.VerifyDone();
  const std::string bytes = ReadFile("t.dbf");
  EXPECT_EQ(Listed(bytes), c.listed);
  // Still a table: every reader opens it.
  EXPECT_NE(TableFile::Open(Dos("T.DBF")), nullptr);
}

void AppendsFremd(SharedTableTest& t) { static_cast<SharedTableCaseTest&>(t).OtherAppends("Fremd"); }
void PacksBert(SharedTableTest& t) { static_cast<SharedTableCaseTest&>(t).OtherPacks(2); }
void ReplacesWithoutBert(SharedTableTest& t) {
  static_cast<SharedTableCaseTest&>(t).OtherReplaces(Table({"Anna", "Carl", "Dora", "Ernst"}));
}
void EditsFirst(TableFile& t) { ASSERT_TRUE(EditFirst(t)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedTableCaseTest,
    ::testing::Values(
        ShareCase{"OtherAppendsThenQuilletAppends", nullptr, AppendsFremd, AppendNew, 6,
                  kNotWritten, {"Anna", "Bert", "Carl", "Dora", "Ernst", "Fremd", "Neu"}},
        ShareCase{"OtherAppendsQuilletEditsAndCloses", nullptr, AppendsFremd, EditFirst, 6,
                  kNotWritten, {"Anja", "Bert", "Carl", "Dora", "Ernst", "Fremd"}},
        ShareCase{"QuilletEditedOtherAppendsQuilletCloses", EditsFirst, AppendsFremd, nullptr, 0,
                  kChanged, {"Anja", "Bert", "Carl", "Dora", "Ernst", "Fremd"}},
        ShareCase{"OtherPacksQuilletEditsRecordFour", nullptr, PacksBert, EditFourth, 4,
                  kNotWritten, {"Anna", "Carl", "Dora", "Vier"}},
        ShareCase{"OtherPacksQuilletTogglesADeletionAndCloses", nullptr, PacksBert, DeleteThird, 4,
                  kNotWritten, {"Anna", "Carl", "*Dora", "Ernst"}},
        ShareCase{"OtherPacksQuilletAppends", nullptr, PacksBert, AppendNew, 4, kNotWritten,
                  {"Anna", "Carl", "Dora", "Ernst", "Neu"}},
        ShareCase{"OtherAppendsQuilletPacks", nullptr, AppendsFremd, Pack, 6, kNotWritten,
                  {"Anna", "Bert", "Carl", "Dora", "Ernst", "Fremd"}},
        ShareCase{"OtherReplacesTheFileQuilletEdits", nullptr, ReplacesWithoutBert, EditFirst, 4,
                  kNotWritten, {"Anja", "Carl", "Dora", "Ernst"}}));

TEST_F(SharedTableTest, ATableShortenedWhileShownIsToldOnceAndShownAsItIs) {
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(Name(*table, 1), "Anna");
  OtherPacks(5);
  OtherPacks(4);
  // The repaint that asks for the old last rows: no read error, one message.
  table->ForgetReadWindow();
  host.ExpectMessage(kShortened, Dos("T.DBF"), kTold);
  EXPECT_FALSE(table->ReadRecord(5));
  host.VerifyDone();
  EXPECT_EQ(table->RecordCount(), 3);
  EXPECT_FALSE(table->ReadRecord(5));  // outside the table now: nothing asked
  EXPECT_EQ(Name(*table, 3), "Carl");
  EXPECT_EQ(table->OutsideChangeCount(), 1u);
}

TEST_F(SharedTableTest, ASecondInstanceOpensForViewingAndTheFirstKeepsWriting) {
  std::unique_ptr<TableFile> first = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(first, nullptr);
  host.ExpectMessage(kInUse, Dos("T.DBF"), kTold);
  std::unique_ptr<TableFile> second = TableFile::Open(Dos("T.DBF"));
  host.VerifyDone();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsReadOnly());
  EXPECT_TRUE(second->IsLockedElsewhere());
  EXPECT_FALSE(second->AppendBlank());
  EXPECT_TRUE(first->AppendBlank());
  EXPECT_TRUE(first->PutField(*first->Field(0), "Neu"));
  second.reset();
  first.reset();
  EXPECT_EQ(Listed(ReadFile("t.dbf")), (std::vector<std::string>{"Anna", "Bert", "Carl", "Dora", "Ernst", "Neu"}));
  // The lock ended with the table.
  std::unique_ptr<TableFile> again = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsReadOnly());
}

TEST_F(SharedTableTest, PackingKeepsTheTableLocked) {
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->MarkDeleted());
  ASSERT_TRUE(table->Pack());
  EXPECT_FALSE(table->IsReadOnly());
  host.ExpectMessage(kInUse, Dos("T.DBF"), kTold);
  std::unique_ptr<TableFile> second = TableFile::Open(Dos("T.DBF"));
  host.VerifyDone();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsLockedElsewhere());
  EXPECT_TRUE(table->AppendBlank());
}

// Another process holding the lock, as a second Quillet or LibreOffice does.
class LockHolder {
 public:
  // `classic`: an fcntl F_SETLK lock, as LibreOffice's dBase driver takes; else a Quillet.
  LockHolder(const std::string& dosName, const std::string& hostName, bool classic) {
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid = fork();
    if (pid == 0) {
      bool held = false;
      std::unique_ptr<TableFile> table;
      int fd = -1;
      if (classic) {
        fd = ::open(hostName.c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        held = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0;
      } else {
        table = TableFile::Open(dosName);
        held = table && !table->IsReadOnly();
      }
      const char answer = held ? 'y' : 'n';
      (void)!write(ready[1], &answer, 1);
      char go = 0;
      (void)!read(release[0], &go, 1);
      _exit(0);
    }
    char answer = 0;
    held = read(ready[0], &answer, 1) == 1 && answer == 'y';
  }
  ~LockHolder() {
    if (pid > 0) {
      const char go = 'g';
      (void)!write(release[1], &go, 1);
      int status = 0;
      waitpid(pid, &status, 0);
    }
    for (int fd : {ready[0], ready[1], release[0], release[1]})
      if (fd >= 0) close(fd);
  }
  bool held = false;

 private:
  pid_t pid = -1;
  int ready[2] = {-1, -1};
  int release[2] = {-1, -1};
};

TEST_F(SharedTableTest, ATableAnotherProcessHoldsOpensForViewingUntilItLetsGo) {
  for (const bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic fcntl lock" : "another Quillet");
    {
      LockHolder other(Dos("T.DBF"), Host("t.dbf"), classic);
      ASSERT_TRUE(other.held);
      host.ExpectMessage(kInUse, Dos("T.DBF"), kTold);
      std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
      host.VerifyDone();
      ASSERT_NE(table, nullptr);
      EXPECT_TRUE(table->IsReadOnly());
      EXPECT_EQ(Name(*table, 5), "Ernst");
      EXPECT_FALSE(table->ReadRecord(1) && table->PutField(*table->Field(0), "Anja"));
    }
    std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->IsReadOnly());
  }
}

TEST_F(SharedTableTest, AnotherProcessCannotLockATableQuilletHolds) {
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  for (const bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic fcntl lock" : "another Quillet");
    // The child's engine host answers nothing: its Open shows the in-use message to no one.
    SetEngineHost(nullptr);
    LockHolder other(Dos("T.DBF"), Host("t.dbf"), classic);
    SetEngineHost(&host);
    EXPECT_FALSE(other.held);
  }
}

// A change made while a message box is up, whose event loop repaints the grid and so reads
// other records into the table's cache: the change lands in its own record, with its own bytes.
struct OwnRecordCase {
  const char* name;
  bool backupFails;  // else a write fails once and is retried
  bool (*change)(TableFile&);
  std::vector<std::string> first;  // records 1 and 2 afterwards
  const char* appended;            // record 31, when the change appends
};
void PrintTo(const OwnRecordCase& c, std::ostream* os) { *os << c.name; }

class OwnRecordTest : public EngineTest, public ::testing::WithParamInterface<OwnRecordCase> {};

bool TypeRetry1(TableFile& t) { return t.ReadRecord(1) && t.PutField(*t.Field(0), "Retry1"); }
bool DeleteFirst(TableFile& t) { return t.ReadRecord(1) && t.MarkDeleted(); }
bool AppendOne(TableFile& t) { return t.AppendBlank(); }

TEST_P(OwnRecordTest, TheChangeLandsInTheRecordTheUserChanged) {
  const OwnRecordCase& c = GetParam();
  std::vector<std::string> names;
  for (int k = 1; k <= 30; ++k) names.push_back(k == 30 ? "Ernst" : "R" + std::to_string(k));
  WriteFile("t.dbf", Table(names));
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  // A repaint of the last rows while the question is up.
  host.whilePrompted = [&] {
    table->ForgetReadWindow();
    (void)table->ReadRecord(30);
  };
  if (c.backupFails) {
    // A directory with the backup's name: the copy cannot be made.
    std::filesystem::create_directory(Host("t.~db"));
    host.backups = 1;
    host.ExpectRetryAnyCaption(dos::kAccessDenied, EngineHost::IoAbort);
  } else {
    host.backups = 0;
    dos::testing::InjectFault(FaultOp::Write, "t.dbf", dos::kWriteError);
    host.ExpectRetry(dos::kWriteError, Dos("T.DBF"), EngineHost::IoRetry);
  }
  EXPECT_TRUE(c.change(*table));
  host.VerifyDone();
  host.whilePrompted = nullptr;
  table.reset();
  const std::vector<std::string> listed = Listed(ReadFile("t.dbf"));
  ASSERT_GE(listed.size(), 30u);
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 2), c.first);
  EXPECT_EQ(listed[29], "Ernst");
  if (c.appended) {
    ASSERT_EQ(listed.size(), 31u);
    EXPECT_EQ(listed[30], c.appended);
  } else {
    EXPECT_EQ(listed.size(), 30u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnRecordTest,
    ::testing::Values(
        OwnRecordCase{"BackupFailsTypedValue", true, TypeRetry1, {"Retry1", "R2"}, nullptr},
        OwnRecordCase{"BackupFailsDeletion", true, DeleteFirst, {"*R1", "R2"}, nullptr},
        OwnRecordCase{"BackupFailsAppend", true, AppendOne, {"R1", "R2"}, ""},
        OwnRecordCase{"RetriedWriteTypedValue", false, TypeRetry1, {"Retry1", "R2"}, nullptr},
        OwnRecordCase{"RetriedWriteDeletion", false, DeleteFirst, {"*R1", "R2"}, nullptr},
        OwnRecordCase{"RetriedWriteAppend", false, AppendOne, {"R1", "R2"}, ""}));

}  // namespace
}  // namespace quillet::testing
