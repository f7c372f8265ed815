#include "platform/dos/FileStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dos/FaultInjection.h"
#include "platform/dos/tests/DosTree.h"

namespace dos {
namespace {

using testing::DosTree;
using testing::FaultOp;
using testing::InjectFault;

std::string ReadString(FileStream& stream, size_t count) {
  std::string text(count, '\xEE');
  stream.Read(text.data(), count);
  return text;
}

TEST_F(DosTree, StreamStatusSticksAfterAFailure) {
  WriteHost("data.bin", "0123456789");
  {
    FileStream stream("C:\\DATA.BIN", FileStream::Mode::OpenReadWrite, 4);
    ASSERT_EQ(stream.Status(), kOk);
    EXPECT_EQ(ReadString(stream, 2), "01");
    InjectFault(FaultOp::Read, "data.bin", kReadError);
    EXPECT_EQ(ReadString(stream, 3), std::string(3, '\0'));
    EXPECT_EQ(stream.Status(), kReadError);
    EXPECT_EQ(stream.Size(), -1);
    EXPECT_EQ(stream.Position(), -1);
    // The fault was for one read, yet the stream stays failed.
    EXPECT_EQ(ReadString(stream, 3), std::string(3, '\0'));
    stream.Seek(0);
    stream.Write("XX", 2);
    EXPECT_EQ(stream.Status(), kReadError);
  }
  EXPECT_EQ(ReadHost("data.bin"), "0123456789");
}

TEST_F(DosTree, StreamReadPastTheEndKeepsTheLastBytes) {
  WriteHost("tail.bin", "abcdefghij");
  FileStream stream("C:\\TAIL.BIN", FileStream::Mode::OpenRead, 4);
  stream.Seek(8);
  std::string got = ReadString(stream, 6);
  EXPECT_EQ(got, std::string("ij\0\0\0\0", 6));
  EXPECT_EQ(stream.Status(), kReadError);
}

TEST_F(DosTree, StreamReadAfterWriteSeesTheWrittenBytes) {
  WriteHost("mix.bin", "0123456789");
  FileStream stream("C:\\MIX.BIN", FileStream::Mode::OpenReadWrite, 8);
  stream.Seek(2);
  stream.Write("ab", 2);
  EXPECT_EQ(ReadString(stream, 3), "456");
  stream.Seek(0);
  EXPECT_EQ(ReadString(stream, 10), "01ab456789");
  EXPECT_EQ(stream.Position(), 10);
  stream.Write("XYZ", 3);  // appends
  EXPECT_EQ(stream.Size(), 13);
  stream.Seek(9);
  EXPECT_EQ(ReadString(stream, 4), "9XYZ");
  EXPECT_EQ(stream.Status(), kOk);
}

TEST_F(DosTree, StreamWritesReachTheFileAfterDestruction) {
  {
    FileStream stream("C:\\OUT.BIN", FileStream::Mode::CreateTruncate, 16);
    ASSERT_EQ(stream.Status(), kOk);
    stream.Write("hello", 5);
  }
  EXPECT_EQ(ReadHost("out.bin"), "hello");
}

TEST_F(DosTree, StreamWriteFaultLeavesTheFileAlone) {
  WriteHost("w.bin", "abcd");
  {
    FileStream stream("C:\\W.BIN", FileStream::Mode::OpenReadWrite, 16);
    stream.Write("1", 1);
    InjectFault(FaultOp::Write, "w.bin", kWriteError);
    stream.Write("2", 1);
    EXPECT_EQ(stream.Status(), kWriteError);
  }
  // What was written before the failure is kept; the failed write wrote nothing.
  EXPECT_EQ(ReadHost("w.bin"), "1bcd");
}

TEST_F(DosTree, StreamOpenFailures) {
  WriteHost("ro.bin", "r", 0444);
  FileStream missing("C:\\NONE.BIN", FileStream::Mode::OpenRead, 16);
  EXPECT_EQ(missing.Status(), kFileNotFound);
  EXPECT_EQ(missing.Size(), -1);
  FileStream readOnly("C:\\RO.BIN", FileStream::Mode::OpenReadWrite, 16);
  EXPECT_EQ(readOnly.Status(), kAccessDenied);
  FileStream reading("C:\\RO.BIN", FileStream::Mode::OpenRead, 16);
  reading.Write("x", 1);
  EXPECT_EQ(reading.Status(), kAccessDenied);
}

// Another program writes the file while the stream has it open: what a seek and a read give
// afterwards, and the size, are the file's now, whatever the buffer held.
struct OutsideChange {
  const char* label;
  const char* changed;  // the file as the other program leaves it
  int64_t seek;
  size_t count;
  const char* read;  // what the read after the seek gives
};
void PrintTo(const OutsideChange& row, std::ostream* os) { *os << row.label; }

class StreamOutsideChange : public DosTree, public ::testing::WithParamInterface<OutsideChange> {};

TEST_P(StreamOutsideChange, ReadsWhatTheFileHoldsNow) {
  const OutsideChange& row = GetParam();
  WriteHost("shared.bin", "0123456789abcdef");
  FileStream stream("C:\\SHARED.BIN", FileStream::Mode::OpenRead, 64);
  stream.Seek(0);
  ASSERT_EQ(ReadString(stream, 16), "0123456789abcdef");
  // In place, as a program that writes into the file does (the stream keeps its open file).
  {
    DosFile other;
    ASSERT_EQ(other.Open("C:\\SHARED.BIN", OpenMode::ReadWrite), kOk);
    ASSERT_EQ(other.Truncate(0), kOk);
    ASSERT_EQ(other.Write(row.changed, std::strlen(row.changed)), kOk);
  }
  EXPECT_EQ(stream.Size(), static_cast<int64_t>(std::strlen(row.changed)));
  stream.Seek(row.seek);
  EXPECT_EQ(ReadString(stream, row.count), std::string(row.read, row.count));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StreamOutsideChange,
    ::testing::Values(OutsideChange{"Rewritten", "ABCDEFGHIJKLMNOP", 4, 4, "EFGH"},
                      OutsideChange{"Shortened", "0123", 2, 2, "23"},
                      // The old bytes past the new end are not handed out again.
                      OutsideChange{"ShortenedBelowTheRead", "012", 2, 3, "2\0\0"},
                      OutsideChange{"Grown", "0123456789abcdefXYZ", 15, 4, "fXYZ"}),
    [](const ::testing::TestParamInfo<OutsideChange>& info) { return std::string(info.param.label); });

TEST_F(DosTree, StreamSizeCountsBytesNotYetWrittenOut) {
  WriteHost("grow.bin", "0123");
  FileStream stream("C:\\GROW.BIN", FileStream::Mode::OpenReadWrite, 64);
  stream.Seek(4);
  stream.Write("456", 3);
  EXPECT_EQ(stream.Size(), 7);
  EXPECT_EQ(ReadHost("grow.bin"), "0123");
}

TEST_F(DosTree, StreamReadAtFailsWithoutFailingTheStream) {
  WriteHost("at.bin", "0123456789");
  FileStream stream("C:\\AT.BIN", FileStream::Mode::OpenReadWrite, 4);
  stream.Seek(1);
  stream.Write("X", 1);  // in the buffer only: ReadAt writes it out first
  char got[4] = {};
  size_t n = 0;
  EXPECT_EQ(stream.ReadAt(0, got, 3, &n), kOk);
  EXPECT_EQ(std::string(got, n), "0X2");
  InjectFault(FaultOp::Read, "at.bin", kReadError);
  EXPECT_EQ(stream.ReadAt(0, got, 3, &n), kReadError);
  EXPECT_EQ(stream.Status(), kOk);
  EXPECT_EQ(stream.ReadAt(8, got, 4, &n), kReadError);  // short: two bytes left
  EXPECT_EQ(std::string(got, n), "89");
}

TEST_F(DosTree, StreamDataExtentsOfASparseFile) {
  // Data, a hole of a few MiB, data, and a hole up to the end.
  constexpr int64_t kMiB = int64_t{1} << 20;
  WriteHost("sparse.bin", "head");
  {
    DosFile f;
    ASSERT_EQ(f.Open("C:\\SPARSE.BIN", OpenMode::ReadWrite), kOk);
    ASSERT_EQ(f.WriteAt(8 * kMiB, "tail", 4), kOk);
    ASSERT_EQ(f.Truncate(16 * kMiB), kOk);
  }
  FileStream stream("C:\\SPARSE.BIN", FileStream::Mode::OpenRead, 16);
  int64_t start = 0, end = 0;
  ASSERT_EQ(stream.DataExtent(0, start, end), kOk);
  EXPECT_EQ(start, 0);
  // File systems keep data in blocks: the run ends at a block's end, far before the next data.
  EXPECT_GE(end, 4);
  EXPECT_LT(end, 8 * kMiB);
  ASSERT_EQ(stream.DataExtent(end, start, end), kOk);
  EXPECT_LE(start, 8 * kMiB);
  EXPECT_GT(start, 4);
  EXPECT_GE(end, 8 * kMiB + 4);
  EXPECT_LT(end, 16 * kMiB);
  ASSERT_EQ(stream.DataExtent(end, start, end), kOk);
  EXPECT_EQ(start, 16 * kMiB);
  EXPECT_EQ(end, 16 * kMiB);
  ASSERT_EQ(stream.DataExtent(20 * kMiB, start, end), kOk);
  EXPECT_EQ(start, 16 * kMiB);
}

class StreamAgainstModel : public DosTree, public ::testing::WithParamInterface<size_t> {};

// A fixed series of seeks, reads and writes crossing buffer boundaries must give what a plain
// byte vector gives, for any buffer size.
TEST_P(StreamAgainstModel, MatchesAByteVector) {
  std::string initial;
  for (int i = 0; i < 50; ++i) initial += static_cast<char>('a' + i % 26);
  WriteHost("model.bin", initial);
  std::vector<char> model(initial.begin(), initial.end());
  {
    FileStream stream("C:\\MODEL.BIN", FileStream::Mode::OpenReadWrite, GetParam());
    int64_t position = 0;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % range;
    };
    for (int step = 0; step < 400; ++step) {
      uint32_t op = next(3);
      if (op == 0) {
        position = next(static_cast<uint32_t>(model.size()) + 1);
        stream.Seek(position);
      } else if (op == 1) {
        size_t count = std::min<size_t>(next(12), model.size() - static_cast<size_t>(position));
        std::string got(count, '\0');
        stream.Read(got.data(), count);
        ASSERT_EQ(got, std::string(model.begin() + position, model.begin() + position + static_cast<long>(count)))
            << "step " << step;
        position += static_cast<int64_t>(count);
      } else {
        size_t count = 1 + next(10);
        std::string bytes(count, static_cast<char>('A' + step % 26));
        stream.Write(bytes.data(), count);
        if (model.size() < static_cast<size_t>(position) + count) model.resize(static_cast<size_t>(position) + count);
        std::memcpy(model.data() + position, bytes.data(), count);
        position += static_cast<int64_t>(count);
      }
      ASSERT_EQ(stream.Position(), position) << "step " << step;
      ASSERT_EQ(stream.Size(), static_cast<int64_t>(model.size())) << "step " << step;
    }
    ASSERT_EQ(stream.Status(), kOk);
  }
  EXPECT_EQ(ReadHost("model.bin"), std::string(model.begin(), model.end()));
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, StreamAgainstModel, ::testing::Values(1, 3, 7, 16, 4096));

}  // namespace
}  // namespace dos
