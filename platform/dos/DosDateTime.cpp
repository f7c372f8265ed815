/*
 * Converts between date fields, the packed 32-bit DOS stamp and host seconds, with the host's
 * local time zone in between. Host times pass through PackDateTime, even in Now, so they come out
 * in the packed form's range and two-second steps.
 */
#include "platform/dos/DosDateTime.h"

#include <algorithm>
#include <ctime>

namespace dos {
namespace {

// The packed form counts years from 1980 in seven bits.
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 1980 + 127;

}  // namespace

uint32_t PackDateTime(const DateTime& dt) {
  int year = std::clamp(dt.year, kFirstYear, kLastYear);
  // The masks keep a field from spilling into its neighbour; the year alone is clamped. 31
  // December 1999 gives 19 << 9 | 12 << 5 | 31, which is 0x279F.
  auto date = static_cast<uint32_t>(((year - kFirstYear) << 9) | ((dt.month & 0x0F) << 5) | (dt.day & 0x1F));
  auto time = static_cast<uint32_t>(((dt.hour & 0x1F) << 11) | ((dt.minute & 0x3F) << 5) | ((dt.second / 2) & 0x1F));
  return (date << 16) | time;
}

DateTime UnpackDateTime(uint32_t packed) {
  DateTime dt;
  uint32_t date = packed >> 16;
  uint32_t time = packed & 0xFFFF;
  dt.year = kFirstYear + static_cast<int>(date >> 9);
  dt.month = static_cast<int>((date >> 5) & 0x0F);
  dt.day = static_cast<int>(date & 0x1F);
  dt.hour = static_cast<int>(time >> 11);
  dt.minute = static_cast<int>((time >> 5) & 0x3F);
  dt.second = static_cast<int>(time & 0x1F) * 2;
  return dt;
}

DateTime Now() {
  return UnpackDateTime(PackedFromUnixTime(static_cast<int64_t>(std::time(nullptr))));
}

uint32_t PackedFromUnixTime(int64_t seconds) {
  auto t = static_cast<time_t>(seconds);
  struct tm tm {};
  if (localtime_r(&t, &tm) == nullptr) return PackDateTime(DateTime{});
  DateTime dt;
  dt.year = tm.tm_year + 1900;
  if (dt.year < kFirstYear) return PackDateTime(DateTime{});
  if (dt.year > kLastYear) return PackDateTime(DateTime{kLastYear, 12, 31, 23, 59, 58});
  dt.month = tm.tm_mon + 1;
  dt.day = tm.tm_mday;
  dt.hour = tm.tm_hour;
  dt.minute = tm.tm_min;
  // A leap second (60) is brought to 59 and then to 58, the last step a minute holds.
  dt.second = std::min(tm.tm_sec, 59) & ~1;
  return PackDateTime(dt);
}

int64_t UnixTimeFromPacked(uint32_t packed) {
  DateTime dt = UnpackDateTime(packed);
  struct tm tm {};
  tm.tm_year = dt.year - 1900;
  // A zero month or day (an unset stamp) counts as the first.
  tm.tm_mon = std::max(dt.month, 1) - 1;
  tm.tm_mday = std::max(dt.day, 1);
  tm.tm_hour = dt.hour;
  tm.tm_min = dt.minute;
  tm.tm_sec = dt.second;
  // A negative value lets mktime find out whether summer time applies on that date.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&tm));
}

}  // namespace dos
