/*
 * Tests the open-file object: opening and creating, sequential and positioned transfers, copying
 * between files, time stamps and handing over ownership. Each call answers with a DOS code, and
 * the file's content is then usually read from the host to see what really reached it. Many
 * expected strings depend on where the file position stands after a partial or failed call, so the
 * order of the calls matters. Injected faults apply to a kind of operation and a file name, and
 * can be delayed, limited or left in force until they are cleared.
 */
#include "platform/dos/DosFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/FaultInjection.h"
#include "platform/dos/tests/DosTree.h"

namespace dos {
namespace {

using testing::DosTree;
using testing::FaultOp;
using testing::InjectFault;

struct OpenCase {
  const char* name;
  const char* path;
  OpenMode mode;
  IoCode expected;
};

class OpenErrors : public DosTree, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenErrors, AnswerTheDosCode) {
  MakeHostDir("sub");
  WriteHost("sub/ro.dbf", "read only", 0444);
  WriteHost("sub/rw.dbf", "writable", 0644);
  DosFile file;
  EXPECT_EQ(file.Open(GetParam().path, GetParam().mode), GetParam().expected);
  // A failed open must leave the object closed, so later calls on it answer kFileNotOpen.
  EXPECT_EQ(file.IsOpen(), GetParam().expected == kOk);
}

// The tests run as root, so the read-only cases also show that the layer checks the mode itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenErrors,
    ::testing::Values(OpenCase{"ReadOnlyForReading", "C:\\SUB\\RO.DBF", OpenMode::Read, kOk},
                      OpenCase{"ReadOnlyForReadWrite", "C:\\SUB\\RO.DBF", OpenMode::ReadWrite, kAccessDenied},
                      OpenCase{"ReadOnlyForWriting", "C:\\SUB\\RO.DBF", OpenMode::Write, kAccessDenied},
                      OpenCase{"WritableForReadWrite", "C:\\SUB\\RW.DBF", OpenMode::ReadWrite, kOk},
                      OpenCase{"MissingFile", "C:\\SUB\\NONE.DBF", OpenMode::Read, kFileNotFound},
                      OpenCase{"MissingDirectory", "C:\\NODIR\\RW.DBF", OpenMode::Read, kPathNotFound},
                      OpenCase{"UnmappedDrive", "Q:\\RW.DBF", OpenMode::Read, kInvalidDrive},
                      OpenCase{"Directory", "C:\\SUB", OpenMode::Read, kAccessDenied}),
    [](const auto& info) { return std::string(info.param.name); });

// Creating over an existing file would empty it, so the read-only check has to come before the
// truncation. The content shows that it does.
TEST_F(DosTree, CreateRefusesReadOnlyFileAndKeepsIt) {
  WriteHost("ro.dbf", "keep", 0444);
  DosFile file;
  EXPECT_EQ(file.Create("C:\\RO.DBF"), kAccessDenied);
  EXPECT_EQ(ReadHost("ro.dbf"), "keep");
}

// A named pipe would hold an open until some writer came; it is refused at once instead.
TEST_F(DosTree, CreateNewMakesOnlyANewFile) {
  WriteHost("da.dbf", "alt");
  DosFile file;
  EXPECT_EQ(file.CreateNew("C:\\DA.DBF"), kAccessDenied);
  EXPECT_EQ(ReadHost("da.dbf"), "alt");
  // The same object can be used again after a refused create.
  ASSERT_EQ(file.CreateNew("C:\\NEU.DBF"), kOk);
  ASSERT_EQ(file.Write("x", 1), kOk);
  EXPECT_EQ(file.Sync(), kOk);
  EXPECT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadHost("neu.dbf"), "x");
}

