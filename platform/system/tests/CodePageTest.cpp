/*
 * Checks the character conversions between OEM, ANSI, UTF-8 and the text-file code pages, along
 * with ANSI case mapping and letter tests. Tables hold byte values as int; one helper turns them
 * into char for the call and another turns results back into 0 to 255 for comparison. Loops over
 * whole byte ranges then cover what the tables only sample. Near the end the same bytes go through
 * the DOS layer's own conversion, which has to give equal results, and the last tests convert text
 * with a stated byte limit.
 */
#include "platform/system/CodePage.h"

#include "platform/dos/AnsiText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

char B(int v) { return static_cast<char>(v); }
// Going through uint8_t keeps upper-half bytes positive: where char is signed, 0xFC would
// otherwise widen to -4 and never equal the table's 252.
int U(char c) { return static_cast<uint8_t>(c); }

struct ExactPair {
  int oem;
  int ansi;
  const char* what;
};

// Only characters that both sets hold belong here, because each row is asserted in both
// directions. A best fit such as a line-drawing sign would fail on the way back.
const ExactPair kExactPairs[] = {
    {0x81, 0xFC, "u umlaut"},     {0x8E, 0xC4, "A umlaut"}, {0x94, 0xF6, "o umlaut"},
    {0xE1, 0xDF, "sharp s"},      {0x84, 0xE4, "a umlaut"}, {0x99, 0xD6, "O umlaut"},
    {0x9A, 0xDC, "U umlaut"},     {0x82, 0xE9, "e acute"},  {0x9E, 0xD7, "multiplication"},
    {0x9F, 0x83, "florin"},       {0xF5, 0xA7, "section"},  {0xF8, 0xB0, "degree"},
    {0xFF, 0xA0, "no-break space"}, {0x9C, 0xA3, "pound"},
};

TEST(CodePageTest, ExactPairsConvertBothWays) {
  for (const auto& pair : kExactPairs) {
    SCOPED_TRACE(pair.what);
    EXPECT_EQ(U(sys::OemToAnsiChar(B(pair.oem))), pair.ansi);
    EXPECT_EQ(U(sys::AnsiToOemChar(B(pair.ansi))), pair.oem);
  }
}

TEST(CodePageTest, PrintableAsciiAndControlBytesAreUnchanged) {
  for (int b = 0; b < 0x80; ++b) {
    EXPECT_EQ(U(sys::OemToAnsiChar(B(b))), b) << b;
    EXPECT_EQ(U(sys::AnsiToOemChar(B(b))), b) << b;
  }
}

// Every upper-half character lands on a character with a meaning: either its exact equivalent,
// which then converts back unchanged, or a printable character (no control code).
TEST(CodePageTest, UpperHalfRoundTripsOrFallsBackToPrintable) {
  int exactOem = 0, exactAnsi = 0;
  for (int b = 0x80; b < 0x100; ++b) {
    const int ansi = U(sys::OemToAnsiChar(B(b)));
    // Coming back to the same byte marks an exact pair: OEM 0x81 gives 0xFC, which gives 0x81
    // again. OEM 0xC4 gives '-', which stays '-', so it takes the other branch and only has to be
    // printable.
    if (U(sys::AnsiToOemChar(B(ansi))) == b) {
      ++exactOem;
    } else {
      EXPECT_TRUE(ansi >= 0x20 && ansi != 0x7F) << "OEM " << b << " -> " << ansi;
    }
    const int oem = U(sys::AnsiToOemChar(B(b)));
    if (U(sys::OemToAnsiChar(B(oem))) == b) {
      ++exactAnsi;
    } else {
      EXPECT_TRUE(oem >= 0x20 && oem != 0x7F) << "ANSI " << b << " -> " << oem;
    }
  }
  // Both sets hold all of Latin-1 (96 characters) and the florin sign.
  EXPECT_EQ(exactOem, 97);
  // ASCII maps to itself, so an exact partner also lies in the upper half and each pair is met
  // once from either side; the two counts must therefore be equal. The counts also catch an exact
  // pair that has turned into a printable fallback, which the loop alone would accept.
  EXPECT_EQ(exactAnsi, 97);
}

