/*
 * Checks how search input is read and compared with table fields. Number texts go through
 * ParseNumberText, which must accept the whole text or refuse it. RecordMatcher is then tested in
 * two ways: on a field's text with each comparison, and on the stored bytes of a record for equal
 * and unequal. The second way must agree with the first and must also find the right record in a
 * block of several. The cases are tables, so a new rule usually needs just another row.
 */
#include "quillet/ui/RecordMatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/CaseName.h"

namespace quillet {
namespace {

// One text with the expected result; value counts only when valid is true.
struct NumberCase {
  const char* text;
  bool valid;
  int32_t value;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, ReadsTheWholeText) {
  const NumberCase& c = GetParam();
  // A start value that none of the cases yields, so a write on a refused text shows up.
  int32_t value = -12345;
  EXPECT_EQ(ParseNumberText(c.text, value), c.valid) << '"' << c.text << '"';
  if (c.valid)
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  else
    EXPECT_EQ(value, -12345) << "a refused text leaves the value alone";
}

// Leading blanks are allowed, trailing ones are not, and a sign must stand directly before the
// digits or the $. A $ starts a hexadecimal number, so "$10" is 16 while a bare "ff" is refused.
// The range is checked after the sign is applied: "$80000000" is 2147483648 and one too large, but
// with a minus it is exactly INT32_MIN.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    ::testing::Values(NumberCase{"12", true, 12}, NumberCase{"  7", true, 7},
                      NumberCase{"-1", true, -1}, NumberCase{"+3", true, 3},
                      NumberCase{"0", true, 0}, NumberCase{"$10", true, 16},
                      NumberCase{"$ff", true, 255}, NumberCase{"-$10", true, -16},
                      NumberCase{"", false, 0}, NumberCase{"   ", false, 0},
                      NumberCase{"12abc", false, 0}, NumberCase{"2.5", false, 0},
                      NumberCase{"12 ", false, 0}, NumberCase{"1 2", false, 0},
                      NumberCase{"$", false, 0}, NumberCase{"-", false, 0},
                      NumberCase{"+-1", false, 0}, NumberCase{"- 1", false, 0},
                      NumberCase{"$g", false, 0}, NumberCase{"ff", false, 0},
                      NumberCase{"2147483647", true, 2147483647},
                      NumberCase{"-2147483648", true, INT32_MIN},
                      NumberCase{"2147483648", false, 0}, NumberCase{"$80000000", false, 0},
                      NumberCase{"-$80000000", true, INT32_MIN},
                      NumberCase{"99999999999999999999", false, 0}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return TestCaseName(info.param.text); });

// A search value and a field text with the expected answer. The comparison reads from the field to
// the value: CompareLess asks whether the field is less than the value.
struct MatchCase {
  // Becomes the name of the test case, so it must be unique in its table and consist of letters,
  // digits or underscores.
  const char* name;
  char type;
  int16_t comparison;
  const char* value;
  bool caseSensitive;
  const char* field;
  bool matches;
};

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTest, ComparesTheStoredText) {
  const MatchCase& c = GetParam();
  SearchSpec spec;
  spec.FieldIndex = 0;
  spec.Comparison = c.comparison;
  spec.Value = c.value;
  spec.CaseSensitive = c.caseSensitive;
  // This constructor takes just the field type, because the field's text is handed over ready and
  // nothing has to be cut out of a record.
  EXPECT_EQ(RecordMatcher(spec, c.type).Matches(c.field), c.matches);
}

