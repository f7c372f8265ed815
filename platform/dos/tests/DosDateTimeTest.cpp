/*
 * Checks the packing of a calendar date and time into 32 bits, then the step between that form and
 * Unix time. The parameterised cases go both ways against fixed numbers. The host tests go through
 * Unix time and back and compare packed values only, so they do not depend on the machine's time
 * zone.
 */
#include "platform/dos/DosDateTime.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

struct PackCase {
  DateTime dt;
  uint32_t packed;
};

// Seconds in the cases are even because packing halves them: 59 would come back as 58.
class PackedDateTime : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackedDateTime, PacksAndUnpacks) {
  const auto& param = GetParam();
  EXPECT_EQ(PackDateTime(param.dt), param.packed);
  DateTime back = UnpackDateTime(param.packed);
  EXPECT_EQ(back.year, param.dt.year);
  EXPECT_EQ(back.month, param.dt.month);
  EXPECT_EQ(back.day, param.dt.day);
  EXPECT_EQ(back.hour, param.dt.hour);
  EXPECT_EQ(back.minute, param.dt.minute);
  EXPECT_EQ(back.second, param.dt.second);
}

// Date in the high word: (year-1980) << 9 | month << 5 | day; time: hour << 11 | minute << 5 | second/2.
INSTANTIATE_TEST_SUITE_P(Cases, PackedDateTime,
                         ::testing::Values(PackCase{{1980, 1, 1, 0, 0, 0}, 0x00210000},
                                           PackCase{{1996, 2, 29, 13, 45, 58}, 0x205D6DBD},
                                           PackCase{{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7D}));

// In Central European time this hour occurs twice that night, and either reading must give the
// same packed value.
TEST(PackedDateTimeHost, LocalTimeRoundTrip) {
  const uint32_t packed = PackDateTime(DateTime{2024, 10, 27, 2, 30, 10});
  EXPECT_EQ(PackedFromUnixTime(UnixTimeFromPacked(packed)), packed);
  const uint32_t summer = PackDateTime(DateTime{2023, 7, 14, 23, 59, 58});
  EXPECT_EQ(PackedFromUnixTime(UnixTimeFromPacked(summer)), summer);
}

TEST(PackedDateTimeHost, TimesBefore1980ClampToTheFirstDay) {
  EXPECT_EQ(PackedFromUnixTime(0), PackDateTime(DateTime{1980, 1, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace dos
