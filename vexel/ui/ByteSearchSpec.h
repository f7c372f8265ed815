#pragma once

#include <cstdint>
#include <string>

namespace vexel {

// The last search, one for the whole program: F3 in any window goes on from where it ended.
struct ByteSearchSpec {
  bool Valid = false;
  bool FromFileStart = true;
  bool HexMode = true;
  bool CaseSensitive = false;
  int64_t StartOffset = 0;
  int16_t PatternLength = 0;
  std::string PatternText;
};

}  // namespace vexel
