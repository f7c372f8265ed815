#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Hexadecimal texts of offsets and bytes, and the reading of typed offsets and byte lists.
// No state, no display.
namespace vexel {

/// Two upper-case digits, high half first.
std::string HexByteText(uint8_t value);
/// Four digits: the high byte, then the low byte.
std::string HexWordText(uint16_t value);
/// Eight digits: the high word, then the low word.
std::string HexLongText(uint32_t value);

/// Offsets of files below 4 GiB show with eight digits; above, with as many as the file's last
/// offset needs, so that every offset of one dump has the same width.
int OffsetDigits(int64_t fileSize);
/// The offset with exactly `digits` digits (8 to 16).
std::string HexOffsetText(int64_t offset, int digits);

/// True for "0"-"9" and "A"-"F" (lower-case letters are not digits here).
bool IsHexDigit(char c);

/// Reads a hexadecimal offset, with or without a leading "$"; digits of either case, leading
/// zeros free, an empty text (or a lone "$") is 0. False for any other character or a value
/// beyond 64 bits; sixteen digits with the highest bit set read as a negative offset.
bool ParseHexOffset(const std::string& text, int64_t& offset);

/// Reads values of one or two hexadecimal digits separated by blanks into `dest` (which it
/// fills from the start). `text` is brought to upper case in place (letters a-z only). False
/// when a character other than a blank or a digit appears, a run has more than two digits,
/// or no value is there; `count` then tells the values read before the error.
bool ParseByteList(std::vector<uint8_t>& dest, std::string& text, int16_t& count);

}  // namespace vexel
