#include <gtest/gtest.h>

#include <cstdint>

#include "vexel/core/HexLayout.h"

namespace vexel {
namespace {

struct RangeCase {
  int64_t size;
  int64_t linesPerStep;
  int32_t range;
};

// With the bar's 31-bit range a step stays one line up to 32 GiB, so every line can be the
// top line.
TEST(HexLayoutTest, RangesAndStepsByFileSize) {
  constexpr int64_t GiB = int64_t{1} << 30;
  for (const RangeCase& c : {
           RangeCase{0, 1, 0},
           RangeCase{16, 1, 1},
           RangeCase{17, 1, 1},
           RangeCase{32, 1, 2},
           RangeCase{524271, 1, 32766},
           RangeCase{524272, 1, 32767},
           RangeCase{100000000, 1, 6250000},
           RangeCase{6 * GiB, 1, 402653184},
           RangeCase{int64_t{16} * kMaxBarRange - 1, 1, kMaxBarRange - 1},
           RangeCase{int64_t{16} * kMaxBarRange, 2, kMaxBarRange / 2},
           RangeCase{int64_t{1} << 62, 134217729, 2147483632},
       }) {
    EXPECT_EQ(LinesPerStep(c.size), c.linesPerStep) << c.size;
    EXPECT_EQ(VertRange(c.size), c.range) << c.size;
    // The last line is reachable: the top line at the end of the range is at or past it.
    EXPECT_GE(TopOffset(VertRange(c.size), LinesPerStep(c.size)) + 16 * LinesPerStep(c.size),
              c.size - c.size % 16)
        << c.size;
  }
  EXPECT_EQ(TopOffset(VertRange(6 * GiB), 1), 6 * GiB);
  EXPECT_EQ(TopOffset(3, 2), 96);
}

}  // namespace
}  // namespace vexel
