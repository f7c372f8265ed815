#pragma once

#include <cstdint>

// The vertical scroll range of a dump: lines of 16 bytes, several lines per scroll unit only
// where the bar's range would not hold them all.
namespace vexel {

constexpr int kBytesPerLine = 16;
/// The scroll bar's positions are 31-bit.
constexpr int32_t kMaxBarRange = 0x7FFFFFFF;

/// Lines per unit of the vertical bar: 1 below 32 GiB.
int64_t LinesPerStep(int64_t fileSize);
/// The vertical bar's maximum: one unit past the last line when the size is a multiple of 16.
int32_t VertRange(int64_t fileSize);
/// File offset of the top line at a bar position.
int64_t TopOffset(int32_t barPosition, int64_t linesPerStep);

}  // namespace vexel
