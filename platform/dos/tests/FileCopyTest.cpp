/*
 * Checks file copies and backups made through DOS names by looking at the host files they leave.
 * The name table tests BackupFileName on its own; the other tests build their files in a DosTree,
 * call CopyFile or MakeBackup, and compare content, allocation, dates and names on the host. The
 * refusal cases also check that the files already there stay as they were, and the last test
 * steers a copy through an injected write error with the question callback.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dos/BackupFile.h"
#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"
#include "platform/dos/FileCopy.h"
#include "platform/dos/tests/DosTree.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

struct NameCase {
  const char* label;
  const char* name;
  const char* backup;
};

class BackupFileNameTest : public ::testing::TestWithParam<NameCase> {};

// An extension of up to three letters keeps at most its first two behind the tilde, so DBF becomes
// ~DB and C becomes ~C. A longer one is kept whole: jpeg becomes ~jpeg.
TEST_P(BackupFileNameTest, ShortExtensionsKeepTwoLongerOnesStayWhole) {
  EXPECT_EQ(BackupFileName(GetParam().name), GetParam().backup);
}

// Only the last dot of the last path part starts an extension: archiv.tar.gz changes just gz, and
// the dot in V1.2 is passed over, so liesmich simply gains ".~".
INSTANTIATE_TEST_SUITE_P(
    Names, BackupFileNameTest,
    ::testing::Values(NameCase{"ThreeLetters", "C:\\DATEN\\KUNDEN.DBF", "C:\\DATEN\\KUNDEN.~DB"},
                      NameCase{"TwoLetters", "C:\\KUNDEN.DB", "C:\\KUNDEN.~DB"},
                      NameCase{"OneLetter", "C:\\TEST.C", "C:\\TEST.~C"},
                      NameCase{"NoExtension", "C:\\KUNDEN", "C:\\KUNDEN.~"},
                      NameCase{"FourLetters", "C:\\A\\photo.jpeg", "C:\\A\\photo.~jpeg"},
                      NameCase{"TwoDots", "C:\\A\\archiv.tar.gz", "C:\\A\\archiv.tar.~gz"},
                      NameCase{"DotInTheDirectory", "C:\\V1.2\\liesmich", "C:\\V1.2\\liesmich.~"}),
    [](const auto& info) { return std::string(info.param.label); });

class FileCopyTest : public DosTree {
 protected:
  // Bytes the host really keeps for the file, not its length; st_blocks counts units of 512 bytes
  // whatever the block size of the file system.
  int64_t Allocated(const std::string& relative) {
    struct stat st {};
    EXPECT_EQ(::stat((c + "/" + relative).c_str(), &st), 0);
    return static_cast<int64_t>(st.st_blocks) * 512;
  }
};

TEST_F(FileCopyTest, ASparseFileStaysSparseAndWhole) {
  // 16 MiB with two pieces of data: one at the start, one in the middle, a hole at the end.
  constexpr off_t kSize = off_t{16} << 20;
  const std::string head(5000, 'k'), middle(7000, 'm');
  {
    const int fd = ::open((c + "/sparse.bin").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::pwrite(fd, middle.data(), middle.size(), kSize / 2), static_cast<ssize_t>(middle.size()));
    ASSERT_EQ(::ftruncate(fd, kSize), 0);
    ::close(fd);
  }
  // The data is 12000 bytes, so even with rounding to blocks it stays far below this limit of 256
  // KiB. A file system without holes would allocate the full 16 MiB, and the test could prove
  // nothing there.
  if (Allocated("sparse.bin") > (1 << 18)) GTEST_SKIP() << "this file system keeps no holes";
  CopyOptions options;
  options.block = 4096;
  ASSERT_TRUE(CopyFile("C:\\SPARSE.BIN", "C:\\KOPIE.BIN", options).ok());
  EXPECT_EQ(fs::file_size(c + "/kopie.bin"), static_cast<uintmax_t>(kSize));
  // Twice the source leaves room for different block rounding, yet a copy that wrote the holes out
  // as zeros would go far beyond it.
  EXPECT_LE(Allocated("kopie.bin"), 2 * Allocated("sparse.bin"));
  const std::string copy = ReadHost("kopie.bin");
  EXPECT_EQ(copy.substr(0, head.size()), head);
  EXPECT_EQ(copy.substr(kSize / 2, middle.size()), middle);
  // Past the 5000 bytes of head, the first byte that is not zero must be the start of middle at
  // 8388608; past middle there must be none up to the end.
  EXPECT_EQ(copy.find_first_not_of('\0', head.size()), static_cast<size_t>(kSize / 2));
  EXPECT_EQ(copy.find_first_not_of('\0', kSize / 2 + middle.size()), std::string::npos);
}

TEST_F(FileCopyTest, ABackupKeepsTheSourcesDateAndACopyOnlyWhenAsked) {
  WriteHost("quelle.txt", "Inhalt");
  const uint32_t stamp = PackDateTime({1994, 5, 17, 10, 30, 4});
  {
    // The handle is closed at the end of this block, before the backup opens the same file.
    DosFile f;
    ASSERT_EQ(f.Open("C:\\QUELLE.TXT"), kOk);
    ASSERT_EQ(f.SetDateTime(stamp), kOk);
  }
  auto dateOf = [](const std::string& name) {
    DosFile f;
    uint32_t packed = 0;
    EXPECT_EQ(f.Open(name, OpenMode::Read), kOk);
    EXPECT_EQ(f.GetDateTime(packed), kOk);
    return packed;
  };
  ASSERT_TRUE(MakeBackup("C:\\QUELLE.TXT").ok());
  EXPECT_EQ(ReadHost("quelle.~tx"), "Inhalt");
  EXPECT_EQ(dateOf("C:\\QUELLE.~TX"), stamp);
  ASSERT_TRUE(CopyFile("C:\\QUELLE.TXT", "C:\\HEUTE.TXT").ok());
  // A plain copy with default options must not carry the 1994 stamp over, unlike the backup above.
  EXPECT_NE(dateOf("C:\\HEUTE.TXT"), stamp);
}

TEST_F(FileCopyTest, NamesAnsiCannotHoldKeepBackupsOfTheirOwn) {
  WriteHost("счет.dbf", "Счет");
  WriteHost("план.dbf", "План");
  for (const char* name : {"счет.dbf", "план.dbf"}) {
    const std::optional<std::string> dos = HostToDos(c + "/" + name);
    ASSERT_TRUE(dos) << name;
    ASSERT_TRUE(MakeBackup(*dos).ok()) << *dos;
  }
  EXPECT_EQ(ReadHost("счет.~db"), "Счет");
  EXPECT_EQ(ReadHost("план.~db"), "План");
  // Two sources and two backups make four entries. If both names were turned into the same DOS
  // substitute, one backup would replace the other and only three would be left.
  EXPECT_EQ(std::distance(fs::directory_iterator(c), fs::directory_iterator()), 4);
}

TEST_F(FileCopyTest, TheBackupTakesTheHostCaseAndReplacesAnOlderOneOfAnotherCase) {
  WriteHost("KUNDEN.DBF", "neu");
  WriteHost("kunden.~db", "alt");
  // The name is asked for in lower case but follows the host's KUNDEN.DBF. The older kunden.~db
  // then takes the new content under its own spelling, and no second file appears beside it.
  EXPECT_EQ(BackupName("C:\\kunden.dbf"), "C:\\KUNDEN.~DB");
  ASSERT_TRUE(MakeBackup("C:\\kunden.dbf").ok());
  EXPECT_EQ(ReadHost("kunden.~db"), "neu");
  EXPECT_FALSE(HostExists("KUNDEN.~DB"));
}

struct RefusalCase {
  const char* label;
  const char* source;
  CopyRefusal refused;
  IoCode code;
};

class BackupRefusalTest : public DosTree, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BackupRefusalTest, NothingIsWritten) {
  WriteHost("test.~~~", "keep");
  WriteHost("orig.bin", "original");
  WriteHost("leer.dat", "");
  // The backup name of orig.bin is a link back to orig.bin, so writing through it would destroy
  // the source. SameFile has to be found by identity, as the two names differ.
  fs::create_symlink(c + "/orig.bin", c + "/orig.~bi");
  CopyOptions options;
  options.emptyIsNothing = true;
  const CopyResult result = MakeBackup(GetParam().source, options);
  EXPECT_EQ(result.refused, GetParam().refused);
  EXPECT_EQ(result.code, GetParam().code);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(ReadHost("test.~~~"), "keep");
  EXPECT_EQ(ReadHost("orig.bin"), "original");
  EXPECT_FALSE(HostExists("leer.~da"));
}

// The Empty case is refused with kOk as its code, so ok() must look at the refusal as well as the
// code.
INSTANTIATE_TEST_SUITE_P(
    Sources, BackupRefusalTest,
    ::testing::Values(RefusalCase{"ItsOwnName", "C:\\TEST.~~~", CopyRefusal::SameFile, kAccessDenied},
                      RefusalCase{"ALinkBackToIt", "C:\\ORIG.BIN", CopyRefusal::SameFile, kAccessDenied},
                      RefusalCase{"Empty", "C:\\LEER.DAT", CopyRefusal::Empty, kOk},
                      RefusalCase{"MissingSource", "C:\\FEHLT.DAT", CopyRefusal::None, kFileNotFound}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileCopyTest, SkipLeavesTheBlockAndGoesOn) {
  std::string content;
  for (int i = 0; i < 3000; ++i) content += static_cast<char>('a' + i % 26);
  WriteHost("quelle.txt", content);
  // With blocks of 1024 bytes the 3000 bytes go out as 1024, 1024 and 952. The first write passes
  // and the second fails, which the checks below see as a gap from 1024 to 2047.
  InjectFault(FaultOp::Write, "ziel.txt", kWriteError, 1);
  int asked = 0;
  CopyOptions options;
  options.block = 1024;
  options.question = [&](IoCode code, const std::string& name) {
    ++asked;
    EXPECT_EQ(code, kWriteError);
    EXPECT_EQ(name, "C:\\ZIEL.TXT");
    return CopyAnswer::Skip;
  };
  ASSERT_TRUE(CopyFile("C:\\QUELLE.TXT", "C:\\ZIEL.TXT", options).ok());
  EXPECT_EQ(asked, 1);
  const std::string copy = ReadHost("ziel.txt");
  ASSERT_EQ(copy.size(), content.size());
  EXPECT_EQ(copy.substr(0, 1024), content.substr(0, 1024));
  // The skipped block reads as zeros and keeps its place, so the later bytes do not move up.
  EXPECT_EQ(copy.substr(1024, 1024), std::string(1024, '\0'));
  EXPECT_EQ(copy.substr(2048), content.substr(2048));
}

}  // namespace
}  // namespace dos::testing
