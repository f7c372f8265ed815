#include "quillet/ui/RecordMatch.h"

#include <algorithm>

#include "quillet/ui/CellValues.h"

namespace quillet {

namespace {

// Only a-z fold, as the old runtime's upper-casing did: umlauts keep their case.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return UpperAscii(c); });
  return s;
}

// Byte-wise with unsigned character codes; a text that is a prefix of the other is the smaller.
int CompareText(const std::string& a, const std::string& b, bool caseSensitive) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(caseSensitive ? a[i] : UpperAscii(a[i]));
    const auto y = static_cast<unsigned char>(caseSensitive ? b[i] : UpperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool IsTrueLetter(char c) {
  c = UpperAscii(c);
  return c == 'J' || c == 'T' || c == 'Y';
}

}  // namespace

// The cell editor reads the parts of a date by the same rule.
bool ParseNumberText(const std::string& text, int32_t& value) { return ReadInteger(text, value); }

RecordMatcher::RecordMatcher(const SearchSpec& spec, char fieldType)
    : comparison(spec.Comparison),
      caseSensitive(spec.CaseSensitive),
      fieldType(fieldType),
      value(spec.Value) {
  if (fieldType == 'L') wanted = !value.empty() && IsTrueLetter(value[0]);
  if (comparison == CompareContains) pattern = caseSensitive ? value : UpperAscii(value);
}

bool RecordMatcher::Matches(const std::string& fieldText) const {
  if (fieldType == 'L') {
    const bool isTrue = !fieldText.empty() && IsTrueLetter(fieldText[0]);
    return comparison == CompareEqual ? isTrue == wanted : isTrue != wanted;
  }
  if (comparison == CompareContains) {
    const std::string text = caseSensitive ? fieldText : UpperAscii(fieldText);
    return text.find(pattern) != std::string::npos;
  }
  const int c = CompareText(fieldText, value, caseSensitive);
  switch (comparison) {
    case CompareGreater:
      return c > 0;
    case CompareGreaterEqual:
      return c >= 0;
    case CompareEqual:
      return c == 0;
    case CompareLessEqual:
      return c <= 0;
    case CompareLess:
      return c < 0;
    case CompareNotEqual:
      return c != 0;
    default:
      return false;
  }
}

}  // namespace quillet
