/*
 * Scales a dump's lines to the scroll bar: VertRange divides by LinesPerStep, and TopOffset needs
 * that same step to get back to an offset.
 */
#include "vexel/core/HexLayout.h"

namespace vexel {

int64_t LinesPerStep(int64_t fileSize) {
  if (fileSize < 0) fileSize = 0;
  // The added 1 keeps the step above 0, so VertRange can divide by it.
  return fileSize / kBytesPerLine / kMaxBarRange + 1;
}

int32_t VertRange(int64_t fileSize) {
  if (fileSize < 0) fileSize = 0;
  return static_cast<int32_t>(fileSize / kBytesPerLine / LinesPerStep(fileSize));
}

int64_t TopOffset(int32_t barPosition, int64_t linesPerStep) {
  return int64_t{barPosition} * kBytesPerLine * linesPerStep;
}

}  // namespace vexel
