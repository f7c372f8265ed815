/*
 * Checks the conversion between ANSI and UTF-8 bytes and the ANSI case rules. Table-driven cases
 * run each pair in both directions, so a row must be reversible; input that has no way back, or no
 * other case, is checked in the plain tests instead.
 */
#include "platform/dos/AnsiText.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

struct Utf8Case {
  // Ends up in the test's name through the generator lambda, so it must be unique and hold no
  // spaces or punctuation.
  const char* name;
  std::string ansi;
  std::string utf8;
};

class AnsiUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(AnsiUtf8, ConvertsBothWays) {
  EXPECT_EQ(AnsiToUtf8(GetParam().ansi), GetParam().utf8);
  EXPECT_EQ(Utf8ToAnsi(GetParam().utf8), GetParam().ansi);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnsiUtf8,
                         ::testing::Values(Utf8Case{"Ascii", "KUNDEN.DBF", "KUNDEN.DBF"},
                                           Utf8Case{"Umlauts", "M\xFCller \xDF", "M\xC3\xBCller \xC3\x9F"},
                                           Utf8Case{"Euro", "\x80", "\xE2\x82\xAC"},
                                           Utf8Case{"Quotes", "\x84\x93", "\xE2\x80\x9E\xE2\x80\x9C"},
                                           Utf8Case{"UnassignedStaysControl", "\x81", "\xC2\x81"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnsiText, Utf8OutsideAnsiOrInvalid) {
  EXPECT_EQ(Utf8ToAnsi("\xCE\xA9"), "?");                 // Greek Omega has no ANSI place
  EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80x"), "?x");        // nor has an emoji
  // 0xE4 would open a three-byte sequence, but "r" cannot continue one, so the text is not UTF-8
  // and comes back unchanged.
  EXPECT_EQ(Utf8ToAnsi("\xE4rger"), "\xE4rger");           // a Latin-1 name stays as it is
  EXPECT_EQ(Utf8ToAnsi("\xC3"), "\xC3");                   // cut sequence
  EXPECT_EQ(Utf8ToAnsi("\xC0\xAF"), "\xC0\xAF");           // overlong '/'
}

struct CaseCase {
  std::string lower;
  std::string upper;
};

class AnsiCase : public ::testing::TestWithParam<CaseCase> {};

TEST_P(AnsiCase, UpperAndLower) {
  EXPECT_EQ(AnsiUpper(GetParam().lower), GetParam().upper);
  EXPECT_EQ(AnsiLower(GetParam().upper), GetParam().lower);
  EXPECT_TRUE(EqualNoCase(GetParam().lower, GetParam().upper));
  EXPECT_FALSE(HasLowerCase(GetParam().upper));
  EXPECT_TRUE(HasLowerCase(GetParam().lower));
}

// No single offset fits all rows: 0xE4 to 0xC4 is 0x20 apart, 0x9A to 0x8A is 0x10, and 0xFF to
// 0x9F is 0x60.
INSTANTIATE_TEST_SUITE_P(Cases, AnsiCase,
                         ::testing::Values(CaseCase{"neu.dbf", "NEU.DBF"},
                                           CaseCase{"\xE4\xF6\xFC", "\xC4\xD6\xDC"},   // äöü
                                           CaseCase{"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},  // šœžÿ
                                           CaseCase{"\xE0-\xFE", "\xC0-\xDE"}));

TEST(AnsiText, SignsWithoutCaseStay) {
  // ß, ÷ and × have no other case in ANSI.
  EXPECT_EQ(AnsiUpper("\xDF\xF7"), "\xDF\xF7");
  // Adding 0x20 as for the letters around it would turn 0xD7 into 0xF7, another sign.
  EXPECT_EQ(AnsiLower("\xD7"), "\xD7");
  EXPECT_FALSE(HasLowerCase("\xDF_1"));
}

}  // namespace
}  // namespace dos
