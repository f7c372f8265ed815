#include "platform/dos/AnsiText.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(AnsiText, UmlautsAndEuroRoundTrip) {
  std::string ansi = "K\xFC" "nden \x80 \xDF";  // "Künden € ß"
  std::string utf8 = AnsiToUtf8(ansi);
  EXPECT_EQ(utf8, "K\xC3\xBCnden \xE2\x82\xAC \xC3\x9F");
  EXPECT_EQ(Utf8ToAnsi(utf8), ansi);
}

}  // namespace
}  // namespace dos