TEST_F(DosTree, NamedPipeIsNoFileToOpenOrCreate) {
  ASSERT_EQ(::mkfifo((c + "/pipe.dbf").c_str(), 0644), 0);
  for (OpenMode mode : {OpenMode::Read, OpenMode::Write, OpenMode::ReadWrite}) {
    DosFile file;
    EXPECT_EQ(file.Open("C:\\PIPE.DBF", mode), kAccessDenied);
    EXPECT_FALSE(file.IsOpen());
  }
  DosFile file;
  EXPECT_EQ(file.Create("C:\\PIPE.DBF"), kAccessDenied);
  EXPECT_FALSE(file.IsOpen());
  // The refusal must not replace the pipe with an ordinary file either.
  struct stat st {};
  ASSERT_EQ(::stat((c + "/pipe.dbf").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(DosTree, ShortReadIs100WithTheBytesThatCame) {
  WriteHost("short.bin", "abcdef");
  DosFile file;
  ASSERT_EQ(file.Open("C:\\SHORT.BIN", OpenMode::Read), kOk);
  char buffer[10] = {};
  size_t got = 0;
  EXPECT_EQ(file.Read(buffer, 4, &got), kOk);
  EXPECT_EQ(got, 4u);
  // Two of the six bytes are left. A short read counts as an error, yet the bytes that came are
  // delivered and counted, so callers must look at the count as well as the code.
  EXPECT_EQ(file.Read(buffer, 10, &got), kReadError);
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(std::string(buffer, 2), "ef");
}

TEST_F(DosTree, PositionedTransfersLeaveThePositionAndFaultsSeeThem) {
  WriteHost("data.bin", "0123456789");
  DosFile file;
  ASSERT_EQ(file.Open("C:\\DATA.BIN"), kOk);
  ASSERT_EQ(file.Seek(1), kOk);
  char buffer[8] = {};
  size_t got = 0;
  EXPECT_EQ(file.ReadAt(6, buffer, 3, &got), kOk);
  EXPECT_EQ(std::string(buffer, got), "678");
  EXPECT_EQ(file.ReadAt(8, buffer, 4, &got), kReadError);  // the end: the bytes up to it
  EXPECT_EQ(std::string(buffer, got), "89");
  // The content is now 012ab56789. The sequential read below starts at offset 1 and returns "12a",
  // so it sees this write while its position is untouched by it.
  EXPECT_EQ(file.WriteAt(3, "ab", 2), kOk);
  // A negative offset is refused as a seek error, for reading and writing alike.
  EXPECT_EQ(file.ReadAt(-1, buffer, 1), kSeekError);
  EXPECT_EQ(file.WriteAt(-1, "x", 1), kSeekError);
  ASSERT_EQ(file.Read(buffer, 3), kOk);  // still where the seek left it
  EXPECT_EQ(std::string(buffer, 3), "12a");
  // A positioned transfer stands for a seek and a transfer, and either can fail.
  InjectFault(FaultOp::Seek, "data.bin", kSeekError);
  EXPECT_EQ(file.ReadAt(0, buffer, 1), kSeekError);
  InjectFault(FaultOp::Write, "data.bin", kWriteError);
  EXPECT_EQ(file.WriteAt(0, "x", 1), kWriteError);
  testing::InjectPartialWrite("data.bin", kWriteError);
  // Half of the four bytes are written before the failure: W and X land at offsets 5 and 6, giving
  // 012abWX789.
  EXPECT_EQ(file.WriteAt(5, "WXYZ", 4), kWriteError);
  // A damaged place: the bytes before it come, until it heals after two reads.
  testing::InjectBadByte("data.bin", 7, kReadError, 2);
  for (int i = 0; i < 2; ++i) {
    // The read starts at 4 and the bad byte is at 7, so three bytes arrive before the error.
    EXPECT_EQ(file.ReadAt(4, buffer, 6, &got), kReadError);
    EXPECT_EQ(std::string(buffer, got), "bWX");
  }
  EXPECT_EQ(file.ReadAt(0, buffer, 3, &got), kOk);  // before it: no failure, none counted
  EXPECT_EQ(file.ReadAt(4, buffer, 6, &got), kOk);
  EXPECT_EQ(std::string(buffer, got), "bWX789");
}

TEST_F(DosTree, InjectedDiskFullWritesNothing) {
  WriteHost("data.bin", "0123456789");
  DosFile file;
  ASSERT_EQ(file.Open("C:\\DATA.BIN"), kOk);
  // The last argument lets one write pass before the fault strikes. After the seek to 2, "ab"
  // fills offsets 2 and 3, "cd" fails and leaves the position at 4, and "ef" goes to 4 and 5.
  InjectFault(FaultOp::Write, "data.bin", kWriteError, 1);
  ASSERT_EQ(file.Seek(2), kOk);
  EXPECT_EQ(file.Write("ab", 2), kOk);
  EXPECT_EQ(file.Write("cd", 2), kWriteError);
  EXPECT_EQ(file.Write("ef", 2), kOk);  // the fault was for one write only
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadHost("data.bin"), "01abef6789");
}

TEST_F(DosTree, APartialWriteWritesHalfAndFails) {
  WriteHost("data.bin", "0123456789");
  DosFile file;
  ASSERT_EQ(file.Open("C:\\DATA.BIN"), kOk);
  testing::InjectPartialWrite("data.bin", kWriteError);
  // Three of the six bytes are written and the position moves with them, so the X that follows
  // lands at offset 3. After a failed write the position cannot be taken as unchanged.
  EXPECT_EQ(file.Write("abcdef", 6), kWriteError);
  EXPECT_EQ(file.Write("X", 1), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadHost("data.bin"), "abcX456789");
}

namespace {
// Record has no object to write to, so the list lives at namespace scope. It has to be cleared
// before use and the hook removed afterwards, or operations from elsewhere would be added.
std::vector<FaultOp> seen;
void Record(FaultOp op, const std::string&, const std::string&) { seen.push_back(op); }
}  // namespace

TEST_F(DosTree, TheOperationHookSeesEveryOperationInTurn) {
  WriteHost("data.bin", "0123");
  seen.clear();
  testing::SetOperationHook(Record);
  {
    // The object is destroyed at the end of this block while the hook is still set. The list
    // expects a single Close, so destroying a file that is already closed must not report another.
    DosFile file;
    ASSERT_EQ(file.Open("C:\\DATA.BIN"), kOk);
    char c;
    ASSERT_EQ(file.Seek(1), kOk);
    ASSERT_EQ(file.Read(&c, 1), kOk);
    ASSERT_EQ(file.Write(&c, 1), kOk);
    ASSERT_EQ(file.Flush(), kOk);
    ASSERT_EQ(file.Close(), kOk);
  }
  ASSERT_EQ(RenameFile("C:\\DATA.BIN", "C:\\NEU.BIN"), kOk);
  testing::SetOperationHook(nullptr);
  EXPECT_EQ(seen, (std::vector<FaultOp>{FaultOp::Open, FaultOp::Seek, FaultOp::Read, FaultOp::Write,
                                        FaultOp::Flush, FaultOp::Close, FaultOp::Rename}));
  // A flush can fail as well.
  DosFile file;
  ASSERT_EQ(file.Open("C:\\NEU.BIN"), kOk);
  InjectFault(FaultOp::Flush, "", kWriteError);
  EXPECT_EQ(file.Flush(), kWriteError);
}

// Each copy goes on where the last one stopped in both files. From offset 2, "234" and then "56"
// go to offset 1 onwards. The request for 10 finds only "789" left: these are still copied, and
// the answer is kReadError. The last byte of the target, j, is never reached.
TEST_F(DosTree, CopyFromMovesBothPositionsAndAShortSourceIs100) {
  WriteHost("from.bin", "0123456789");
  WriteHost("to.bin", "abcdefghij");
  DosFile from, to;
  ASSERT_EQ(from.Open("C:\\FROM.BIN", OpenMode::Read), kOk);
  ASSERT_EQ(to.Open("C:\\TO.BIN"), kOk);
  ASSERT_EQ(from.Seek(2), kOk);
  ASSERT_EQ(to.Seek(1), kOk);
  EXPECT_EQ(to.CopyFrom(from, 3), kOk);
  EXPECT_EQ(to.CopyFrom(from, 2), kOk);
  EXPECT_EQ(to.CopyFrom(from, 10), kReadError);
  InjectFault(FaultOp::Write, "to.bin", kWriteError);
  // The source is at its end by now, yet the write fault is what gets reported.
  EXPECT_EQ(to.CopyFrom(from, 1), kWriteError);
  InjectFault(FaultOp::Read, "from.bin", kReadError);
  EXPECT_EQ(to.CopyFrom(from, 1), kReadError);
  ASSERT_EQ(to.Close(), kOk);
  EXPECT_EQ(ReadHost("to.bin"), "a23456789j");
}

TEST_F(DosTree, APartialWriteFaultCopiesHalf) {
  WriteHost("from.bin", "0123456789");
  WriteHost("to.bin", "abcdefghij");
  DosFile from, to;
  ASSERT_EQ(from.Open("C:\\FROM.BIN", OpenMode::Read), kOk);
  ASSERT_EQ(to.Open("C:\\TO.BIN"), kOk);
  testing::InjectPartialWrite("to.bin", kWriteError);
  // Half of the six bytes are copied, and both positions stand at 3 afterwards. The next single
  // byte is therefore the 3 from the source, written at offset 3.
  EXPECT_EQ(to.CopyFrom(from, 6), kWriteError);
  EXPECT_EQ(to.CopyFrom(from, 1), kOk);
  ASSERT_EQ(to.Close(), kOk);
  EXPECT_EQ(ReadHost("to.bin"), "0123efghij");
}

TEST_F(DosTree, FaultsHitOnlyTheNamedFileAndKind) {
  WriteHost("a.bin", "aaaa");
  WriteHost("b.bin", "bbbb");
  // The count of -1 keeps the fault active, and 0 means that no read is let through first. The
  // file is matched by name, here in capitals and in other tests in lower case.
  InjectFault(FaultOp::Read, "A.BIN", kReadError, 0, -1);
  DosFile a;
  DosFile b;
  ASSERT_EQ(a.Open("C:\\A.BIN", OpenMode::Read), kOk);
  ASSERT_EQ(b.Open("C:\\B.BIN", OpenMode::Read), kOk);
  char buffer[4];
  EXPECT_EQ(b.Read(buffer, 4), kOk);
  EXPECT_EQ(a.Read(buffer, 4), kReadError);
  // The seek succeeds because the fault is for reads only.
  EXPECT_EQ(a.Seek(0), kOk);
  EXPECT_EQ(a.Read(buffer, 4), kReadError);  // until cleared
  testing::ClearFaults();
  EXPECT_EQ(a.Read(buffer, 4), kOk);
}

// Closing a file that is not open is an error here, not a silent success.
TEST_F(DosTree, OperationsOnAClosedFileAre103) {
  DosFile file;
  char byte = 0;
  int64_t size = 0;
  EXPECT_EQ(file.Read(&byte, 1), kFileNotOpen);
  EXPECT_EQ(file.Write(&byte, 1), kFileNotOpen);
  EXPECT_EQ(file.Size(size), kFileNotOpen);
  EXPECT_EQ(file.Close(), kFileNotOpen);
}

TEST_F(DosTree, PositionsBeyondFourGigabytes) {
  DosFile file;
  ASSERT_EQ(file.Create("C:\\BIG.BIN"), kOk);
  // The constant is widened before the shift, because 5 << 30 does not fit an int. Cut to 32 bits,
  // the offset 5368709127 would become 1073741831, and the size check below would fail.
  const int64_t far = (int64_t{5} << 30) + 7;  // a sparse file, nothing is written before it
  ASSERT_EQ(file.Seek(far), kOk);
  ASSERT_EQ(file.Write("Z", 1), kOk);
  int64_t size = 0;
  int64_t position = 0;
  ASSERT_EQ(file.Size(size), kOk);
  ASSERT_EQ(file.Position(position), kOk);
  EXPECT_EQ(size, far + 1);
  EXPECT_EQ(position, far + 1);
  ASSERT_EQ(file.Seek(far), kOk);
  char byte = 0;
  ASSERT_EQ(file.Read(&byte, 1), kOk);
  EXPECT_EQ(byte, 'Z');
  EXPECT_EQ(file.Seek(-1), kSeekError);
  // The new length is the argument and does not come from the current position.
  ASSERT_EQ(file.Truncate(3), kOk);
  ASSERT_EQ(file.Size(size), kOk);
  EXPECT_EQ(size, 3);
}

TEST_F(DosTree, SetDateTimeIsSeenByTheHost) {
  WriteHost("stamp.dbf", "x");
  DosFile file;
  ASSERT_EQ(file.Open("C:\\STAMP.DBF"), kOk);
  const uint32_t packed = PackDateTime(DateTime{1996, 2, 29, 13, 45, 58});
  // The packed value is local time, so the host's stamp is broken down with localtime_r below. It
  // is read after Close, which must not change it again.
  ASSERT_EQ(file.SetDateTime(packed), kOk);
  uint32_t back = 0;
  ASSERT_EQ(file.GetDateTime(back), kOk);
  EXPECT_EQ(back, packed);
  EXPECT_EQ(file.Close(), kOk);

  struct stat st {};
  ASSERT_EQ(stat((c + "/stamp.dbf").c_str(), &st), 0);
  struct tm tm {};
  localtime_r(&st.st_mtime, &tm);
  EXPECT_EQ(tm.tm_year + 1900, 1996);
  EXPECT_EQ(tm.tm_mon + 1, 2);
  EXPECT_EQ(tm.tm_mday, 29);
  EXPECT_EQ(tm.tm_hour, 13);
  EXPECT_EQ(tm.tm_min, 45);
  EXPECT_EQ(tm.tm_sec, 58);
}

TEST_F(DosTree, MovingHandsOverTheOpenFile) {
  WriteHost("m.bin", "xyz");
  DosFile first;
  ASSERT_EQ(first.Open("C:\\M.BIN", OpenMode::Read), kOk);
  DosFile second = std::move(first);
  // The source has to let go of the handle, or both objects would close it. IsOpen is still valid
  // on the moved-from object.
  EXPECT_FALSE(first.IsOpen());
  char buffer[3];
  EXPECT_EQ(second.Read(buffer, 3), kOk);
  EXPECT_EQ(second.Name(), "C:\\M.BIN");
}

TEST_F(DosTree, ReadOnlyHandleRefusesWrites) {
  WriteHost("w.bin", "abc");
  DosFile file;
  ASSERT_EQ(file.Open("C:\\W.BIN", OpenMode::Read), kOk);
  // The host reports EBADF for a write to a read-only descriptor, which would map to
  // kInvalidHandle. The DOS answer is therefore kAccessDenied by a decision of the layer.
  EXPECT_EQ(file.Write("q", 1), kAccessDenied);
  EXPECT_EQ(ReadHost("w.bin"), "abc");
}

}  // namespace
}  // namespace dos
