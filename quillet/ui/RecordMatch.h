#pragma once

#include <cstdint>
#include <string>

#include "quillet/ui/SearchSpec.h"

namespace quillet {

// Values of SearchSpec::Comparison; the search dialog's radio buttons 102 ... 108 in order.
enum SearchComparison : int16_t {
  CompareGreater = 0,
  CompareGreaterEqual = 1,
  CompareEqual = 2,
  CompareLessEqual = 3,
  CompareLess = 4,
  CompareNotEqual = 5,
  CompareContains = 6,
};

/// True when the text reads completely as a signed 32-bit number: leading blanks, an optional
/// sign, then decimal digits, or "$" and hexadecimal digits. Nothing may follow; an empty text
/// or a value out of range is no number.
bool ParseNumberText(const std::string& text, int32_t& value);

/// The comparison of a search made ready once, so that a scan over many records only compares.
class RecordMatcher {
 public:
  RecordMatcher(const SearchSpec& spec, char fieldType);
  /// Tests one field text as the table engine returns it.
  bool Matches(const std::string& fieldText) const;

 private:
  int16_t comparison;
  bool caseSensitive;
  char fieldType;
  std::string value;
  bool wanted = false;  // logical fields
  std::string pattern;  // "$"
};

}  // namespace quillet
