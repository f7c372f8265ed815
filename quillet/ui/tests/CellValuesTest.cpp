/*
 * Exercises the functions that turn typed cell text into the stored form of date, numeric and
 * logical fields, together with the display form, the integer reader and the column width
 * calculation. Most checks are tables of cases run through parameterized tests: a suite lists the
 * inputs, the test body calls one function and compares both its verdict and the text it wrote.
 * Output strings start as "unchanged", so a function that writes nothing is told apart from one
 * that writes an empty text. Suites build their test names from the case data, and GoogleTest
 * needs those names to be unique within a suite.
 */
#include "quillet/ui/CellValues.h"

#include <gtest/gtest.h>

#include "quillet/engine/tests/CaseName.h"

namespace quillet {
namespace {

// For a refused input the expected text in `stored` is not consulted, so those rows just carry "".
struct DateCase {
  const char* typed;
  bool accepted;
  const char* stored;
};

class ParseDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ParseDateTest, AcceptsOrRejects) {
  const DateCase& c = GetParam();
  std::string stored = "unchanged";
  EXPECT_EQ(ParseDate(c.typed, stored), c.accepted) << c.typed;
  // A refusal must leave the caller's string as it was, hence the comparison with the starting
  // value instead of `c.stored`.
  EXPECT_EQ(stored, c.accepted ? c.stored : "unchanged") << c.typed;
}

// Two-digit years split at 80: 79 becomes 2079, while 80 becomes 1980 and 00 becomes 2000. Full
// years from 1582 to 2399 pass at both ends, and 1500 and 2400 are refused. A part may have
// leading blanks or be hexadecimal after a dollar sign, so $1F.$C.1999 is 31 December. Empty text
// is a valid entry and is stored as eight blanks, the full width of a date.
INSTANTIATE_TEST_SUITE_P(
    Dates, ParseDateTest,
    ::testing::Values(DateCase{"29.2.96", true, "19960229"},
                      DateCase{"29.2.1900", false, ""},
                      DateCase{"29.2.2000", true, "20000229"},
                      DateCase{"31.4.1992", false, ""},
                      DateCase{"30.4.1992", true, "19920430"},
                      DateCase{"1.1.79", true, "20790101"},
                      DateCase{"1.1.80", true, "19800101"},
                      DateCase{"5.7.1500", false, ""},
                      DateCase{"1.1.1582", true, "15820101"},
                      DateCase{"31.12.2399", true, "23991231"},
                      DateCase{"1.1.2400", false, ""},
                      DateCase{"0.1.1992", false, ""},
                      DateCase{"1.0.1992", false, ""},
                      DateCase{"1.13.1992", false, ""},
                      DateCase{"1.1.1992.", false, ""},
                      DateCase{"1.1992", false, ""},
                      DateCase{"..", false, ""},
                      DateCase{"1..1992", false, ""},
                      DateCase{"a.1.1992", false, ""},
                      DateCase{" 7. 3. 1995", true, "19950307"},
                      DateCase{"$1F.$C.1999", true, "19991231"},
                      DateCase{"29.2.00", true, "20000229"},
                      DateCase{"1.1.-5", false, ""},
                      DateCase{"1.1.99999999999", false, ""},
                      DateCase{"", true, "        "}),
    [](const ::testing::TestParamInfo<DateCase>& info) {
      return std::string(info.param.accepted ? "Accepted_" : "Refused_") +
             TestCaseName(info.param.typed);
    });

// 1900 and 2100 are divisible by 100 but not by 400, so their February has 28 days; 2000 is
// divisible by 400 and stays a leap year.
TEST(LeapYearTest, CenturyRuleAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(1996));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1995));
  EXPECT_EQ(DaysInMonth(1996, 2), 29);
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInMonth(1995, 11), 30);
  EXPECT_EQ(DaysInMonth(1995, 12), 31);
}

// `type` selects the function under test: 'N' goes to CheckNumeric, and the 'L' rows go to
// CheckLogical.
struct ValueCase {
  char type;
  const char* typed;
  bool accepted;
  const char* stored;
};

class CellValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(CellValueTest, AcceptsOrRejects) {
  const ValueCase& c = GetParam();
  std::string stored = "unchanged";
  bool ok = c.type == 'N' ? CheckNumeric(c.typed, stored) : CheckLogical(c.typed, stored);
  EXPECT_EQ(ok, c.accepted) << c.type << " '" << c.typed << "'";
  // The text is compared only after acceptance; what a refused call leaves in `stored` is not
  // pinned down here.
  if (ok) {
    EXPECT_EQ(stored, c.stored) << c.typed;
  }
}

// Numeric text keeps its leading blanks and loses its trailing ones: "12.50   " becomes "12.50",
// but " 1.5e2" stays as typed. A decimal comma, a bare sign, and a point or exponent without
// digits after it are refused, as is a magnitude of 1.8e38, while 1.7e38 passes. A logical value
// is a single character; empty input turns into one blank there but stays empty for a number.
INSTANTIATE_TEST_SUITE_P(
    NumericAndLogical, CellValueTest,
    ::testing::Values(ValueCase{'N', "1,5", false, ""},
                      ValueCase{'N', " 1.5e2", true, " 1.5e2"},
                      ValueCase{'N', "12.50   ", true, "12.50"},
                      ValueCase{'N', "   ", true, ""},
                      ValueCase{'N', "", true, ""},
                      ValueCase{'N', "-3", true, "-3"},
                      ValueCase{'N', "+7E-10", true, "+7E-10"},
                      ValueCase{'N', "1e63", false, ""},
                      ValueCase{'N', "1e64", false, ""},
                      ValueCase{'N', "1.7e38", true, "1.7e38"},
                      ValueCase{'N', "1.8e38", false, ""},
                      ValueCase{'N', "1.5e", false, ""},
                      ValueCase{'N', "e5", false, ""},
                      ValueCase{'N', "-", false, ""},
                      ValueCase{'N', "12a", false, ""},
                      ValueCase{'N', "1 2", false, ""},
                      ValueCase{'N', "5.", false, ""},
                      ValueCase{'L', "j", true, "j"},
                      ValueCase{'L', "T", true, "T"},
                      ValueCase{'L', "ja", false, ""},
                      ValueCase{'L', "x", false, ""},
                      ValueCase{'L', "", true, " "},
                      ValueCase{'L', " ", true, " "}),
    [](const ::testing::TestParamInfo<ValueCase>& info) {
      // The type letter keeps the names apart, since the empty text occurs for both N and L. It
      // has to become a string first, because adding a char to a literal would be pointer
      // arithmetic.
      return std::string(1, info.param.type) + "_" + TestCaseName(info.param.typed);
    });

// `length` is the width of the whole field, with sign and decimal point counted, and `decimals` is
// the number of places after the point.
struct NumberCase {
  const char* typed;
  int length;
  int decimals;
  const char* stored;  // nullptr: refused
};

class FormatNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, FixedPointWithTheFieldsDecimals) {
  const NumberCase& c = GetParam();
  std::string stored = "unchanged";
  const bool ok = FormatNumber(c.typed, c.length, c.decimals, stored);
  EXPECT_EQ(ok, c.stored != nullptr) << c.typed;
  // A refused case holds a null pointer, which must not be compared with a std::string.
  if (c.stored) {
    EXPECT_EQ(stored, c.stored) << c.typed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatNumberTest,
    ::testing::Values(NumberCase{"12.5", 8, 2, "   12.50"}, NumberCase{"1.5e2", 8, 2, "  150.00"},
                      NumberCase{" 1.5E+2", 8, 0, "     150"}, NumberCase{"-3.25", 8, 2, "   -3.25"},
                      NumberCase{"25e-1", 5, 1, "  2.5"}, NumberCase{"+007", 4, 0, "   7"},
                      NumberCase{"0.5", 3, 2, nullptr}, NumberCase{"0.5", 4, 2, "0.50"},
                      NumberCase{"-0.00", 5, 2, " 0.00"}, NumberCase{"1.50", 5, 1, "  1.5"},
                      NumberCase{"12345", 5, 0, "12345"}, NumberCase{"", 5, 2, ""},
                      // Too many decimal places, also once the exponent is applied.
                      NumberCase{"1.999", 11, 2, nullptr}, NumberCase{"2.5", 3, 0, nullptr},
                      NumberCase{"25e-2", 8, 1, nullptr},
                      // Does not fit.
                      NumberCase{"123456", 8, 2, nullptr}, NumberCase{"1e30", 10, 0, nullptr},
                      NumberCase{"-99.5", 4, 1, nullptr}),
    [](const auto& info) {
      // Length and decimals belong in the name because "0.5" is typed twice, once for a field of
      // three characters and once for four.
      return TestCaseName(info.param.typed) + "_" + std::to_string(info.param.length) + "_" +
             std::to_string(info.param.decimals);
    });

// A blank date shows as empty text, and text too short to be a stored date comes back as it is.
TEST(DateDisplayTest, StoredFormBecomesDayMonthYear) {
  EXPECT_EQ(DateDisplayForm("19960229"), "29.02.1996");
  EXPECT_EQ(DateDisplayForm("        "), "");
  EXPECT_EQ(DateDisplayForm("1996"), "1996");
}

// The limits are those of int32_t: 2147483648 is one too large, while -2147483648 is just the
// smallest value. Leading blanks and a hexadecimal "$10" (16) are accepted, trailing letters are
// not.
TEST(ReadIntegerTest, WholeTextOnly) {
  int32_t v = 0;
  EXPECT_TRUE(ReadInteger("$10", v));
  EXPECT_EQ(v, 16);
  EXPECT_TRUE(ReadInteger("  -42", v));
  EXPECT_EQ(v, -42);
  EXPECT_FALSE(ReadInteger("12abc", v));
  EXPECT_FALSE(ReadInteger("", v));
  EXPECT_FALSE(ReadInteger("2147483648", v));
  EXPECT_TRUE(ReadInteger("-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);
}

struct WidthCase {
  char type;
  int length;
  const char* name;
  int expectedChars;  // in units of the width the type uses
  bool inCharWidths;
};

class ColumnWidthTest : public ::testing::TestWithParam<WidthCase> {};

// "M" and "8" get different widths so that a mix-up shows.
constexpr int kCharWidth = 13;
constexpr int kDigitWidth = 8;

TEST_P(ColumnWidthTest, Width) {
  const WidthCase& c = GetParam();
  int unit = c.inCharWidths ? kCharWidth : kDigitWidth;
  EXPECT_EQ(ColumnWidth(c.type, c.length, c.name, kCharWidth, kDigitWidth),
            c.expectedChars * unit)
      << c.type << c.length << " " << c.name;
}

// The wider of contents and field name decides. A date takes 11 digit widths, 88 pixels, but
// GEBURTSTAG needs 10 + 1 character widths, 143 pixels, and wins; NOTIZ needs only 6 * 13 = 78 and
// loses to 88. Contents normally take length + 1 units, but from length 99 on the result stays at
// 101.
INSTANTIATE_TEST_SUITE_P(
    Widths, ColumnWidthTest,
    ::testing::Values(WidthCase{'C', 98, "A", 99, true},
                      WidthCase{'C', 99, "A", 101, true},
                      WidthCase{'C', 254, "A", 101, true},
                      WidthCase{'N', 99, "A", 101, false},
                      WidthCase{'C', 20, "A", 21, true},
                      WidthCase{'N', 10, "A", 11, false},
                      WidthCase{'D', 8, "D", 11, false},
                      WidthCase{'D', 8, "GEBURTSTAG", 11, true},
                      WidthCase{'L', 1, "AKTIV", 6, true},
                      WidthCase{'M', 10, "NOTIZ", 11, false}),
    [](const ::testing::TestParamInfo<WidthCase>& info) {
      // The field name is needed in the test name because two date cases share type and length.
      return info.param.type + std::to_string(info.param.length) + "_" + info.param.name;
    });

}  // namespace
}  // namespace quillet
