#pragma once

#include <cstdint>
#include <string>

namespace quillet {

// The last search of a browse window.
struct SearchSpec {
  int16_t FieldIndex = -1;  // -1: no search defined yet
  int16_t Comparison = 0;   // 0 ">", 1 ">=", 2 "=", 3 "<=", 4 "<", 5 "<>", 6 "$"
  std::string Value;        // at most 255 characters
  bool WholeFile = true;
  bool Ascending = true;
  bool CaseSensitive = false;
};

}  // namespace quillet
