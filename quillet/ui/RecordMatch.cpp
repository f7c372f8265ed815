/*
 * Decides whether a record's field meets a search, either from the field's text or straight from
 * its stored bytes. The constructors do the work that is the same for every record: they fold the
 * sought value, build a table from stored byte to comparable character and, for "=" and "<>",
 * masked eight-byte words. FirstMatch walks a block of records through MatchesStored; "=" on
 * fields of eight bytes and more takes the quicker FirstEqual, where the words turn fields away
 * before EqualTail compares in full. After construction only the text buffer changes, which
 * MatchesStored refills when there is no byte table.
 */
#include "quillet/ui/RecordMatch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "quillet/engine/TableFile.h"
#include "quillet/ui/CellValues.h"

namespace quillet {

namespace {

// Only a-z fold, as the old runtime's upper-casing did: umlauts keep their case.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string s) {
  // The lambda selects the char overload; the bare name would be ambiguous here, since UpperAscii
  // names this function too.
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return UpperAscii(c); });
  return s;
}

// Byte-wise with unsigned character codes; a text that is a prefix of the other is the smaller.
int CompareText(const std::string& a, const std::string& b, bool caseSensitive) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Folding to capitals also decides the order against the signs between Z and a: 'a' (0x61)
    // sorts after '_' (0x5F) when case counts, but as 'A' (0x41) before it when it does not.
    const auto x = static_cast<unsigned char>(caseSensitive ? a[i] : UpperAscii(a[i]));
    const auto y = static_cast<unsigned char>(caseSensitive ? b[i] : UpperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Whatever is not J, T or Y in either case, a blank included, counts as not true, so a logical
// field has just two states in a search.
bool IsTrueLetter(char c) {
  c = UpperAscii(c);
  return c == 'J' || c == 'T' || c == 'Y';
}

}  // namespace

// The cell editor reads the parts of a date by the same rule.
bool ParseNumberText(const std::string& text, int32_t& value) { return ReadInteger(text, value); }

// Prepares what Matches needs and no more. The constructor for stored bytes runs this one first
// and builds on the pattern made here.
RecordMatcher::RecordMatcher(const SearchSpec& spec, char fieldType)
    : comparison(spec.Comparison),
      caseSensitive(spec.CaseSensitive),
      fieldType(fieldType),
      value(spec.Value) {
  // An empty value leaves wanted false, the same as F or N.
  if (fieldType == 'L') wanted = !value.empty() && IsTrueLetter(value[0]);
  if (comparison == CompareContains) pattern = caseSensitive ? value : UpperAscii(value);
}

RecordMatcher::RecordMatcher(const SearchSpec& spec, const FieldDescriptor& field, sys::TextPage page)
    : RecordMatcher(spec, field.FieldType) {
  this->field = field;
  this->page = page;
  // Character fields are converted from the table's own page, all other types by the Cp1252 table
  // whatever that page is.
  const unsigned char* toAnsi =
      field.FieldType == 'C' ? sys::ToAnsiTable(page) : sys::ToAnsiTable(sys::TextPage::Cp1252);
  byText = toAnsi == nullptr;
  // Without a byte table neither fold nor key is filled, so MatchesStored and FirstMatch must test
  // byText before they use either.
  if (byText) return;
  for (size_t b = 0; b < 256; ++b) {
    // Case is folded after the conversion, because the key holds converted characters; a single
    // lookup then does both steps for a stored byte.
    const char ansi = static_cast<char>(toAnsi[b]);
    fold[b] = static_cast<unsigned char>(caseSensitive ? ansi : UpperAscii(ansi));
  }
  key = comparison == CompareContains ? pattern : caseSensitive ? value : UpperAscii(value);
  if ((comparison == CompareEqual || comparison == CompareNotEqual) && fieldType != 'L') PrepareEqualWords();
}