TEST(CodePageTest, LatinOneRoundTripsThroughOem) {
  for (int b = 0xA0; b < 0x100; ++b) {
    // Names the byte that fails, where the counts above only give a total.
    EXPECT_EQ(U(sys::OemToAnsiChar(sys::AnsiToOemChar(B(b)))), b) << b;
  }
}

// The target is a plain char because the fallbacks are ASCII, so results compare directly without
// going through U.
struct BestFit {
  int from;
  char to;
  const char* what;
};

// Fallbacks are tested one way only, since several signs share a target: 0xC4 and 0xCD both become
// '-'.
TEST(CodePageTest, OemGraphicsFallBackToPlainCharacters) {
  const BestFit cases[] = {
      {0xC4, '-', "light horizontal"}, {0xCD, '-', "double horizontal"},
      {0xB3, '|', "light vertical"},   {0xBA, '|', "double vertical"},
      {0xDA, '+', "light down right"}, {0xCE, '+', "double cross"},
      {0xB9, '+', "double vertical left"}, {0xB0, '#', "light shade"},
      {0xDB, '#', "full block"},       {0xD5, 'i', "dotless i"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sys::OemToAnsiChar(B(c.from)), c.to) << c.what;
  }
}

TEST(CodePageTest, AnsiSpecialsFallBackToNearestOem) {
  // One byte always yields one byte here, so the ellipsis becomes a single '.' and not three.
  const BestFit cases[] = {
      {0x80, 'E', "euro"},        {0x93, '"', "left double quote"}, {0x92, '\'', "right quote"},
      {0x96, '-', "en dash"},     {0x8A, 'S', "S caron"},           {0x9F, 'Y', "Y diaeresis"},
      {0x85, '.', "ellipsis"},    {0x81, '?', "undefined 0x81"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sys::AnsiToOemChar(B(c.from)), c.to) << c.what;
  }
}

TEST(CodePageTest, StringAndBufferFormsAgree) {
  const std::string oem = "M\x81ller \x8E\x94\xE1 \xC4\xC4";
  EXPECT_EQ(sys::OemToAnsi(oem), "M\xFCller \xC4\xF6\xDF --");
  // The two OEM line signs are left out of the way back: they became "--", and a hyphen does not
  // turn into a line again.
  EXPECT_EQ(sys::AnsiToOem("M\xFCller \xC4\xF6\xDF"), "M\x81ller \x8E\x94\xE1");

  std::string buffer = oem;  // in place, as the table engine converts its record buffer
  // Source and destination are the same memory, so the conversion has to accept overlapping
  // buffers and keep the length.
  sys::OemToAnsiBuff(buffer.data(), buffer.data(), buffer.size());
  EXPECT_EQ(buffer, sys::OemToAnsi(oem));
  // Seven bytes are exactly "Müller " with its blank; the rest of the buffer stays ANSI, so only
  // the first seven are compared.
  sys::AnsiToOemBuff(buffer.data(), buffer.data(), 7);
  EXPECT_EQ(buffer.substr(0, 7), "M\x81ller ");
}

struct CaseRow {
  int lower;
  int upper;
  const char* what;
};

TEST(CodePageTest, UpperAndLowerCaseFollowAnsiLetters) {
  // The distance between the cases is not constant: 0xE4 to 0xC4 is 0x20, 0x9A to 0x8A is 0x10 and
  // 0xFF to 0x9F is 0x60. Plain arithmetic with 0x20 would fail on these rows.
  const CaseRow pairs[] = {
      {'a', 'A', "a"},         {'z', 'Z', "z"},           {0xE4, 0xC4, "a umlaut"},
      {0xF6, 0xD6, "o umlaut"}, {0xFC, 0xDC, "u umlaut"}, {0xE9, 0xC9, "e acute"},
      {0xFE, 0xDE, "thorn"},   {0x9A, 0x8A, "s caron"},   {0x9C, 0x8C, "oe"},
      {0xFF, 0x9F, "y diaeresis"},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(U(sys::AnsiUpperChar(B(p.lower))), p.upper);
    EXPECT_EQ(U(sys::AnsiLowerChar(B(p.upper))), p.lower);
  }
  // No upper case in the code page: sharp s and micro stay; signs are no letters.
  for (int same : std::initializer_list<int>{0xDF, 0xB5, 0xD7, 0xF7, '1', '@', '[', 0x80}) {
    // These bytes sit where a simple range or offset rule goes wrong: 0xF7 less 0x20 is 0xD7, so a
    // careless rule would turn the division sign into the multiplication sign, and '@' and '['
    // border A to Z.
    EXPECT_EQ(U(sys::AnsiUpperChar(B(same))), same) << same;
    EXPECT_EQ(U(sys::AnsiLowerChar(B(same))), same) << same;
  }
  // The literal is split after \xDF because a hex escape takes every hex digit that follows, and
  // "e" is one.
  std::string text = "stra\xDF" "e \xE4h";
  sys::AnsiUpperBuff(text.data(), text.size());
  EXPECT_EQ(text, "STRA\xDF" "E \xC4H");
  EXPECT_EQ(sys::AnsiLower("\xC4PFEL"), "\xE4pfel");
}

