/*
 * Checks the naming and the making of backup copies on files in a test directory. The code under
 * test gets DOS names, while the outcome is mostly read back from the host side. The fault cases
 * share one body, which arms a failure, runs the copy and then compares the code, the blamed name
 * and the files left behind. Separate tests cover a backup name that leads back to the source, and
 * the keeping of date and holes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/FaultInjection.h"
#include "vexel/core/BackupCopy.h"
#include "vexel/core/tests/CoreFixture.h"

namespace vexel::test {
namespace {

using dos::testing::FaultOp;

struct NameCase {
  const char* name;
  const char* backup;
};

TEST(BackupNameTest, ShortExtensionsKeepTwoCharactersLongerOnesStayWhole) {
  // Of DAT only the first two characters stay behind the tilde, while the four of jpeg all stay.
  // The dot in the directory A.B must not be taken for the start of an extension.
  for (const NameCase& c : {NameCase{"C:\\DATEN\\TEST.DAT", "C:\\DATEN\\TEST.~DA"},
                            NameCase{"C:\\TEST", "C:\\TEST.~"},
                            NameCase{"C:\\TEST.C", "C:\\TEST.~C"},
                            NameCase{"C:\\A\\photo.jpg", "C:\\A\\photo.~jp"},
                            NameCase{"C:\\A\\photo.jpeg", "C:\\A\\photo.~jpeg"},
                            NameCase{"C:\\A\\archiv.tar.gz", "C:\\A\\archiv.tar.~gz"},
                            NameCase{"C:\\A.B\\liesmich", "C:\\A.B\\liesmich.~"}})
    EXPECT_EQ(BackupName(c.name), c.backup) << c.name;
}

class BackupCopyTest : public DriveTest {};

TEST_F(BackupCopyTest, TheBackupHoldsTheFileWithItsRightsAndNoTemporaryStays) {
  std::string bytes;
  // As 7 is odd, i * 7 passes through all 256 byte values, zero included.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7);
  Write("test.dat", bytes);
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so equal rights
  // below mean that they were copied.
  std::filesystem::permissions(root + "/test.dat", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write |
                                                       std::filesystem::perms::group_read);
  Write("test.~da", "the previous backup");
  const CopyResult result = MakeBackupCopy("C:\\TEST.DAT", 1024);
  ASSERT_TRUE(result.ok()) << result.code;
  EXPECT_EQ(Read("test.~da"), bytes);
  EXPECT_EQ(std::filesystem::status(root + "/test.~da").permissions(),
            std::filesystem::status(root + "/test.dat").permissions());
  // Two also shows that the lower-case test.~da was replaced, with no TEST.~DA created beside it.
  EXPECT_EQ(FileCount(), 2u);
}

// The four values after the label go to InjectFault; code is also the answer expected from the
// copy, and failedName the file it must blame.
struct FaultCase {
  const char* label;
  FaultOp op;
  const char* pathPart;
  dos::IoCode code;
  int skip;
  const char* failedName;
};

// Whatever fails, the earlier backup is left as it was and no temporary file stays behind.
class BackupFaultTest : public BackupCopyTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BackupFaultTest, AFailedCopyKeepsThePreviousBackup) {
  const FaultCase& c = GetParam();
  Write("test.dat", std::string(5000, 'n'));
  Write("test.~da", "old");
  dos::testing::InjectFault(c.op, c.pathPart, c.code, c.skip);
  const CopyResult result = MakeBackupCopy("C:\\TEST.DAT", 1024);
  EXPECT_EQ(result.code, c.code);
  EXPECT_EQ(result.failedName, c.failedName);
  EXPECT_EQ(Read("test.~da"), "old");
  EXPECT_EQ(Read("test.dat"), std::string(5000, 'n'));
  EXPECT_EQ(FileCount(), 2u);
}

// Faults on the source blame the name as the caller wrote it. Faults on the temporary file or the
// rename blame the backup, in the lower case it has on the host, and not the temporary name.
INSTANTIATE_TEST_SUITE_P(
    Table, BackupFaultTest,
    ::testing::Values(
        FaultCase{"SourceOpen", FaultOp::Open, "test.dat", dos::kAccessDenied, 0, "C:\\TEST.DAT"},
        FaultCase{"SourceRead", FaultOp::Read, "test.dat", dos::kReadError, 2, "C:\\TEST.DAT"},
        FaultCase{"TemporaryCreate", FaultOp::Create, ".~da.~", dos::kAccessDenied, 0, "C:\\test.~da"},
        FaultCase{"BackupWrite", FaultOp::Write, ".~da.~", dos::kWriteError, 3, "C:\\test.~da"},
        FaultCase{"Rename", FaultOp::Rename, "", dos::kAccessDenied, 0, "C:\\test.~da"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BackupCopyTest, ABackupThatWouldBeTheFileItselfIsRefused) {
  // "~~~" keeps two characters of its extension and names the file itself; a link by the
  // backup's name leads back to it as well.
  Write("test.~~~", "keep");
  Write("orig.bin", "original");
  std::filesystem::create_symlink(root + "/orig.bin", root + "/orig.~bi");
  for (const char* name : {"C:\\TEST.~~~", "C:\\ORIG.BIN"})
    EXPECT_EQ(MakeBackupCopy(name).code, dos::kAccessDenied) << name;
  // The refusal alone is not enough: the contents must have survived the attempt.
  EXPECT_EQ(Read("test.~~~"), "keep");
  EXPECT_EQ(Read("orig.bin"), "original");
}

// The backup is the file as it was: with its date (not the time of the change), and a sparse
// file's backup takes about the room of its data, not of its size.
TEST_F(BackupCopyTest, TheBackupKeepsTheDateAndTheHoles) {
  constexpr off_t kSize = off_t{256} << 20;
  {
    const int fd = ::open(HostPath("image.bin").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Only the first and last four bytes are written, so the gap between them can become a hole.
    ASSERT_EQ(::pwrite(fd, "boot", 4, 0), 4);
    ASSERT_EQ(::pwrite(fd, "ende", 4, kSize - 4), 4);
    ::close(fd);
  }
  const uint32_t stamp = dos::PackDateTime({2001, 9, 3, 8, 15, 0});
  {
    // The date is set after the writes, which would otherwise move it to the present.
    dos::DosFile f;
    ASSERT_EQ(f.Open("C:\\IMAGE.BIN"), dos::kOk);
    ASSERT_EQ(f.SetDateTime(stamp), dos::kOk);
  }
  struct stat st {};
  ASSERT_EQ(::stat(HostPath("image.bin").c_str(), &st), 0);
  // If the source itself takes more than 1 MiB of its 256 MiB, it has no real hole, and the same
  // limit on the backup would prove nothing.
  if (st.st_blocks * 512 > (1 << 20)) GTEST_SKIP() << "this file system keeps no holes";
  ASSERT_TRUE(MakeBackupCopy("C:\\IMAGE.BIN").ok());
  ASSERT_EQ(::stat(HostPath("image.~bi").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, kSize);
  EXPECT_LE(st.st_blocks * 512, 1 << 20);
  dos::DosFile backup;
  uint32_t packed = 0;
  ASSERT_EQ(backup.Open("C:\\IMAGE.~BI", dos::OpenMode::Read), dos::kOk);
  ASSERT_EQ(backup.GetDateTime(packed), dos::kOk);
  EXPECT_EQ(packed, stamp);
  // Size and room would also fit a file that is one single hole, so the data at the far end is
  // read back.
  char tail[4] = {};
  ASSERT_EQ(backup.ReadAt(kSize - 4, tail, 4), dos::kOk);
  EXPECT_EQ(std::string(tail, 4), "ende");
}

}  // namespace
}  // namespace vexel::test
