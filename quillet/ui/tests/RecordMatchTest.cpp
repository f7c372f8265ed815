#include "quillet/ui/RecordMatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "quillet/engine/tests/CaseName.h"

namespace quillet {
namespace {

struct NumberCase {
  const char* text;
  bool valid;
  int32_t value;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, ReadsTheWholeText) {
  const NumberCase& c = GetParam();
  int32_t value = -12345;
  EXPECT_EQ(ParseNumberText(c.text, value), c.valid) << '"' << c.text << '"';
  if (c.valid)
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  else
    EXPECT_EQ(value, -12345) << "a refused text leaves the value alone";
}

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

struct MatchCase {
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
  EXPECT_EQ(RecordMatcher(spec, c.type).Matches(c.field), c.matches);
}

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

}  // namespace
}  // namespace quillet
