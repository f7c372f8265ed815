/*
 * Turns text typed into a cell into the form a field stores, and a stored date back into its
 * display form. ParseDate leans on ReadInteger for its three parts and on DaysInMonth for the day.
 * CheckNumeric settles the syntax and range of a number, and FormatNumber then lays the accepted
 * text out for the field's width. The checks write their result only once the whole text is
 * accepted, so a refusal leaves the caller's old value.
 */
#include "quillet/ui/CellValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quillet {

namespace {

// The largest magnitude of the old six-byte real, which the numeric check keeps.
constexpr long double kMaxReal = 1.7e38L;
constexpr int kMaxExponent = 63;
constexpr int kFirstGregorianYear = 1582;
constexpr int kLastYear = 2399;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool IsLeapYear(int year) {
  if (year % 100 == 0) return (year / 100) % 4 == 0;
  return year % 4 == 0;
}

int DaysInMonth(int year, int month) {
  switch (month) {
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

bool ReadInteger(const std::string& text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return false;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * base + digit;
    // One past INT32_MAX is let through here because -2147483648 needs that magnitude; the signed
    // check below refuses it without the minus. Stopping at once also keeps long input from
    // overflowing the 64-bit product.
    if (magnitude > int64_t{INT32_MAX} + 1) return false;
  }
  int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return false;
  value = static_cast<int32_t>(result);
  return true;
}

bool ParseDate(const std::string& text, std::string& stored) {
  if (text.empty()) {
    stored = std::string(8, ' ');
    return true;
  }
  size_t firstDot = text.find('.');
  if (firstDot == std::string::npos) return false;
  // A third dot needs no test of its own: it stays in the year part, where ReadInteger refuses it.
  size_t secondDot = text.find('.', firstDot + 1);
  if (secondDot == std::string::npos) return false;
  int32_t day = 0, month = 0, year = 0;
  if (!ReadInteger(text.substr(0, firstDot), day) ||
      !ReadInteger(text.substr(firstDot + 1, secondDot - firstDot - 1), month) ||
      !ReadInteger(text.substr(secondDot + 1), year))
    return false;
  // Judged by value, not by digits typed: 0024 counts as 24, while 100 falls to the range test and
  // is refused.
  bool twoDigitYear = year >= 0 && year <= 99;
  if (!twoDigitYear && (year < kFirstGregorianYear || year > kLastYear)) return false;
  if (month < 1 || month > 12) return false;
  // A two-digit year is checked as typed, before its century is added.
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  // 79 becomes 2079 and 80 becomes 1980. The leap test already made on the short year still holds,
  // since 00 passes as leap and turns into 2000.
  if (twoDigitYear) year += year < 80 ? 2000 : 1900;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d%02d%02d", static_cast<int>(year),
                static_cast<int>(month), static_cast<int>(day));
  stored = buffer;
  return true;
}

std::string DateDisplayForm(const std::string& stored) {
  size_t end = stored.find_last_not_of(' ');
  if (end == std::string::npos) return "";
  std::string text = stored.substr(0, end + 1);
  // A damaged date is shown as it stands rather than cut into pieces.
  if (text.size() != 8) return text;
  return text.substr(6, 2) + "." + text.substr(4, 2) + "." + text.substr(0, 4);
}

// Walks the text once as sign, digits, point with digits, exponent, and must stop exactly at its
// end. A point needs digits on both sides, so .5 and 5. are refused.
bool CheckNumeric(const std::string& text, std::string& stored) {
  size_t end = text.find_last_not_of(' ');
  std::string trimmed = end == std::string::npos ? "" : text.substr(0, end + 1);
  if (trimmed.empty()) {
    stored = trimmed;
    return true;
  }
  size_t i = 0;
  while (i < trimmed.size() && trimmed[i] == ' ') ++i;
  size_t numberStart = i;
  if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
  size_t digits = 0;
  while (i < trimmed.size() && IsDigit(trimmed[i])) ++i, ++digits;
  if (digits == 0) return false;
  if (i < trimmed.size() && trimmed[i] == '.') {
    ++i;
    size_t fraction = 0;
    while (i < trimmed.size() && IsDigit(trimmed[i])) ++i, ++fraction;
    if (fraction == 0) return false;
  }
  if (i < trimmed.size() && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
    ++i;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
    int exponent = 0;
    size_t expDigits = 0;
    while (i < trimmed.size() && IsDigit(trimmed[i])) {
      exponent = exponent * 10 + (trimmed[i] - '0');
      // Holding the value at 999 keeps a long row of digits from overflowing int and still leaves
      // it above kMaxExponent.
      if (exponent > 999) exponent = 999;
      ++i, ++expDigits;
    }
    if (expDigits == 0 || exponent > kMaxExponent) return false;
  }
  if (i != trimmed.size()) return false;
  // The syntax is settled, so strtold only supplies the magnitude; 2e38 passes the exponent test
  // and is refused here.
  long double value = std::strtold(trimmed.c_str() + numberStart, nullptr);
  if (!std::isfinite(value) || std::fabs(value) > kMaxReal) return false;
  stored = trimmed;
  return true;
}

// Keeps the digits as a string and moves only the point. 12.5e-3 gives digits 125 with point 2 - 3
// = -1; one leading zero makes that 0125 with point 0, and the result is 0.0125, which needs four
// decimals.
bool FormatNumber(const std::string& text, int length, int decimals, std::string& stored) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) {
    stored.clear();
    return true;
  }
  // Decimal digits and the place of the point, worked out exactly: a number is never rounded.
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::string digits;
  int point = -1;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      if (point >= 0) return false;
      point = static_cast<int>(digits.size());
    } else {
      digits += text[i];
    }
  }
  if (digits.empty()) return false;
  if (point < 0) point = static_cast<int>(digits.size());
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    int exponent = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
      exponent = std::min(exponent * 10 + (text[i] - '0'), 999);
    point += negativeExponent ? -exponent : exponent;
  }
  if (i != text.size() || decimals < 0) return false;
  if (point < 0) {
    digits.insert(0, static_cast<size_t>(-point), '0');
    point = 0;
  }
  if (point > static_cast<int>(digits.size())) digits.append(static_cast<size_t>(point) - digits.size(), '0');
  std::string whole = digits.substr(0, static_cast<size_t>(point));
  std::string fraction = digits.substr(static_cast<size_t>(point));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // Trailing zeros are gone by now, so 1.500 fits a field with one decimal while 1.55 is refused.
  if (fraction.size() > static_cast<size_t>(decimals)) return false;
  fraction.resize(static_cast<size_t>(decimals), '0');
  // For a whole part of zeros only, find_first_not_of returns npos; the min turns that into
  // erasing all of it, and the next line puts back one 0.
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.empty()) whole = "0";
  const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  std::string number = (negative && !zero ? "-" : "") + whole;
  if (decimals > 0) number += "." + fraction;
  if (length < 0 || number.size() > static_cast<size_t>(length)) return false;
  stored = std::string(static_cast<size_t>(length) - number.size(), ' ') + number;
  return true;
}

bool CheckLogical(const std::string& text, std::string& stored) {
  if (text.empty()) {
    stored = " ";
    return true;
  }
  // strchr also matches the terminating null of its list, so a null character must be ruled out
  // first.
  if (text.size() != 1 || text[0] == '\0' || std::strchr(" FJNTYfjnty", text[0]) == nullptr)
    return false;
  stored = text;
  return true;
}

int ColumnWidth(char fieldType, int length, const std::string& name, int charWidth,
                int digitWidth) {
  int n = length + 1;
  if (n >= MaxShownLength)
    n = MaxShownLength + 1;
  else if (fieldType == 'D')
    n = 11;  // DD.MM.YYYY and a little air
  // With charWidth 12 and digitWidth 8, a numeric field of length 5 named PRICE needs 6 * 8 = 48
  // for its data but 6 * 12 = 72 for its name, so 72 wins.
  int dataWidth = n * (fieldType == 'C' ? charWidth : digitWidth);
  int nameWidth = (static_cast<int>(name.size()) + 1) * charWidth;
  return dataWidth > nameWidth ? dataWidth : nameWidth;
}

}  // namespace quillet
