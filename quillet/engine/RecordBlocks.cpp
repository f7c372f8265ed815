#include "quillet/engine/RecordBlocks.h"

#include <algorithm>
#include <new>

#include "quillet/engine/EngineHost.h"
#include "quillet/engine/TableFile.h"

namespace quillet {

RecordBlocks::RecordBlocks(TableFile& table, int32_t start, bool ascending)
    : table(table),
      length(table.GetHeader().RecordLength),
      perBlock(table.RecordsPerBlock(kBlockBytes)),
      ascending(ascending),
      next(start) {
  try {
    buffer.resize(size_t(std::min(perBlock, std::max(table.RecordCount(), 1))) * length);
  } catch (const std::bad_alloc&) {
    GetEngineHost().OutOfMemoryMessage();
    gaveUp = true;
  }
}

bool RecordBlocks::Next() {
  count = 0;
  // Descending, the records above a failure are read again without it before it is asked about.
  int32_t floor = 1;
  for (;;) {
    if (gaveUp || next < 1 || next > table.RecordCount()) return false;
    if (failedRecord == next) {
      failedRecord = 0;
      if (!table.AskReadAgain(failedCode)) {
        gaveUp = true;
        return false;
      }
    }
    const int32_t first =
        ascending ? next : std::max({floor, 1, static_cast<int32_t>(int64_t{next} - perBlock + 1)});
    const int32_t n = ascending ? std::min(perBlock, table.RecordCount() - next + 1) : next - first + 1;
    int32_t read = 0;
    const dos::IoCode code = table.ReadWholeRecords(first, n, buffer.data(), read);
    if (code == dos::kOk) {
      low = first;
      count = n;
      next = ascending ? first + n : first - 1;
      return true;
    }
    const int32_t stopped = first + read;  // the record the read could not bring whole
    if (stopped == next) {
      // The first record in the scan's order: asked about now.
      failedRecord = next;
      failedCode = code;
      continue;
    }
    failedRecord = stopped;
    failedCode = code;
    if (ascending) {
      low = first;
      count = read;
      next = stopped;
      return true;
    }
    floor = stopped + 1;
  }
}

}  // namespace quillet
