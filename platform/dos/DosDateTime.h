#pragma once

#include <cstdint>

namespace dos {

struct DateTime {
  int year = 1980;  // full year
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;  // even; the packed form keeps two-second steps
};

/// Packed DOS date/time: date in the high 16 bits (year-1980 << 9 | month << 5 | day), time in
/// the low 16 bits (hour << 11 | minute << 5 | second / 2).
uint32_t PackDateTime(const DateTime& dt);
DateTime UnpackDateTime(uint32_t packed);

/// Local time of the host, now.
DateTime Now();

/// Host time (seconds since the epoch) to local DOS date/time and back.
uint32_t PackedFromUnixTime(int64_t seconds);
int64_t UnixTimeFromPacked(uint32_t packed);

}  // namespace dos
