#include <gtest/gtest.h>

#include "platform/system/OemUnicode.h"

namespace {

TEST(OemUnicodeTest, GlyphsAndTheWayBack) {
  EXPECT_EQ(sys::OemGlyph(0x84), U'ä');
  EXPECT_EQ(sys::OemGlyph(0xC9), U'╔');
  EXPECT_EQ(sys::OemGlyph(0x01), U'☺');
  EXPECT_EQ(sys::OemGlyph(0x00), U' ');
  for (int b = 0x80; b < 0x100; ++b) EXPECT_EQ(sys::UnicodeToOem(sys::OemGlyph(uint8_t(b))), b) << b;
  EXPECT_EQ(sys::UnicodeToOem(U'€'), '?');
  // The pictures of the control range never become control bytes; ¶ is 0xF4, not 0x14.
  EXPECT_EQ(sys::UnicodeToOem(U'☺'), '?');
  EXPECT_EQ(sys::UnicodeToOem(U'¶'), 0xF4);
}

TEST(OemUnicodeTest, Utf8AndCodePage850Texts) {
  EXPECT_EQ(sys::Utf8ToOem("Grüße ╔═╗"), "Gr\x81\xE1" "e \xC9\xCD\xBB");
  EXPECT_EQ(sys::OemToUtf8("Gr\x81\xE1" "e \xC9\xCD\xBB\r\n"), "Grüße ╔═╗\r\n");
  // Bytes that are not UTF-8 pass as the code page 850 bytes they are.
  EXPECT_EQ(sys::Utf8ToOem("\x84\xC3"), "\x84\xC3");
  EXPECT_TRUE(sys::LooksLikeUtf8("ä"));
  EXPECT_FALSE(sys::LooksLikeUtf8("abc"));
  EXPECT_FALSE(sys::LooksLikeUtf8("\x84"));
  // A sequence cut between two chunks waits for its end.
  sys::Utf8ToOemStream stream;
  EXPECT_EQ(stream.Convert("a\xC3"), "a");
  EXPECT_EQ(stream.Convert("\xA4\xE2\x95"), "\x84");
  EXPECT_EQ(stream.Convert("\x90!"), "\xCD!");
  EXPECT_EQ(stream.Convert("\xE2"), "");
  EXPECT_EQ(stream.Finish(), "\xE2");
}

}  // namespace
