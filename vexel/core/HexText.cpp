/*
 * Turns numbers into hexadecimal text through one digit table, and typed text back into numbers.
 * The byte, word and long texts build on one another. Both parsers return false on bad input, but
 * ParseHexOffset then leaves its result untouched, while ParseByteList keeps what it had read so
 * far.
 */
#include "vexel/core/HexText.h"

namespace vexel {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr int kShortOffsetDigits = 8;
constexpr int kLongestOffset = 16;
// Count is a signed 16-bit number: a text that holds more values is refused.
constexpr int16_t kMostValues = INT16_MAX;

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string HexByteText(uint8_t value) {
  return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::string HexWordText(uint16_t value) {
  return HexByteText(static_cast<uint8_t>(value >> 8)) + HexByteText(static_cast<uint8_t>(value));
}

std::string HexLongText(uint32_t value) {
  return HexWordText(static_cast<uint16_t>(value >> 16)) + HexWordText(static_cast<uint16_t>(value));
}

int OffsetDigits(int64_t fileSize) {
  // A file of exactly 4 GiB still fits, as its last offset is FFFFFFFF. One byte more makes that
  // 100000000, counted below as nine digits.
  if (fileSize <= (int64_t{1} << 32)) return kShortOffsetDigits;
  uint64_t last = static_cast<uint64_t>(fileSize - 1);
  int digits = 0;
  while (last != 0) {
    ++digits;
    last >>= 4;
  }
  return digits;
}

std::string HexOffsetText(int64_t offset, int digits) {
  if (digits < kShortOffsetDigits) digits = kShortOffsetDigits;
  if (digits > kLongestOffset) digits = kLongestOffset;
  const auto value = static_cast<uint64_t>(offset);
  std::string text(static_cast<size_t>(digits), '0');
  // Fills from the right, four bits per digit. Higher digits are cut off: 0x123456789 at width 8
  // gives 23456789.
  for (int i = 0; i < digits; ++i) text[static_cast<size_t>(digits - 1 - i)] = kDigits[(value >> (4 * i)) & 0x0F];
  return text;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool ParseHexOffset(const std::string& text, int64_t& offset) {
  size_t i = !text.empty() && text[0] == '$' ? 1 : 0;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit < 0) return false;
    if (value >> 60 != 0) return false;  // the digit would push a set bit out of 64 bits
    value = (value << 4) | static_cast<uint64_t>(digit);
  }
  offset = static_cast<int64_t>(value);
  return true;
}

bool ParseByteList(std::vector<uint8_t>& dest, std::string& text, int16_t& count) {
  // This comes first because IsHexDigit refuses lower case; the text therefore stays changed even
  // when the call fails.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  dest.clear();
  count = 0;
  size_t i = 0;
  while (i < text.size()) {
    for (; i < text.size() && !IsHexDigit(text[i]); ++i)
      if (text[i] != ' ') return false;
    if (i == text.size()) break;
    size_t end = i;
    while (end < text.size() && IsHexDigit(text[end])) ++end;
    // Tested before the run is stored: "1 234" fails with count 1 and only the byte 01 in dest.
    if (end - i > 2 || count == kMostValues) return false;
    int value = 0;
    for (; i < end; ++i) value = value * 16 + DigitValue(text[i]);
    dest.push_back(static_cast<uint8_t>(value));
    ++count;
  }
  return count > 0;
}

}  // namespace vexel
