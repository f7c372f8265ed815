#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/DosError.h"
#include "platform/dos/FileStream.h"

// Finding a run of bytes in a file of any size.
namespace vexel {

/// Each byte brought to upper case by the ANSI rules (e4 to c4, fc to dc, ff to 9f); other
/// bytes stay.
const std::array<uint8_t, 256>& UpperCaseTable();

struct SearchResult {
  enum class Outcome { Found, NotFound, Failed };
  Outcome outcome = Outcome::NotFound;
  int64_t position = -1;     // of the hit
  dos::IoCode code = dos::kOk;  // of a failed read
};

/// The first position at or after `from` where the open file holds `pattern`; with `foldCase`
/// the file's bytes are brought to upper case first (the pattern must be so already). An empty
/// pattern never hits. The file is read in blocks of `blockSize` bytes, each hit found across
/// block boundaries; a failed read ends the search. Holes of a sparse file are never read: a
/// pattern without a zero byte cannot lie in one, and for one with a zero byte a hole is known
/// to hold zeros.
SearchResult SearchFile(dos::FileStream& file, const std::vector<uint8_t>& pattern, int64_t from,
                        bool foldCase, size_t blockSize = size_t{1} << 20);

}  // namespace vexel
