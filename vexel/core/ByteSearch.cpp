#include "vexel/core/ByteSearch.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/DosFile.h"
#include "platform/system/CodePage.h"

namespace vexel {

const std::array<uint8_t, 256>& UpperCaseTable() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<uint8_t>(sys::AnsiUpperChar(static_cast<char>(i)));
    return t;
  }();
  return table;
}

SearchResult SearchFile(const std::string& name, const std::vector<uint8_t>& pattern, int64_t from,
                        bool foldCase, size_t blockSize) {
  SearchResult result;
  const size_t n = pattern.size();
  if (from < 0) from = 0;
  dos::DosFile file;
  int64_t size = 0;
  dos::IoCode code = file.Open(name, dos::OpenMode::Read);
  if (code == dos::kOk) code = file.Size(size);
  if (code == dos::kOk && n > 0 && from <= size - static_cast<int64_t>(n)) code = file.Seek(from);
  if (code != dos::kOk) {
    result.outcome = SearchResult::Outcome::Failed;
    result.code = code;
    return result;
  }
  if (n == 0 || from > size - static_cast<int64_t>(n)) return result;
  blockSize = std::max(blockSize, size_t{1});
  // Each block follows the last n - 1 bytes of the one before, so that a hit across the seam
  // is seen whole.
  std::vector<uint8_t> buffer(n - 1 + blockSize);
  const std::array<uint8_t, 256>& upper = UpperCaseTable();
  size_t kept = 0;
  for (int64_t position = from; position < size;) {
    const auto want = static_cast<size_t>(std::min<int64_t>(size - position, static_cast<int64_t>(blockSize)));
    uint8_t* fresh = buffer.data() + kept;
    if (dos::IoCode failed = file.Read(fresh, want)) {
      result.outcome = SearchResult::Outcome::Failed;
      result.code = failed;
      return result;
    }
    if (foldCase)
      for (size_t i = 0; i < want; ++i) fresh[i] = upper[fresh[i]];
    const size_t total = kept + want;
    if (total >= n) {
      if (const void* hit = memmem(buffer.data(), total, pattern.data(), n)) {
        result.outcome = SearchResult::Outcome::Found;
        result.position = position - static_cast<int64_t>(kept) + (static_cast<const uint8_t*>(hit) - buffer.data());
        return result;
      }
    }
    const size_t keep = std::min(n - 1, total);
    std::memmove(buffer.data(), buffer.data() + total - keep, keep);
    kept = keep;
    position += static_cast<int64_t>(want);
  }
  return result;
}

}  // namespace vexel
