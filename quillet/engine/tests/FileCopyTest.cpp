/*
 * Checks how a table is copied and backed up: the backup's name, the free space asked for, the
 * drive it is checked on, and the copy itself under faults. The name and space rules are plain
 * calls, while the copy tests run on the fixture's temporary drive C:. Failures come from injected
 * faults, file modes or a small mount, and the scripted host answers the resulting questions. A
 * test that queues no prompt therefore also proves that none was shown.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/FaultInjection.h"
#include "platform/dos/tests/SmallMount.h"
#include "quillet/engine/FileCopy.h"
#include "quillet/engine/tests/CaseName.h"
#include "quillet/engine/tests/EngineTestSupport.h"

namespace quillet::testing {
namespace {

using dos::testing::FaultOp;
using dos::testing::InjectFault;

// A table's path and the backup path expected for it; the source also names the test case.
struct BackupNameCase {
  const char* source;
  const char* backup;
};

class BackupFileNameTest : public ::testing::TestWithParam<BackupNameCase> {};

TEST_P(BackupFileNameTest, TildeAndTheFirstTwoCharactersOfTheExtension) {
  EXPECT_EQ(BackupFileName(GetParam().source), GetParam().backup);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BackupFileNameTest,
    ::testing::Values(BackupNameCase{"C:\\DATEN\\KUNDEN.DBF", "C:\\DATEN\\KUNDEN.~DB"},
                      BackupNameCase{"C:\\ADRESSEN.DBF", "C:\\ADRESSEN.~DB"},
                      BackupNameCase{"C:\\DATEN\\KUNDEN.D", "C:\\DATEN\\KUNDEN.~D"},
                      BackupNameCase{"C:\\DATEN\\KUNDEN.DB", "C:\\DATEN\\KUNDEN.~DB"},
                      // Never the table's own name.
                      BackupNameCase{"C:\\DATEN\\KUNDEN", "C:\\DATEN\\KUNDEN.~"},
                      BackupNameCase{"C:\\V1.2\\kunden.dbf", "C:\\V1.2\\kunden.~db"},
                      // Kept whole: KUNDEN.DBASE and KUNDEN.DBALT never share one backup.
                      BackupNameCase{"C:\\DATEN\\KUNDEN.DBASE", "C:\\DATEN\\KUNDEN.~DBASE"}),
    [](const ::testing::TestParamInfo<BackupNameCase>& info) {
      return TestCaseName(info.param.source);
    });

// The size is rounded down to whole sectors of 512 bytes and two more are added: 1000 gives 512 +
// 1024 = 1536, and 1 gives 0 + 1024. The last case does not fit in 32 bits, so the sum must be
// done in 64.
TEST(FreeSpaceNeededTest, WholeSectorsAndTwoSpare) {
  EXPECT_EQ(FreeSpaceNeeded(1000), 1536);
  EXPECT_EQ(FreeSpaceNeeded(1024), 2048);
  EXPECT_EQ(FreeSpaceNeeded(1), 1024);
  EXPECT_EQ(FreeSpaceNeeded(int64_t(5) << 32), (int64_t(5) << 32) + 1024);
}

TEST(DestinationDriveTest, TheDriveLetterInEitherCase) {
  EXPECT_EQ(DestinationDrive("d:\\x.dbf"), 'D');
  EXPECT_EQ(DestinationDrive("E:\\x.dbf"), 'E');
}

class FileCopyTest : public EngineTest {
 protected:
  // The second term makes the copy blocks differ. The first repeats after 256 bytes, and a block
  // of 65024 is 254 * 256, so with it alone a block written at another block's place would go
  // unnoticed.
  std::string Content(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = char(i * 7 + i / 251);
    return s;
  }
  // The file's packed DOS date and time, read through DosFile as the engine sees it.
  uint32_t Stamp(const std::string& dosName) {
    dos::DosFile f;
    EXPECT_EQ(f.Open(dosName, dos::OpenMode::Read), dos::kOk);
    uint32_t packed = 0;
    EXPECT_EQ(f.GetDateTime(packed), dos::kOk);
    return packed;
  }
};

// Needs the fixture, unlike the test above: the current drive is C: only through its drive
// mapping.
TEST_F(FileCopyTest, WithoutADriveTheCurrentDriveIsChecked) {
  EXPECT_EQ(DestinationDrive("x.dbf"), 'C');
}

TEST_F(FileCopyTest, CopiesEveryBlockAndKeepsDateAndTime) {
  // More than two copy blocks of 65024 bytes.
  const std::string content = Content(140000);
  WriteFile("quelle.dbf", content);
  {
    dos::DosFile f;
    ASSERT_EQ(f.Open(Dos("QUELLE.DBF")), dos::kOk);
    // A date long past, so a copy stamped with the time of copying could not match by chance.
    ASSERT_EQ(f.SetDateTime(dos::PackDateTime({1994, 5, 17, 10, 30, 4})), dos::kOk);
  }
  EXPECT_TRUE(CopyFileChecked(Dos("QUELLE.DBF"), Dos("ZIEL.DBF")));
  EXPECT_EQ(ReadFile("ziel.dbf"), content);
  EXPECT_EQ(Stamp(Dos("ZIEL.DBF")), Stamp(Dos("QUELLE.DBF")));
  // One wait cursor spans the whole copy, not one for each block.
  EXPECT_EQ(host.waitCursorCalls, 1);
}

// A backup open to more users than its table would expose the data. The mask leaves only the
// permission bits, without the file type that st_mode also carries.
TEST_F(FileCopyTest, TheCopyOfAPrivateTableStaysPrivate) {
  WriteFile("quelle.dbf", Content(1000));
  ASSERT_EQ(::chmod(Host("quelle.dbf").c_str(), 0600), 0);
  EXPECT_TRUE(MakeBackup(Dos("QUELLE.DBF")));
  struct stat st {};
  ASSERT_EQ(::stat(Host("quelle.~db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// No prompt is queued, so a message would fail the test; the false result is the only sign.
TEST_F(FileCopyTest, AnEmptySourceCopiesNothingAndSaysNothing) {
  WriteFile("leer.dbf", "");
  EXPECT_FALSE(CopyFileChecked(Dos("LEER.DBF"), Dos("ZIEL.DBF")));
  EXPECT_FALSE(HostExists("ziel.dbf"));
}

TEST_F(FileCopyTest, AMissingSourceAsksToRetry) {
  host.ExpectRetry(dos::kFileNotFound, Dos("FEHLT.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(CopyFileChecked(Dos("FEHLT.DBF"), Dos("ZIEL.DBF")));
}

TEST_F(FileCopyTest, AnUncreatableDestinationAsksToRetry) {
  WriteFile("quelle.dbf", "abc");
  // Skip has nothing to go on with when the destination cannot be created, so the copy still
  // fails.
  host.ExpectRetry(dos::kPathNotFound, "C:\\FEHLT\\ZIEL.DBF", EngineHost::IoSkip);
  EXPECT_FALSE(CopyFileChecked(Dos("QUELLE.DBF"), "C:\\FEHLT\\ZIEL.DBF"));
}

// The two names differ only in case and mean one file on the DOS drive. Opening it as a fresh
// destination would empty the source before it was read.
TEST_F(FileCopyTest, ASourceIsNeverCopiedOntoItself) {
  WriteFile("t.dbf", "Inhalt");
  EXPECT_FALSE(CopyFileChecked(Dos("T.DBF"), Dos("t.dbf")));
  EXPECT_EQ(ReadFile("t.dbf"), "Inhalt");
}

TEST_F(FileCopyTest, TooLittleFreeSpaceIsToldWithoutCaption) {
  WriteFile("quelle.dbf", "abc");
  // An unmapped drive has no free space at all.
  host.ExpectMessage("Kein Platz zum Anlegen einer Sicherungskopie!", std::nullopt,
                     EngineHost::MB_TASKMODAL | EngineHost::MB_OK);
  EXPECT_FALSE(CopyFileChecked(Dos("QUELLE.DBF"), "q:\\ziel.dbf"));
}

TEST_F(FileCopyTest, ACopyThatFailsLeavesNoPartFileAndTheOlderCopyAsItWas) {
  const std::string content = Content(140000);
  WriteFile("quelle.dbf", content);
  WriteFile("ziel.dbf", "die alte Kopie");
  // The last argument is the number of writes let through first: block one is written and block
  // two fails, so the copy breaks off with data already on disk.
  InjectFault(FaultOp::Write, "ziel.dbf", dos::kWriteError, 1);
  host.ExpectRetry(dos::kWriteError, Dos("ZIEL.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(CopyFileChecked(Dos("QUELLE.DBF"), Dos("ZIEL.DBF")));
  EXPECT_EQ(ReadFile("ziel.dbf"), "die alte Kopie");
  // The exact list of names shows that no temporary file stayed behind under another name.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"quelle.dbf", "ziel.dbf"}));
  EXPECT_EQ(host.waitDepth, 0);
}

// On POSIX systems, replacing a file by renaming another over it needs write permission for the
// folder, not for the file. The destination's own mode therefore has to be respected separately.
TEST_F(FileCopyTest, AReadOnlyDestinationIsRefusedAsBefore) {
  WriteFile("quelle.dbf", "neu");
  WriteFile("ziel.dbf", "alt");
  ASSERT_EQ(::chmod(Host("ziel.dbf").c_str(), 0444), 0);
  host.ExpectRetry(dos::kAccessDenied, Dos("ZIEL.DBF"), EngineHost::IoAbort);
  EXPECT_FALSE(CopyFileChecked(Dos("QUELLE.DBF"), Dos("ZIEL.DBF")));
  EXPECT_EQ(ReadFile("ziel.dbf"), "alt");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"quelle.dbf", "ziel.dbf"}));
}

// The mount holds 65536 bytes: the table of 100000 is too large and the one of 20000 fits.
// Checking the file system of the drive's root instead would measure the wrong space.
TEST_F(FileCopyTest, TheFreeSpaceOfTheDestinationsOwnFileSystemIsChecked) {
  // A stick mounted below the drive's root, with room for less than the table.
  dos::testing::SmallMount stick(Host("usb"), 64 * 1024);
  // Where the mount cannot be made, the test is skipped with the reason.
  if (!stick.Mounted()) GTEST_SKIP() << stick.Why();
  WriteFile("kunden.dbf", Content(100000));
  host.ExpectMessage("Kein Platz zum Anlegen einer Sicherungskopie!", std::nullopt,
                     EngineHost::MB_TASKMODAL | EngineHost::MB_OK);
  EXPECT_FALSE(CopyFileChecked(Dos("KUNDEN.DBF"), "C:\\USB\\KUNDEN.DBF"));
  // The refusal must come before a file is created on the stick.
  EXPECT_TRUE(std::filesystem::is_empty(Host("usb")));
  // What fits is copied.
  WriteFile("klein.dbf", Content(20000));
  EXPECT_TRUE(CopyFileChecked(Dos("KLEIN.DBF"), "C:\\USB\\KLEIN.DBF"));
  EXPECT_EQ(ReadFile("usb/klein.dbf"), Content(20000));
}

// The 140000 bytes make blocks at 0, 65024 and 130048. After Skip the copy counts as done, with
// the full size and the first and third blocks in place; what the middle holds is left open.
TEST_F(FileCopyTest, SkipGoesOnWithTheNextBlock) {
  const std::string content = Content(140000);
  WriteFile("quelle.dbf", content);
  // The second block is not written; the third lands at its own place.
  InjectFault(FaultOp::Write, "ziel.dbf", dos::kWriteError, 1);
  host.ExpectRetry(dos::kWriteError, Dos("ZIEL.DBF"), EngineHost::IoSkip);
  EXPECT_TRUE(CopyFileChecked(Dos("QUELLE.DBF"), Dos("ZIEL.DBF")));
  const std::string copy = ReadFile("ziel.dbf");
  // Must stop the test on a mismatch, since substr below throws when the copy ends before the
  // third block.
  ASSERT_EQ(copy.size(), content.size());
  EXPECT_EQ(copy.substr(0, 0xFE00), content.substr(0, 0xFE00));
  EXPECT_EQ(copy.substr(2 * 0xFE00), content.substr(2 * 0xFE00));
}

// The second read fails once and is then repeated. Comparing the whole file shows that the block
// was neither left out nor written twice.
TEST_F(FileCopyTest, RetryReadsTheSameBlockAgain) {
  const std::string content = Content(140000);
  WriteFile("quelle.dbf", content);
  InjectFault(FaultOp::Read, "quelle.dbf", dos::kReadError, 1);
  host.ExpectRetry(dos::kReadError, Dos("QUELLE.DBF"), EngineHost::IoRetry);
  EXPECT_TRUE(CopyFileChecked(Dos("QUELLE.DBF"), Dos("ZIEL.DBF")));
  EXPECT_EQ(ReadFile("ziel.dbf"), content);
}

TEST_F(FileCopyTest, MakeBackupCopiesBesideTheTable) {
  WriteFile("kunden.dbf", "Tabelle");
  EXPECT_TRUE(MakeBackup(Dos("KUNDEN.DBF")));
  EXPECT_EQ(ReadFile("kunden.~db"), "Tabelle");
  // Without an extension the backup name still gets a dot and a tilde, so the table is not copied
  // onto itself.
  WriteFile("kunden", "ohne Endung");
  EXPECT_TRUE(MakeBackup(Dos("KUNDEN")));
  EXPECT_EQ(ReadFile("kunden"), "ohne Endung");
  EXPECT_EQ(ReadFile("kunden.~"), "ohne Endung");
}

}  // namespace
}  // namespace quillet::testing
