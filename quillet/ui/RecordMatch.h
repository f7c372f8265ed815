#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/system/CodePage.h"
#include "quillet/engine/FieldDescriptor.h"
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
  /// Ready as well for the stored bytes of `field`, its character fields in `page`.
  RecordMatcher(const SearchSpec& spec, const FieldDescriptor& field, sys::TextPage page);
  /// Tests one field text as the table engine returns it.
  bool Matches(const std::string& fieldText) const;
  /// Tests the field in `data` (a record's bytes behind its deletion flag) as Matches tests its
  /// text, comparing the stored bytes in place.
  bool MatchesStored(const char* data) const;
  /// The first of `count` whole records at `records` (`recordLength` bytes each, the deletion
  /// flag first) that MatchesStored, from the first record on or, not `ascending`, from the last
  /// one back: its place among them counted from the first, or -1 when none matches.
  int32_t FirstMatch(const char* records, size_t recordLength, int32_t count, bool ascending) const;

 private:
  int CompareStored(const unsigned char* text, size_t length) const;
  bool ContainsStored(const unsigned char* text, size_t length) const;
  bool EqualStored(const char* data) const;
  // The field after its words passed: trimmed and compared whole.
  bool EqualTail(const char* data) const;
  void PrepareEqualWords();
  bool EqualWordsPass(const unsigned char* bytes) const;
  template <size_t Words>
  int32_t FirstEqual(const char* records, size_t recordLength, int32_t count, bool ascending) const;

  int16_t comparison;
  bool caseSensitive;
  char fieldType;
  std::string value;
  bool wanted = false;  // logical fields
  std::string pattern;  // "$"
  // For the stored bytes.
  FieldDescriptor field;
  sys::TextPage page = sys::TextPage::Cp850;
  std::string key;  // the value or the pattern as the folded stored bytes compare with it
  unsigned char fold[256] = {};  // a stored byte as ANSI, upper-cased where the case does not count
  bool byText = false;  // a page of several bytes a character: the field's text is made
  // "=" and "<>": the field's first bytes against the key as masked words, so that a scan
  // trims and compares only the few fields that could be equal. A byte of the field belongs to
  // the key's byte there when (byte & mask) == bits; the words never turn an equal field away.
  struct EqualWord {
    uint64_t mask = 0;
    uint64_t bits = 0;
    uint16_t at = 0;
  };
  static constexpr size_t kMaxEqualWords = 4;
  std::array<EqualWord, kMaxEqualWords> equalWords{};
  size_t equalWordCount = 0;  // 0: the words are not used
  bool equalImpossible = false;  // no field's bytes can give the key
  mutable std::string text;
};

}  // namespace quillet