// Leaves either equalImpossible set or the words filled. A field of length 0 gets neither, and
// EqualTail alone decides about it.
void RecordMatcher::PrepareEqualWords() {
  const size_t length = field.Length;
  if (length == 0) return;
  const bool trimmed = fieldType == 'C';
  // A character field equals the key when its first key.size() bytes fold to it and the rest
  // are blanks; any other field is its bytes as they stand, so only a key as long can equal it.
  if (key.size() > length || (!trimmed && key.size() != length)) {
    equalImpossible = true;
    return;
  }
  // For each byte of the field the bits that every byte giving the wanted character shares
  // (a field has at most 255 bytes).
  std::array<unsigned char, 256> mask{}, bits{};
  for (size_t i = 0; i < length; ++i) {
    // Starts with all bits and drops those in which a fitting byte differs from the first one. If
    // just 'A' (0x41) and 'a' (0x61) fit, they differ in 0x20, so the mask becomes 0xDF and the
    // bits 0x41.
    unsigned char all = 0xFF, first = 0;
    bool any = false;
    for (unsigned b = 0; b < 256; ++b) {
      bool fits = i < key.size() ? fold[b] == static_cast<unsigned char>(key[i]) : b == ' ';
      // The trimmed text ends with the key's last character: no blank stands there.
      if (trimmed && i + 1 == key.size() && b == ' ') fits = false;
      if (!fits) continue;
      if (!any) first = static_cast<unsigned char>(b);
      all = static_cast<unsigned char>(all & ~(b ^ first));
      any = true;
    }
    // A key ending in a blank comes here when no byte but the blank itself folds to one. "=" then
    // finds nothing, while "<>" matches every record.
    if (!any) {
      equalImpossible = true;
      return;
    }
    mask[i] = all;
    bits[i] = static_cast<unsigned char>(first & all);
  }
  // Words at 0, 8, 16 ... and one ending with the field (or with the bytes the words cover),
  // overlapping where the length is no multiple of eight; a field shorter than a word is one word
  // of its own bytes.
  const size_t covered = std::min(length, kMaxEqualWords * 8);
  auto add = [&](size_t at) {
    EqualWord& w = equalWords[equalWordCount++];
    w.at = static_cast<uint16_t>(at);
    const size_t n = std::min<size_t>(8, covered - at);
    // With n below 8 the rest of the mask stays zero, so those bytes of the word have no say.
    std::memcpy(&w.mask, mask.data() + at, n);
    std::memcpy(&w.bits, bits.data() + at, n);
  };
  if (covered < 8) {
    add(0);
    return;
  }
  for (size_t at = 0; at + 8 <= covered; at += 8) add(at);
  if (covered % 8 != 0) add(covered - 8);
}

// A pass means only that the field may be equal: a mask can admit more bytes than the fitting
// ones, and a field longer than 32 bytes is not covered whole. A failure is final.
bool RecordMatcher::EqualWordsPass(const unsigned char* bytes) const {
  uint64_t differ = 0;
  const size_t length = field.Length;
  // A short field is copied by its own length into a zeroed word, as a full eight-byte read would
  // run into the bytes behind it.
  if (length < 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, length);
    return ((word & equalWords[0].mask) ^ equalWords[0].bits) == 0;
  }
  for (size_t w = 0; w < equalWordCount; ++w) {
    uint64_t word;
    std::memcpy(&word, bytes + equalWords[w].at, sizeof word);
    differ |= (word & equalWords[w].mask) ^ equalWords[w].bits;
  }
  return differ == 0;
}

bool RecordMatcher::EqualStored(const char* data) const {
  if (equalImpossible) return false;
  if (equalWordCount > 0 && !EqualWordsPass(reinterpret_cast<const unsigned char*>(data + field.Offset))) return false;
  return EqualTail(data);
}

bool RecordMatcher::EqualTail(const char* data) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data + field.Offset);
  size_t length = field.Length;
  // Trimming comes before the length test: "AB" in a field of five is stored with three blanks,
  // and only the trimmed length 2 equals the key's.
  if (fieldType == 'C') length = WithoutTrailingBlanks(data + field.Offset, length);
  return length == key.size() && CompareStored(bytes, length) == 0;
}