TEST(CodePageTest, LettersAndDigitsOfAnsi) {
  // Having another case is not what makes a letter: 0xDF and 0xB5 keep their value in both case
  // mappings and still count as alphabetic.
  for (int letter : std::initializer_list<int>{'A', 'z', 0xC4, 0xE4, 0xDF, 0xFF, 0x8A, 0xAA, 0xB5}) {
    EXPECT_TRUE(sys::IsCharAlpha(B(letter))) << letter;
    EXPECT_TRUE(sys::IsCharAlphaNumeric(B(letter))) << letter;
  }
  for (int digit : {'0', '9'}) {
    EXPECT_FALSE(sys::IsCharAlpha(B(digit)));
    EXPECT_TRUE(sys::IsCharAlphaNumeric(B(digit)));
  }
  for (int other : std::initializer_list<int>{' ', '.', '_', 0x00, 0x7F, 0x80, 0xA0, 0xD7, 0xF7, 0xA7}) {
    EXPECT_FALSE(sys::IsCharAlphaNumeric(B(other))) << other;
  }
}

TEST(CodePageTest, AnsiToUtf8) {
  EXPECT_EQ(sys::AnsiToUtf8("Gr\xFC\xDF" "e"), "Grüße");
  EXPECT_EQ(sys::AnsiToUtf8("\x80 \x84"), "€ „");
  // Undefined byte 0x81 becomes U+0081 and not '?', which lets every byte survive the round trip
  // tested further down.
  EXPECT_EQ(sys::AnsiToUtf8("\x81"), "\xC2\x81");
}

TEST(CodePageTest, Utf8ToAnsiReplacesWhatAnsiCannotHold) {
  // A well-formed character that ANSI lacks costs one '?' whatever its length, so the four-byte
  // sequence gives a single one. In the malformed rows each bad byte gives its own: two for the
  // overlong form, three for the surrogate. After a lead byte without its continuation, the next
  // character is kept, as "?A" shows.
  const struct {
    std::string utf8;
    std::string ansi;
  } cases[] = {
      {"Grüße", "Gr\xFC\xDF" "e"},
      {"€ „Š“", "\x80 \x84\x8A\x93"},
      {"中文", "??"},
      {"\xF0\x9F\x98\x80!", "?!"},   // four-byte sequence
      {"\xC3", "?"},                 // cut off
      {"\xC3" "A", "?A"},            // continuation missing
      {"\xC0\x80", "??"},            // overlong
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\x80x", "?x"},               // stray continuation byte
      {"\xC2\x80", "?"},             // U+0080 is not the euro sign
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sys::Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
  }
}

TEST(CodePageTest, EveryAnsiByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 1; b < 0x100; ++b) all += B(b);
  EXPECT_EQ(sys::Utf8ToAnsi(sys::AnsiToUtf8(all)), all);
}

}  // namespace

// The DOS layer keeps its own small ANSI conversion for host names (it sits below this one);
// both must agree, or a file name would be spelled one way in a window and another on disk.
TEST(CodePageLayersTest, DosLayerAgreesOnCaseAndUtf8) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(sys::AnsiUpperChar(c), dos::AnsiUpperChar(c)) << "byte " << b;
    EXPECT_EQ(sys::AnsiLowerChar(c), dos::AnsiLowerChar(c)) << "byte " << b;
    // Built with an explicit length, so byte 0 is also a string of one character.
    const std::string one(1, c);
    EXPECT_EQ(sys::AnsiToUtf8(one), dos::AnsiToUtf8(one)) << "byte " << b;
    // Each layer reads back its own UTF-8; the line before has already shown that both start from
    // the same text.
    EXPECT_EQ(sys::Utf8ToAnsi(sys::AnsiToUtf8(one)), dos::Utf8ToAnsi(dos::AnsiToUtf8(one)))
        << "byte " << b;
  }
}

