#include "quillet/ui/RecordMatch.h"

#include <algorithm>

#include "quillet/engine/TableFile.h"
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

RecordMatcher::RecordMatcher(const SearchSpec& spec, const FieldDescriptor& field, sys::TextPage page)
    : RecordMatcher(spec, field.FieldType) {
  this->field = field;
  this->page = page;
  const unsigned char* toAnsi =
      field.FieldType == 'C' ? sys::ToAnsiTable(page) : sys::ToAnsiTable(sys::TextPage::Cp1252);
  byText = toAnsi == nullptr;
  if (byText) return;
  for (size_t b = 0; b < 256; ++b) {
    const char ansi = static_cast<char>(toAnsi[b]);
    fold[b] = static_cast<unsigned char>(caseSensitive ? ansi : UpperAscii(ansi));
  }
  key = comparison == CompareContains ? pattern : caseSensitive ? value : UpperAscii(value);
}

bool RecordMatcher::MatchesStored(const char* data) const {
  if (byText) {
    StoredFieldText(page, field, data, text);
    return Matches(text);
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(data + field.Offset);
  size_t length = field.Length;
  if (fieldType == 'L') {
    const bool isTrue = length > 0 && IsTrueLetter(static_cast<char>(bytes[0]));
    return comparison == CompareEqual ? isTrue == wanted : isTrue != wanted;
  }
  if (fieldType == 'C')
    while (length > 0 && bytes[length - 1] == ' ') --length;
  if (comparison == CompareContains) return ContainsStored(bytes, length);
  if (comparison == CompareEqual || comparison == CompareNotEqual) {
    const bool equal = length == key.size() && CompareStored(bytes, length) == 0;
    return equal == (comparison == CompareEqual);
  }
  const int c = CompareStored(bytes, length);
  switch (comparison) {
    case CompareGreater:
      return c > 0;
    case CompareGreaterEqual:
      return c >= 0;
    case CompareLessEqual:
      return c <= 0;
    case CompareLess:
      return c < 0;
    default:
      return false;
  }
}

int RecordMatcher::CompareStored(const unsigned char* bytes, size_t length) const {
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const size_t n = std::min(length, key.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = fold[bytes[i]];
    if (x != k[i]) return x < k[i] ? -1 : 1;
  }
  if (length == key.size()) return 0;
  return length < key.size() ? -1 : 1;
}

bool RecordMatcher::ContainsStored(const unsigned char* bytes, size_t length) const {
  const size_t m = key.size();
  if (m == 0) return true;
  if (m > length) return false;
  const auto first = static_cast<unsigned char>(key[0]);
  for (size_t i = 0; i + m <= length; ++i) {
    if (fold[bytes[i]] != first) continue;
    size_t j = 1;
    while (j < m && fold[bytes[i + j]] == static_cast<unsigned char>(key[j])) ++j;
    if (j == m) return true;
  }
  return false;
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
