#include "vexel/core/ByteSearch.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

namespace {

// A search without regard to case: Horspool's skip loop over the file's bytes as they are, each
// byte folded through the table only when it is looked at, so that most bytes are never touched.
class FoldedSearch {
 public:
  explicit FoldedSearch(const std::vector<uint8_t>& pattern)
      : pattern(pattern), upper(UpperCaseTable()) {
    const size_t n = pattern.size();
    std::array<size_t, 256> byFolded;
    byFolded.fill(n);
    for (size_t i = 0; i + 1 < n; ++i) byFolded[pattern[i]] = n - 1 - i;
    for (size_t b = 0; b < 256; ++b) {
      skip[b] = byFolded[upper[b]];
      // 0 stops the skip loop at a byte that may end a hit.
      skipOrStop[b] = upper[b] == pattern[n - 1] ? 0 : skip[b];
    }
  }

  /// Offset of the first hit in the bytes, or -1.
  int64_t Find(const uint8_t* bytes, size_t count) const {
    const size_t n = pattern.size();
    for (size_t i = 0; i + n <= count;) {
      const uint8_t tail = bytes[i + n - 1];
      if (const size_t step = skipOrStop[tail]) {
        i += step;
        continue;
      }
      if (Matches(bytes + i)) return static_cast<int64_t>(i);
      i += skip[tail];
    }
    return -1;
  }

 private:
  bool Matches(const uint8_t* at) const {
    for (size_t j = 0; j + 1 < pattern.size(); ++j)
      if (upper[at[j]] != pattern[j]) return false;
    return true;
  }

  const std::vector<uint8_t>& pattern;
  const std::array<uint8_t, 256>& upper;
  std::array<size_t, 256> skip{};
  std::array<size_t, 256> skipOrStop{};
};

}  // namespace

SearchResult SearchFile(dos::FileStream& file, const std::vector<uint8_t>& pattern, int64_t from,
                        bool foldCase, size_t blockSize) {
  SearchResult result;
  const auto fail = [&result](dos::IoCode code) {
    result.outcome = SearchResult::Outcome::Failed;
    result.code = code;
    return result;
  };
  const size_t n = pattern.size();
  from = std::max<int64_t>(from, 0);
  const int64_t size = file.Size();
  if (size < 0) return fail(file.Status());
  if (n == 0 || from > size - static_cast<int64_t>(n)) return result;
  blockSize = std::max(blockSize, size_t{1});
  const bool zerosMayHit = std::memchr(pattern.data(), 0, n) != nullptr;
  const FoldedSearch folded(pattern);
  // Each block follows the last n - 1 bytes of the one before, so that a hit across the seam
  // is seen whole.
  // Not cleared first: every byte is read or set before it is looked at, and clearing a block
  // costs more than searching the little data of a sparse file.
  const auto room = std::make_unique_for_overwrite<uint8_t[]>(n - 1 + blockSize);
  uint8_t* const buffer = room.get();
  size_t kept = 0;          // bytes before `position` at the buffer's start
  int64_t position = from;  // of the next byte to look at
  // Looks at `fresh` more bytes, put behind the kept ones; true on a hit.
  const auto look = [&](size_t fresh) {
    const size_t total = kept + fresh;
    int64_t hit = -1;
    if (foldCase) {
      hit = folded.Find(buffer, total);
    } else if (const void* at = memmem(buffer, total, pattern.data(), n)) {
      hit = static_cast<const uint8_t*>(at) - buffer;
    }
    if (hit >= 0) {
      result.outcome = SearchResult::Outcome::Found;
      result.position = position - static_cast<int64_t>(kept) + hit;
      return true;
    }
    const size_t keep = std::min(n - 1, total);
    std::memmove(buffer, buffer + total - keep, keep);
    kept = keep;
    position += static_cast<int64_t>(fresh);
    return false;
  };
  int64_t dataStart = 0, dataEnd = -1;
  while (position < size) {
    if (position >= dataEnd)
      if (dos::IoCode code = file.DataExtent(position, dataStart, dataEnd)) return fail(code);
    if (position < dataStart) {
      const int64_t holeEnd = std::min(dataStart, size);
      if (!zerosMayHit) {
        kept = 0;
        position = holeEnd;
        continue;
      }
      // The first n zeros of the hole meet what lies before it, its last n - 1 what follows;
      // every place between holds zeros only, as the first does.
      const bool jump = holeEnd - position > 2 * static_cast<int64_t>(n);
      const int64_t zerosEnd = jump ? position + static_cast<int64_t>(n) : holeEnd;
      while (position < zerosEnd) {
        const auto fresh = static_cast<size_t>(std::min<int64_t>(zerosEnd - position, static_cast<int64_t>(blockSize)));
        std::memset(buffer + kept, 0, fresh);
        if (look(fresh)) return result;
      }
      // The kept bytes are zeros and stand for the hole's last ones.
      if (jump) position = holeEnd;
      continue;
    }
    const auto want = static_cast<size_t>(std::min<int64_t>(dataEnd - position, static_cast<int64_t>(blockSize)));
    if (dos::IoCode code = file.ReadAt(position, buffer + kept, want)) return fail(code);
    if (look(want)) return result;
  }
  return result;
}

}  // namespace vexel