namespace {

struct PageCase {
  const char* name;
  sys::TextPage page;
  std::string stored;  // "Grüße Ärger" (or its best fit) as the page stores it
  std::string ansi;
};

// Each row of the table below runs as a test of its own, named after its page.
class TextPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(TextPageTest, ReadsAndWritesTheWordsOfItsPage) {
  const PageCase& c = GetParam();
  EXPECT_EQ(sys::TextToAnsi(c.page, c.stored.data(), c.stored.size()), c.ansi);
  // 255 is the byte limit for the result, far above the longest row, so nothing is cut here.
  EXPECT_EQ(sys::AnsiToText(c.page, c.ansi, 255), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TextPageTest,
    ::testing::Values(
        PageCase{"Cp850", sys::TextPage::Cp850, "Gr\x81\xE1" "e \x8Erger", "Gr\xFC\xDF" "e \xC4rger"},
        PageCase{"Cp437", sys::TextPage::Cp437, "Gr\x81\xE1" "e \x8Erger", "Gr\xFC\xDF" "e \xC4rger"},
        PageCase{"Cp852", sys::TextPage::Cp852, "Gr\x81\xE1" "e \x8Erger", "Gr\xFC\xDF" "e \xC4rger"},
        PageCase{"Cp1250", sys::TextPage::Cp1250, "Gr\xFC\xDF" "e \xC4rger", "Gr\xFC\xDF" "e \xC4rger"},
        PageCase{"Cp1252", sys::TextPage::Cp1252, "Gr\xFC\xDF" "e \x80", "Gr\xFC\xDF" "e \x80"},
        PageCase{"Latin1", sys::TextPage::Latin1, "Gr\xFC\xDF" "e \xC4rger", "Gr\xFC\xDF" "e \xC4rger"},
        PageCase{"Utf8", sys::TextPage::Utf8, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "Gr\xFC\xDF" "e \x80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextPageTest, CharactersWithoutAnsiEquivalentBecomeTheirNearestForm) {
  // Polish L with stroke in 852 and 1250; the Euro sign has no place in 850, 437 or Latin-1.
  EXPECT_EQ(sys::TextToAnsi(sys::TextPage::Cp852, "\x9D\x88", 2), "Ll");
  // In ANSI these two bytes are the pound sign and a superscript three, so passing them through
  // unchanged would show.
  EXPECT_EQ(sys::TextToAnsi(sys::TextPage::Cp1250, "\xA3\xB3", 2), "Ll");
  EXPECT_EQ(sys::AnsiToText(sys::TextPage::Latin1, "\x80", 255), "E");
  // Reading differs from writing: the Euro sign written to Latin-1 becomes 'E', but byte 0x80 read
  // from Latin-1 is a control code and not the Euro, hence '?'.
  EXPECT_EQ(sys::TextToAnsi(sys::TextPage::Latin1, "\x80", 1), "?");
  // A UTF-8 character outside ANSI, and a broken sequence.
  EXPECT_EQ(sys::TextToAnsi(sys::TextPage::Utf8, "\xC5\x81\xC3", 3), "??");
}

TEST(TextPageTest, Utf8IsCutBeforeACharacterThatDoesNotFitWhole) {
  // The limit counts bytes of the result, not characters. "ab" takes two and the u umlaut two
  // more, so a limit of 3 drops it whole and does not leave half a sequence.
  EXPECT_EQ(sys::AnsiToText(sys::TextPage::Utf8, "ab\xFC", 3), "ab");
  EXPECT_EQ(sys::AnsiToText(sys::TextPage::Utf8, "ab\xFC", 4), "ab\xC3\xBC");
  // The Euro sign takes three bytes, so "a" and the sign fill the limit of 4 exactly and "z" is
  // dropped.
  EXPECT_EQ(sys::AnsiToText(sys::TextPage::Utf8, "a\x80z", 4), "a\xE2\x82\xAC");
  EXPECT_EQ(sys::AnsiToText(sys::TextPage::Cp850, "abc", 2), "ab");
}

}  // namespace
