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
