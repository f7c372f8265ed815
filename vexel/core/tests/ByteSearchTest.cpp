/*
 * Runs SearchFile over files in a test directory and compares outcome and position with tables of
 * expected hits. One table repeats each row with several block sizes; another searches a sparse
 * file and counts the reads, to show that holes cost none. Further tests check the case-folding
 * table and the answer to a failed read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/FaultInjection.h"
#include "vexel/core/ByteSearch.h"
#include "vexel/core/tests/CoreFixture.h"

namespace vexel::test {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

SearchResult Search(const std::string& name, const std::string& pattern, int64_t from, bool fold,
                    size_t block) {
  // Each call opens its own stream, so no state carries over from one block size to the next.
  dos::FileStream file(name, dos::FileStream::Mode::OpenRead, 16);
  return SearchFile(file, Bytes(pattern), from, fold, block);
}

struct SearchCase {
  // Becomes part of the test's name, so it must be unique in the table and free of blanks.
  const char* label;
  // Rows with zero bytes give the length explicitly, because a plain literal would end at the
  // first zero.
  std::string file;
  std::string pattern;
  int64_t from;
  bool fold;
  int64_t found;  // -1 for none
};

class ByteSearchTest : public DriveTest, public ::testing::WithParamInterface<SearchCase> {};

// Every case runs with blocks of every small size, so that each hit also lies across a seam.
TEST_P(ByteSearchTest, FindsTheFirstHitFromTheOffset) {
  const SearchCase& c = GetParam();
  Write("f.bin", c.file);
  // With a block of 1 even a two-byte pattern is longer than the block, while 1 MiB exceeds the
  // longest file here, 5004 bytes.
  for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{7}, size_t{1} << 20}) {
    const SearchResult r = Search("C:\\F.BIN", c.pattern, c.from, c.fold, block);
    if (c.found < 0) {
      EXPECT_EQ(r.outcome, SearchResult::Outcome::NotFound) << block;
    } else {
      EXPECT_EQ(r.outcome, SearchResult::Outcome::Found) << block;
      EXPECT_EQ(r.position, c.found) << block;
    }
  }
}

// In SecondOfTwoStarts the bytes 00 00 01 begin to match 00 01 at offset 0, fail at the second
// byte and must still give a hit at 1. LongerThanTheRestFromOffset starts at 3, behind the only
// hit at 2. The folded rows pass patterns that are already in upper case. In
// FoldedNeighboursDoNotMatchLetters, 0x40 and 0x60 differ only in bit 0x20, just as "A" and "a"
// do, so folding by that bit without a check for letters would report a false hit.
INSTANTIATE_TEST_SUITE_P(
    Table, ByteSearchTest,
    ::testing::Values(
        SearchCase{"SecondOfTwoStarts", std::string("\0\0\1", 3), std::string("\0\1", 2), 0, false, 1},
        SearchCase{"FromTheStart", "AAAA", "AA", 0, false, 0},
        SearchCase{"BehindTheFirstHit", "AAAA", "AA", 2, false, 2},
        SearchCase{"NoRoomLeft", "AAAA", "AA", 4, false, -1},
        SearchCase{"EndsWithTheLastByte", "xxxxxxxxxyz", "yz", 0, false, 9},
        SearchCase{"LongerThanTheRest", "xxxxxxxxxyz", "xyz!", 0, false, -1},
        SearchCase{"LongerThanTheRestFromOffset", "abcdef", "cdef", 3, false, -1},
        SearchCase{"OffsetBeyondTheEnd", "abcdef", "f", 100, false, -1},
        SearchCase{"EmptyNeverHits", "abcdef", "", 0, false, -1},
        SearchCase{"ExactMissesOtherCase", "..F\xDCR..f\xFCr", "f\xFCr", 0, false, 7},
        SearchCase{"FoldedFindsUpper", "..F\xDCR..f\xFCr", "F\xDCR", 0, true, 2},
        SearchCase{"FoldedFindsLower", "..F\xDCR..f\xFCr", "F\xDCR", 3, true, 7},
        SearchCase{"FoldsUmlautsAndYDiaeresis", "-\xE4\xFC\xFF-", "\xC4\xDC\x9F", 0, true, 1},
        SearchCase{"FoldingKeepsOtherBytes", std::string("\x00\xF7\xD7\xDF", 4), std::string("\xF7\xD7\xDF", 3), 0, true, 1},
        // Runs of eight ASCII bytes are folded at once: the letters' neighbours stay.
        SearchCase{"FoldedAsciiRunsAndTheLettersNeighbours", "0123456789`az{@AZ[abcdefghijklmnopqrstuvwxyz",
                   "`AZ{@AZ[ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, true, 10},
        SearchCase{"FoldedNeighboursDoNotMatchLetters", "0123456789@@@@@@@@[[[[[[[[", "````````{{{{", 0, true, -1},
        SearchCase{"HitAtTheVeryEndOfALongFile", std::string(5000, 'a') + "Ende", "Ende", 0, false, 5000},
        SearchCase{"NegativeOffsetCountsAsZero", "abcabc", "abc", -5, false, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(UpperCaseTableTest, FoldsAnsiLettersOnly) {
  const auto& t = UpperCaseTable();
  EXPECT_EQ(t[0xE4], 0xC4);
  EXPECT_EQ(t[0xC4], 0xC4);
  EXPECT_EQ(t[0xFC], 0xDC);
  // The one letter here whose capital is not 0x20 lower: in Windows-1252 that place, 0xDF, holds
  // the sharp s.
  EXPECT_EQ(t[0xFF], 0x9F);
  EXPECT_EQ(t['a'], 'A');
  EXPECT_EQ(t['1'], '1');
  // Taking 0x20 away would turn it into 0xD7, the multiplication sign.
  EXPECT_EQ(t[0xF7], 0xF7) << "the division sign has no capital";
}

class ByteSearchFaultTest : public DriveTest {};

// A failed read ends the search with its code instead of running on over zeros.
TEST_F(ByteSearchFaultTest, AReadFaultEndsTheSearch) {
  Write("f.bin", std::string(100, 'x'));
  dos::testing::InjectFault(dos::testing::FaultOp::Read, "f.bin", dos::kReadError, 3, -1);
  // The file holds nothing but "x", so no hit can end the search before it meets the fault.
  const SearchResult r = Search("C:\\F.BIN", "yz", 0, false, 10);
  EXPECT_EQ(r.outcome, SearchResult::Outcome::Failed);
  EXPECT_EQ(r.code, dos::kReadError);
}

// A sparse file: one full block ending in "head", a hole of many blocks, "tail" and a hole to
// the end. Whatever the
// pattern, the search reads the data and never the holes.
constexpr int64_t kTailAt = int64_t{8} << 20;
constexpr int64_t kSparseSize = int64_t{12} << 20;
constexpr int64_t kSparseBlock = 4096;

struct HoleCase {
  const char* label;
  std::string pattern;
  int64_t from;
  int64_t found;  // -1 for none
};
// GoogleTest finds this overload by argument-dependent lookup and shows a row by its label instead
// of its raw bytes.
void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.label; }

class SparseSearchTest : public DriveTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(SparseSearchTest, ReadsNoHole) {
  const HoleCase& c = GetParam();
  Write("s.bin", std::string(static_cast<size_t>(kSparseBlock) - 4, 'x') + "head");
  // Extending the file first makes the append below land exactly at kTailAt, with a hole in front
  // of it.
  std::filesystem::resize_file(HostPath("s.bin"), kTailAt);
  std::ofstream(HostPath("s.bin"), std::ios::binary | std::ios::app) << "tail";
  std::filesystem::resize_file(HostPath("s.bin"), kSparseSize);
  dos::FileStream file("C:\\S.BIN", dos::FileStream::Mode::OpenRead, 16);
  int64_t start = 0, end = 0;
  ASSERT_EQ(file.DataExtent(0, start, end), dos::kOk);
  // Without holes the first extent reaches the tail, and the limit on reads could not be kept.
  if (end >= kTailAt) GTEST_SKIP() << "the file system keeps no holes";
  SearchResult r;
  // Only the search runs inside the counted call, so the setup and the extent query do not add to
  // the reads.
  const int reads = dos::testing::CountOperations([&] {
    r = SearchFile(file, Bytes(c.pattern), c.from, false, static_cast<size_t>(kSparseBlock));
  })[static_cast<size_t>(dos::testing::FaultOp::Read)];
  if (c.found < 0) {
    EXPECT_EQ(r.outcome, SearchResult::Outcome::NotFound);
  } else {
    EXPECT_EQ(r.outcome, SearchResult::Outcome::Found);
    EXPECT_EQ(r.position, c.found);
  }
  // Each of the two data runs takes a few blocks; the holes would take thousands.
  EXPECT_LE(reads, 8);
}

// Several hits cross the edge of a hole, whose bytes count as zeros. ZerosBeforeData starts two
// bytes before the tail, inside the hole; DataIntoAHole starts at 4095, the "d" of "head", and
// ends in the hole. ZerosToTheEnd starts at the "l" of "tail", three bytes after kTailAt.
// ManyZeros fits at 4096, the first byte of the hole, and ZerosInsideAHole right at its starting
// offset. NoData starts behind the only run of "x", so it finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Holes, SparseSearchTest,
    ::testing::Values(HoleCase{"TextBehindAHole", "tail", 0, kTailAt},
                      HoleCase{"TextNowhere", "ende", 0, -1},
                      HoleCase{"FromInsideAHole", "tail", 1 << 20, kTailAt},
                      HoleCase{"ZerosBeforeData", std::string("\0\0ta", 4), 1 << 20, kTailAt - 2},
                      HoleCase{"DataIntoAHole", std::string("d\0\0", 3), 0, kSparseBlock - 1},
                      HoleCase{"ZerosInsideAHole", std::string("\0\0\0", 3), 2 << 20, 2 << 20},
                      HoleCase{"ZerosToTheEnd", std::string("l\0", 2), 0, kTailAt + 3},
                      HoleCase{"ManyZeros", std::string(3000, '\0'), 0, kSparseBlock},
                      HoleCase{"NoData", "xxxx", kSparseBlock, -1}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vexel::test