// Requires Words to be equalWordCount and the field to have at least eight bytes, because each
// read takes a full word; FirstMatch checks both. As a template argument the number of words is
// fixed for the inner loop.
template <size_t Words>
int32_t RecordMatcher::FirstEqual(const char* records, size_t recordLength, int32_t count,
                                  bool ascending) const {
  // The words in registers for the whole block; only a field they let pass is trimmed.
  uint64_t mask[Words], bits[Words];
  size_t at[Words];
  for (size_t w = 0; w < Words; ++w) {
    mask[w] = equalWords[w].mask;
    bits[w] = equalWords[w].bits;
    // The 1 steps over the deletion flag: record points at the whole record, whereas field offsets
    // count from behind the flag.
    at[w] = size_t{1} + field.Offset + equalWords[w].at;
  }
  // Descending over three records tries the places 2, 1 and 0; the place returned still counts
  // from the first record.
  const int32_t first = ascending ? 0 : count - 1;
  const int32_t step = ascending ? 1 : -1;
  const auto stride = static_cast<ptrdiff_t>(recordLength) * step;
  const char* record = records + ptrdiff_t(first) * static_cast<ptrdiff_t>(recordLength);
  for (int32_t i = first, left = count; left > 0; --left, i += step, record += stride) {
    uint64_t differ = 0;
    for (size_t w = 0; w < Words; ++w) {
      uint64_t word;
      std::memcpy(&word, record + at[w], sizeof word);
      differ |= (word & mask[w]) ^ bits[w];
    }
    if (differ == 0 && EqualTail(record + 1)) return i;
  }
  return -1;
}

int32_t RecordMatcher::FirstMatch(const char* records, size_t recordLength, int32_t count,
                                  bool ascending) const {
  // "<>" stays with the general loop, since FirstEqual stops at equal fields. Logical fields and
  // fields converted to text have no words prepared.
  if (comparison == CompareEqual && !byText && fieldType != 'L' && field.Length >= 8) {
    if (equalImpossible) return -1;
    switch (equalWordCount) {
      case 1: return FirstEqual<1>(records, recordLength, count, ascending);
      case 2: return FirstEqual<2>(records, recordLength, count, ascending);
      case 3: return FirstEqual<3>(records, recordLength, count, ascending);
      case 4: return FirstEqual<4>(records, recordLength, count, ascending);
      default: break;
    }
  }
  if (ascending) {
    for (int32_t i = 0; i < count; ++i)
      if (MatchesStored(records + size_t(i) * recordLength + 1)) return i;
  } else {
    for (int32_t i = count - 1; i >= 0; --i)
      if (MatchesStored(records + size_t(i) * recordLength + 1)) return i;
  }
  return -1;
}

bool RecordMatcher::MatchesStored(const char* data) const {
  if (byText) {
    StoredFieldText(page, field, data, text);
    return Matches(text);
  }
  // "<>" is the plain negation of "=", so both rest on the same prepared words.
  if ((comparison == CompareEqual || comparison == CompareNotEqual) && fieldType != 'L')
    return EqualStored(data) == (comparison == CompareEqual);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data + field.Offset);
  size_t length = field.Length;
  if (fieldType == 'L') {
    const bool isTrue = length > 0 && IsTrueLetter(static_cast<char>(bytes[0]));
    return comparison == CompareEqual ? isTrue == wanted : isTrue != wanted;
  }
  if (fieldType == 'C') length = WithoutTrailingBlanks(data + field.Offset, length);
  if (comparison == CompareContains) return ContainsStored(bytes, length);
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
    // "=", "<>" and "$" were answered above, so only a value outside the enumeration arrives here,
    // and it matches nothing.
    default:
      return false;
  }
}

// Gives the sign of field against key. Only the stored bytes pass through fold; the key was folded
// by the constructor.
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
  // An empty key is contained in every field, as std::string::find has it for Matches.
  if (m == 0) return true;
  if (m > length) return false;
  const auto first = static_cast<unsigned char>(key[0]);
  for (size_t i = 0; i + m <= length; ++i) {
    if (fold[bytes[i]] != first) continue;
    // The first character has matched already. With five bytes and a key of three, i runs from 0
    // to 2, so i + j stays inside the field.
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
  // The value is kept as typed, so CompareText folds both sides here, whereas "$" uses the pattern
  // folded in advance.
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
