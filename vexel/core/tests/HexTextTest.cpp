/*
 * Checks the conversions between hex text and numbers in both directions. Two tables drive the
 * parsers, for a single offset and for a list of byte values, and pair each text with either its
 * result or a refusal. The remaining tests cover the formatters, the number of digits an offset is
 * shown with, and the set of digit characters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vexel/core/HexText.h"

namespace vexel {
namespace {

// One text for ParseHexOffset; the offset counts only when ok is true, so refused rows carry a 0
// that is not compared.
struct OffsetCase {
  const char* text;
  bool ok;
  int64_t offset;
};

class ParseHexOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ParseHexOffsetTest, ReadsTheOffsetOrRefusesTheText) {
  const OffsetCase& c = GetParam();
  // No row expects 12345, so a parser that reports success without storing a result fails the
  // comparison.
  int64_t offset = 12345;
  EXPECT_EQ(ParseHexOffset(c.text, offset), c.ok) << '"' << c.text << '"';
  if (c.ok) {
    EXPECT_EQ(offset, c.offset) << '"' << c.text << '"';
  }
}

// Sixteen significant digits fill the 64 bits, so sixteen F's are accepted and read as -1; callers
// that need a position in a file must refuse negative results themselves. A seventeenth
// significant digit is an overflow and is refused. An empty text and a lone "$" both count as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseHexOffsetTest,
    ::testing::Values(OffsetCase{"1F", true, 31}, OffsetCase{"$1F", true, 31},
                      OffsetCase{"1f", true, 31}, OffsetCase{"", true, 0},
                      OffsetCase{"$", true, 0},
                      // Eight digits are a file offset of up to 4 GiB, never negative.
                      OffsetCase{"FFFFFFFF", true, 4294967295LL},
                      OffsetCase{"80000000", true, 2147483648LL},
                      OffsetCase{"100000000", true, 4294967296LL},
                      OffsetCase{"17FFFFFF0", true, 0x17FFFFFF0LL},
                      OffsetCase{"7FFFFFFFFFFFFFFF", true, INT64_MAX},
                      OffsetCase{"FFFFFFFFFFFFFFFF", true, -1},
                      OffsetCase{"10000000000000000", false, 0},
                      OffsetCase{"$10000000000000000", false, 0},
                      // Leading zeros are free; nothing typed is dropped unseen.
                      OffsetCase{"00000000001F", true, 31},
                      OffsetCase{"0000000000000000000000001F", true, 31},
                      OffsetCase{" 1F", false, 0}, OffsetCase{"1 F", false, 0},
                      OffsetCase{"1F ", false, 0}, OffsetCase{"-1", false, 0},
                      OffsetCase{"1G", false, 0}, OffsetCase{"$$1", false, 0},
                      OffsetCase{"1$", false, 0}, OffsetCase{"0x10", false, 0}));

struct ByteListCase {
  const char* text;
  bool ok;
  std::vector<uint8_t> bytes;
  const char* afterwards;  // the text in upper case
};

class ParseByteListTest : public ::testing::TestWithParam<ByteListCase> {};

TEST_P(ParseByteListTest, ReadsTheValuesOrRefusesTheText) {
  const ByteListCase& c = GetParam();
  // ParseByteList rewrites its text argument, so it gets a copy and the row's own text stays
  // available for the failure message.
  std::string text = c.text;
  std::vector<uint8_t> dest;
  // Every accepted row holds at least one value, so a count left at -1 cannot pass.
  int16_t count = -1;
  EXPECT_EQ(ParseByteList(dest, text, count), c.ok) << '"' << c.text << '"';
  if (c.ok) {
    EXPECT_EQ(dest, c.bytes);
    EXPECT_EQ(count, static_cast<int16_t>(c.bytes.size()));
  }
  // Checked for refused texts too: "0a,1b" fails at the comma and still comes back as "0A,1B". The
  // byte E4 stays as it is, since only the letters a to z are raised.
  EXPECT_EQ(text, c.afterwards);
}

// Values have one or two digits and are separated by blanks; a tab or a comma is refused, and so
// is a list without any value. Blanks around the values do no harm, and the text keeps them.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseByteListTest,
    ::testing::Values(ByteListCase{"0a 1B ff", true, {0x0A, 0x1B, 0xFF}, "0A 1B FF"},
                      ByteListCase{"  7  ", true, {0x07}, "  7  "},
                      ByteListCase{"41 62", true, {0x41, 0x62}, "41 62"},
                      ByteListCase{"0 00 f", true, {0, 0, 0x0F}, "0 00 F"},
                      ByteListCase{"0A1B", false, {}, "0A1B"},
                      ByteListCase{"0a,1b", false, {}, "0A,1B"},
                      ByteListCase{"0a G", false, {}, "0A G"},
                      ByteListCase{"0a\t1b", false, {}, "0A\t1B"},
                      ByteListCase{"", false, {}, ""}, ByteListCase{"   ", false, {}, "   "},
                      ByteListCase{"12345678901234567890", false, {}, "12345678901234567890"},
                      ByteListCase{"\xE4", false, {}, "\xE4"}));

// The third value has three digits and is refused, after 01 and 02 have already been counted.
// Callers must therefore look at the return value and not at the count.
TEST(ParseByteListTest, AFailureLeavesTheValuesReadBeforeIt) {
  std::string text = "01 02 345";
  std::vector<uint8_t> dest;
  int16_t count = 0;
  EXPECT_FALSE(ParseByteList(dest, text, count));
  EXPECT_EQ(count, 2);
}

struct TextCase {
  uint32_t value;
  const char* longText;
};

TEST(HexTextTest, BytesWordsAndLongsAreUpperCaseDigitsHighHalfFirst) {
  EXPECT_EQ(HexByteText(0x00), "00");
  EXPECT_EQ(HexByteText(0xAF), "AF");
  EXPECT_EQ(HexWordText(0x1F0A), "1F0A");
  for (const TextCase& c : {TextCase{0, "00000000"}, TextCase{31, "0000001F"},
                            TextCase{0xFFFFFFFF, "FFFFFFFF"}, TextCase{0x80000000, "80000000"},
                            TextCase{0x12345678, "12345678"}})
    EXPECT_EQ(HexLongText(c.value), c.longText);
}

struct OffsetTextCase {
  int64_t size;
  int64_t offset;
  const char* text;
};

// The width follows from the last offset, size - 1. A size of exactly 4 GiB ends at FFFFFFFF and
// keeps eight digits; one byte more ends at 100000000, so even offset 10 is padded to nine digits.
TEST(HexTextTest, OffsetsHaveEightDigitsBelowFourGiBAndTheLastOffsetsWidthAbove) {
  for (const OffsetTextCase& c :
       {OffsetTextCase{0, 0, "00000000"}, OffsetTextCase{16, 0x10, "00000010"},
        OffsetTextCase{int64_t{1} << 32, 0xFFFFFFF0, "FFFFFFF0"},
        OffsetTextCase{(int64_t{1} << 32) + 1, 0x100000000, "100000000"},
        OffsetTextCase{(int64_t{1} << 32) + 1, 0x10, "000000010"},
        OffsetTextCase{int64_t{6} << 30, 0x17FFFFFF0, "17FFFFFF0"},
        OffsetTextCase{INT64_MAX, INT64_MAX - 15, "7FFFFFFFFFFFFFF0"}}) {
    EXPECT_EQ(HexOffsetText(c.offset, OffsetDigits(c.size)), c.text) << c.size;
  }
}

TEST(HexTextTest, TheDigitAlphabetIsUpperCaseOnly) {
  std::string digits;
  // The counter is an int because it has to reach 256 to end the loop; the cast also covers the
  // characters that are negative where char is signed.
  for (int c = 0; c < 256; ++c)
    if (IsHexDigit(static_cast<char>(c))) digits += static_cast<char>(c);
  EXPECT_EQ(digits, "0123456789ABCDEF");
}

}  // namespace
}  // namespace vexel