// Text, number and date fields compare as character strings, so "29.02.1996" does not find the
// stored 19960229, and the prefix "Mei" is less than "Meier". Logical fields compare as truth
// values instead: J, T and Y in either case are true, and other contents are false. That is why F
// equals a field holding "?" and why T does not equal a blank one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchTest,
    ::testing::Values(
        // Numbers are stored right-aligned: "=" 12 does not find "   12".
        MatchCase{"NumericPadded", 'N', CompareEqual, "12", false, "   12", false},
        MatchCase{"NumericExact", 'N', CompareEqual, "   12", false, "   12", true},
        // Blanks sort below digits, so a padded 12 is "less" than 12.
        MatchCase{"NumericPaddedIsLess", 'N', CompareLess, "12", false, "   12", true},
        MatchCase{"ContainsIgnoringCase", 'C', CompareContains, "ab", false, "xABy", true},
        MatchCase{"ContainsWithCase", 'C', CompareContains, "ab", true, "xABy", false},
        MatchCase{"ContainsWithCaseExact", 'C', CompareContains, "AB", true, "xABy", true},
        MatchCase{"ContainsMissing", 'C', CompareContains, "abc", false, "xABy", false},
        MatchCase{"EqualIgnoringCase", 'C', CompareEqual, "m\xFCller", false, "M\xFCLLER", true},
        MatchCase{"EqualWithCase", 'C', CompareEqual, "meier", true, "Meier", false},
        // Only a-z fold; an umlaut keeps its case.
        MatchCase{"UmlautKeepsCase", 'C', CompareEqual, "\xFC", false, "\xDC", false},
        MatchCase{"ContainsUmlautKeepsCase", 'C', CompareContains, "\xE4", false, "B\xC4R", false},
        // Character codes compare unsigned: an umlaut lies above Z.
        MatchCase{"GreaterUnsigned", 'C', CompareGreater, "Z", true, "\xC4", true},
        MatchCase{"PrefixIsLess", 'C', CompareLess, "Meier", false, "Mei", true},
        MatchCase{"GreaterEqualSame", 'C', CompareGreaterEqual, "A", false, "a", true},
        MatchCase{"GreaterStrict", 'C', CompareGreater, "A", false, "a", false},
        MatchCase{"LessEqualBigger", 'C', CompareLessEqual, "A", false, "B", false},
        MatchCase{"LessEqualSame", 'C', CompareLessEqual, "b", false, "B", true},
        MatchCase{"NotEqual", 'C', CompareNotEqual, "A", false, "B", true},
        MatchCase{"NotEqualSame", 'C', CompareNotEqual, "A", false, "a", false},
        MatchCase{"EmptyValueEqualsEmptyField", 'C', CompareEqual, "", false, "", true},
        MatchCase{"DateStored", 'D', CompareEqual, "19960229", false, "19960229", true},
        MatchCase{"DateDotted", 'D', CompareEqual, "29.02.1996", false, "19960229", false},
        MatchCase{"LogicalTrueJ", 'L', CompareEqual, "J", false, "T", true},
        MatchCase{"LogicalTrueLowerY", 'L', CompareEqual, "Y", false, "y", true},
        MatchCase{"LogicalFalse", 'L', CompareEqual, "N", false, "F", true},
        MatchCase{"LogicalFalseAgainstTrue", 'L', CompareEqual, "F", false, "J", false},
        MatchCase{"LogicalUnequal", 'L', CompareNotEqual, "T", false, "F", true},
        MatchCase{"LogicalUnequalSame", 'L', CompareNotEqual, "T", false, "Y", false},
        MatchCase{"LogicalBlankIsFalse", 'L', CompareEqual, "T", false, " ", false},
        MatchCase{"LogicalUnknownIsFalse", 'L', CompareEqual, "F", false, "?", true}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

// "=" and "<>" over a field's stored bytes, which a scan first tests word by word: a field of
// each length (shorter than a word, a word, words overlapping at the end, longer than the words
// cover), blanks on either side, and code-page bytes that several stored bytes give.
struct StoredEqualCase {
  const char* name;
  // Tells how the stored bytes are to be read; the search value is in ANSI whatever the page, so ü
  // is the byte 81 in a code page 850 field and FC in the value.
  sys::TextPage page;
  char type;
  std::string stored;  // the whole field
  std::string value;
  bool caseSensitive;
  // The expected answer for CompareEqual; the test derives the one for CompareNotEqual by turning
  // it round.
  bool equal;
};

class StoredEqualTest : public ::testing::TestWithParam<StoredEqualCase> {};

TEST_P(StoredEqualTest, AnswersAsTheFieldsText) {
  const StoredEqualCase& c = GetParam();
  FieldDescriptor field;
  field.FieldType = c.type;
  // The length comes from the stored text, so a case must give its field with all its padding
  // blanks and at most 255 bytes.
  field.Length = static_cast<uint8_t>(c.stored.size());
  // Three bytes stand in front of the field. The offset does not count the deletion flag, which is
  // absent from the single record and added later in the block.
  field.Offset = 3;
  // The field stands behind other bytes of its record and before more of them.
  const std::string record = "ab\x81" + c.stored + "\xC4zz";
  std::string text;
  // The decoded text serves as the reference: the answer from the raw bytes must be the same as
  // the one from this text.
  StoredFieldText(c.page, field, record.data(), text);
  for (const int16_t comparison : {CompareEqual, CompareNotEqual}) {
    SearchSpec spec;
    spec.Comparison = comparison;
    spec.Value = c.value;
    spec.CaseSensitive = c.caseSensitive;
    const RecordMatcher matcher(spec, field, c.page);
    // The right side is true for an equal case under CompareEqual and for an unequal case under
    // CompareNotEqual, so one flag serves both comparisons.
    EXPECT_EQ(matcher.MatchesStored(record.data()), c.equal == (comparison == CompareEqual))
        << "comparison " << comparison;
    EXPECT_EQ(matcher.MatchesStored(record.data()), matcher.Matches(text)) << "comparison " << comparison;
    // A block of whole records: one that equals no value, then this record twice.
    const std::string other = " ab\x81" + std::string(c.stored.size(), '\x01') + "\xC4zz";
    // The records in the block begin with a blank flag byte and have the same length, which is the
    // step FirstMatch is given. A field of 20 bytes makes records of 27, with the field starting
    // at byte 4 of each.
    const std::string block = other + " " + record + " " + record;
    const bool matches = c.equal == (comparison == CompareEqual);
    // Searching forward, record 0 answers "unequal" at once, since its field of 01 bytes equals
    // none of the values. For "equal" the first hit is record 1, or -1 when the case does not
    // match.
    EXPECT_EQ(matcher.FirstMatch(block.data(), other.size(), 3, true),
              comparison == CompareNotEqual ? 0 : matches ? 1 : -1)
        << "comparison " << comparison;
    // With false the search runs from the end, so a match is found at record 2, the later of the
    // two copies. If the copies do not match, "unequal" falls back to record 0 and "equal" finds
    // nothing.
    EXPECT_EQ(matcher.FirstMatch(block.data(), other.size(), 3, false),
              matches ? 2 : comparison == CompareNotEqual ? 0 : -1)
        << "comparison " << comparison;
  }
}

// Long enough that a difference can lie far behind the first words: in BeyondTheWords just the
// fortieth byte differs.
const std::string k40As = std::string(40, 'A');

// Trailing blanks of a text field are padding and do not count, but leading blanks do, and so do
// blanks at the end of the value: "abc " does not equal a field holding abc. Number fields keep
// their blanks, so "12" does not equal "   12". In the UTF-8 case ü takes two stored bytes but one
// in the value, so positions in the field and the value do not line up. Case folding leaves
// umlauts alone, so a stored Ü is not found by ü.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredEqualTest,
    ::testing::Values(
        StoredEqualCase{"Overlapping", sys::TextPage::Cp850, 'C', "Kunde 12345         ", "kunde 12345", false, true},
        StoredEqualCase{"OverlappingWithCase", sys::TextPage::Cp850, 'C', "Kunde 12345         ", "kunde 12345", true, false},
        StoredEqualCase{"LastByteDiffers", sys::TextPage::Cp850, 'C', "Kunde 12345         ", "Kunde 12346", false, false},
        StoredEqualCase{"PrefixOfTheField", sys::TextPage::Cp850, 'C', "Kunde 12345         ", "Kunde 1234", false, false},
        StoredEqualCase{"FieldIsPrefix", sys::TextPage::Cp850, 'C', "Kunde 1234          ", "Kunde 12345", false, false},
        StoredEqualCase{"FullField", sys::TextPage::Cp850, 'C', "12345678901234567890", "12345678901234567890", false, true},
        StoredEqualCase{"LongerThanTheField", sys::TextPage::Cp850, 'C', "abcd", "abcde", false, false},
        StoredEqualCase{"ShorterThanAWord", sys::TextPage::Cp850, 'C', "ab ", "AB", false, true},
        StoredEqualCase{"OneByte", sys::TextPage::Cp850, 'C', "x", "X", false, true},
        StoredEqualCase{"OneByteBlank", sys::TextPage::Cp850, 'C', " ", "", false, true},
        StoredEqualCase{"ExactlyAWord", sys::TextPage::Cp850, 'C', "M\x81ller  ", "M\xFCller", false, true},
        StoredEqualCase{"UmlautKeepsItsCase", sys::TextPage::Cp850, 'C', "M\x9Aller  ", "M\xFCller", false, false},
        StoredEqualCase{"LeadingBlankCounts", sys::TextPage::Cp850, 'C', " abc    ", "abc", false, false},
        StoredEqualCase{"ValueWithTrailingBlank", sys::TextPage::Cp850, 'C', "abc     ", "abc ", false, false},
        StoredEqualCase{"EmptyValueBlankField", sys::TextPage::Cp850, 'C', std::string(20, ' '), "", false, true},
        StoredEqualCase{"EmptyValueFilledField", sys::TextPage::Cp850, 'C', "       x            ", "", false, false},
        StoredEqualCase{"BeyondTheWords", sys::TextPage::Cp850, 'C', k40As, std::string(39, 'a').append("b"), false, false},
        StoredEqualCase{"LongFieldEqual", sys::TextPage::Cp850, 'C', k40As, std::string(40, 'a'), false, true},
        StoredEqualCase{"LongFieldBlankBeyondTheWords", sys::TextPage::Cp850, 'C', std::string(33, 'A') + "x      ", std::string(33, 'A'), false, false},
        // Box-drawing bytes read as '-' and '+', a dotless i as 'i': each stands for the letter.
        StoredEqualCase{"SeveralBytesOneCharacter", sys::TextPage::Cp850, 'C', "\xC4\xCD-\xC5+\xD5  ", "---++I", false, true},
        StoredEqualCase{"SeveralBytesWithCase", sys::TextPage::Cp850, 'C', "\xC4\xCD-\xC5+\xD5  ", "---++I", true, false},
        StoredEqualCase{"Windows1252", sys::TextPage::Cp1252, 'C', "M\xFCller    ", "M\xFCLLER", false, true},
        StoredEqualCase{"Utf8", sys::TextPage::Utf8, 'C', "M\xC3\xBCller    ", "M\xFCller", false, true},
        StoredEqualCase{"NumericKeepsItsBlanks", sys::TextPage::Cp850, 'N', "   12", "12", false, false},
        StoredEqualCase{"NumericAsStored", sys::TextPage::Cp850, 'N', "   12", "   12", false, true},
        StoredEqualCase{"NumericLongerValue", sys::TextPage::Cp850, 'N', "   12", "   123", false, false},
        StoredEqualCase{"DateAsStored", sys::TextPage::Cp850, 'D', "19960229", "19960229", false, true},
        StoredEqualCase{"DateDotted", sys::TextPage::Cp850, 'D', "19960229", "29.02.1996", false, false}),
    [](const ::testing::TestParamInfo<StoredEqualCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillet
