#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dos/DosError.h"

namespace quillet {

class TableFile;

// The records of a table for a scan in record order, either way, in blocks of whole records
// read apart from the table's one-record cache and its read window. A record that cannot be read
// is asked about (the table's retry question) when the scan comes to it, after every record
// before it in the scan's order: the question comes for the same record as when each record is
// read by itself.
class RecordBlocks {
 public:
  static constexpr size_t kBlockBytes = 64 * 1024;

  /// A scan from record `start` towards higher numbers (`ascending`) or lower ones.
  RecordBlocks(TableFile& table, int32_t start, bool ascending);

  /// Brings the next block: false at either end of the table, or when a read was given up
  /// (GaveUp() is then true).
  bool Next();
  /// The block's records Low() ... High(); the scan's order runs from High() down when it
  /// descends.
  int32_t Low() const { return low; }
  int32_t High() const { return low + count - 1; }
  /// Whole record recNo of the block, its deletion flag first.
  const char* Record(int32_t recNo) const { return buffer.data() + size_t(recNo - low) * length; }
  bool GaveUp() const { return gaveUp; }

 private:
  TableFile& table;
  size_t length;
  int32_t perBlock;
  std::vector<char> buffer;
  bool ascending;
  int32_t next;  // the first record in the scan's order not given yet
  int32_t low = 0;
  int32_t count = 0;
  // A record the last read stopped at, before the records given with it: asked about when the
  // scan comes to it.
  int32_t failedRecord = 0;
  dos::IoCode failedCode = dos::kOk;
  bool gaveUp = false;
};

}  // namespace quillet
