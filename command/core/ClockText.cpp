/*
 * Formats dates and times for display and reads typed ones back. Both parsers trim the text, let
 * Numbers split it into values and digit counts, check the ranges and write to `dt` as the last
 * step, so refused input leaves it unchanged. The weekday and month length helpers index tables by
 * month and need 1 to 12.
 */
#include "command/core/ClockText.h"

#include <cstdio>
#include <vector>

namespace command {
namespace {

constexpr const char* kWeekdays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

int Weekday(int y, int m, int d) {
  // Zeller's rule, 0 = Sunday.
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so a leap day takes effect from March.
  // 1.1.2000 gives 1999 + 499 - 19 + 4 + 0 + 1 = 2484, and 2484 % 7 = 6, Saturday.
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + offsets[m - 1] + d) % 7;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Numbers separated by one of `separators`; false for anything else.
bool Numbers(const std::string& text, const std::string& separators, std::vector<int>& numbers,
             std::vector<size_t>& widths) {
  numbers.clear();
  widths.clear();
  size_t i = 0;
  // Each number has one to four digits; a fifth is taken for a separator and refused. A trailing
  // separator fails too, since a digit must follow.
  while (true) {
    size_t begin = i;
    int value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - begin < 4) value = value * 10 + (text[i++] - '0');
    if (i == begin) return false;
    numbers.push_back(value);
    widths.push_back(i - begin);
    if (i == text.size()) return true;
    if (separators.find(text[i]) == std::string::npos) return false;
    ++i;
  }
}

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

std::string DateText(const dos::DateTime& dt) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s %02d.%02d.%04d", kWeekdays[Weekday(dt.year, dt.month, dt.day)], dt.day, dt.month,
                dt.year);
  return buf;
}

std::string TimeText(const dos::DateTime& dt) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d,00", dt.hour, dt.minute, dt.second);
  return buf;
}

bool ParseDate(const std::string& raw, dos::DateTime& dt) {
  std::vector<int> n;
  std::vector<size_t> w;
  if (!Numbers(Trimmed(raw), ".-/", n, w) || n.size() != 3 || w[0] > 2 || w[1] > 2 || (w[2] != 2 && w[2] != 4))
    return false;
  int year = n[2];
  // 80 becomes 1980 and 79 becomes 2079. The digit count decides, so "0079" stays year 79 and
  // fails the range check.
  if (w[2] == 2) year += year >= 80 ? 1900 : 2000;
  // The month is checked before DaysIn uses it as a table index.
  if (year < 1980 || year > 2099 || n[1] < 1 || n[1] > 12 || n[0] < 1 || n[0] > DaysIn(year, n[1])) return false;
  dt.year = year;
  dt.month = n[1];
  dt.day = n[0];
  return true;
}

bool ParseTime(const std::string& raw, dos::DateTime& dt) {
  std::string text = Trimmed(raw);
  std::string hundredths;
  if (const size_t comma = text.find(','); comma != std::string::npos) {
    hundredths = text.substr(comma + 1);
    text.resize(comma);
    // Hundredths are checked for form but not stored in `dt`.
    if (hundredths.empty() || hundredths.size() > 2 || hundredths.find_first_not_of("0123456789") != std::string::npos)
      return false;
  }
  std::vector<int> n;
  std::vector<size_t> w;
  if (!Numbers(text, ":.", n, w) || n.size() > 3) return false;
  for (size_t width : w) {
    if (width > 2) return false;
  }
  if (!hundredths.empty() && n.size() != 3) return false;
  // Missing fields become zero: "9" is read as 9:00:00.
  n.resize(3, 0);
  if (n[0] > 23 || n[1] > 59 || n[2] > 59) return false;
  dt.hour = n[0];
  dt.minute = n[1];
  dt.second = n[2];
  return true;
}

}  // namespace command
