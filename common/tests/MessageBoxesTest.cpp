/*
 * Checks the message box helpers: formatting with a length limit, loading texts and captions by
 * string id, the cuts applied to them, and the answer handed back. The scripted user stands in for
 * the person at the screen: a test queues the answers first, then calls the helper, then inspects
 * the recorded boxes. The fixture's strings are deliberately longer than some of the limits, so a
 * cut shows in the length. The last test covers the nesting of the wait cursor.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/MessageBoxes.h"
#include "common/WaitCursor.h"
#include "platform/gui/Application.h"
#include "platform/system/Resources.h"
#include "platform/testing/ScriptedUser.h"

namespace {

using namespace common;

struct FormatCase {
  const char* format;
  std::string expected;
};

class FormatTextCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextCases, FormatsLikeTheWindowsFormatter) {
  // All the formats share these four arguments and use them from the left, as many as they need.
  EXPECT_EQ(FormatText(GetParam().format, {42, -7, "DATEI.DBF", 255u}, 201), GetParam().expected);
}

// In "%ld %s" the %s meets the number -7 and yields nothing, leaving "42 ". The fifth specifier in
// "%d %d %s %u %s" has no argument left and is empty too. An unknown specifier and a lone % at the
// end stay as written.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatTextCases,
    ::testing::Values(FormatCase{"Satz %d", "Satz 42"}, FormatCase{"%d/%i", "42/-7"},
                      FormatCase{"%5d|", "   42|"}, FormatCase{"%-5d|", "42   |"},
                      FormatCase{"%05d %d", "00042 -7"}, FormatCase{"%ld %s", "42 "},
                      FormatCase{"%d %d %s!", "42 -7 DATEI.DBF!"},
                      FormatCase{"%d %d %.5s %X", "42 -7 DATEI FF"}, FormatCase{"100%%", "100%"},
                      FormatCase{"%d %d %s %u %s", "42 -7 DATEI.DBF 255 "},
                      FormatCase{"%q", "%q"}, FormatCase{"Ende %", "Ende %"}));

TEST(FormatText, NeverWritesPastTheBuffer) {
  const std::string name(300, 'N');
  const std::string text = FormatText("Datei %s existiert nicht!", {name}, 201);
  EXPECT_EQ(text.size(), 201u);
  // "Datei " takes 6 of the 201 characters, which leaves 195 for the name; the rest of the format
  // is lost.
  EXPECT_EQ(text, ("Datei " + name).substr(0, 201));
  // A field width beyond the limit is cut in the same way as a long argument.
  EXPECT_EQ(FormatText("%300d", {1}, 201).size(), 201u);
}

class MessageBoxesTest : public ::testing::Test {
 protected:
  MessageBoxesTest() : app("Test"), user(app) {
    // Strings left by other tests must not answer for the ids used here.
    sys::ClearResources();
    sys::RegisterStrings({{120, "Datei %s nicht gefunden"}, {121, "Achtung!"}, {122, std::string(150, 'x')},
                          {123, std::string(70, 'c')}, {124, "%s" + std::string(100, 'f')}});
  }
  gui::Application app;
  uitest::ScriptedUser user;
};

TEST_F(MessageBoxesTest, FormatMessageBoxFormatsLoadsTheCaptionAndReturnsTheAnswer) {
  user.ExpectMessageBox("Datei A.DBF nicht gefunden", gui::IDNO);
  EXPECT_EQ(FormatMessageBox(nullptr, 120, 121, gui::MB_YESNO | gui::MB_ICONEXCLAMATION, {"A.DBF"}), gui::IDNO);
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  EXPECT_EQ(user.MessageBoxes()[0].caption, std::optional<std::string>("Achtung!"));
  EXPECT_EQ(user.MessageBoxes()[0].style, gui::MB_YESNO | gui::MB_ICONEXCLAMATION);
}

TEST_F(MessageBoxesTest, FormatMessageBoxCutsFormatAndCaptionTo79) {
  user.ExpectMessageBox(gui::IDOK);
  // String 124 has 102 characters and is cut before it is formatted, so the %s at its front
  // survives.
  FormatMessageBox(nullptr, 124, 123, gui::MB_OK, {std::string(300, 'n')});
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  // The format keeps "%s" and 77 letters; the file name fills the rest of 201.
  EXPECT_EQ(user.MessageBoxes()[0].text, (std::string(300, 'n')).substr(0, 201));
  EXPECT_EQ(user.MessageBoxes()[0].caption->size(), 70u);
  user.ExpectMessageBox(gui::IDOK);
  // A short name brings the cut format to light: 79 characters less the two of %s leave 77
  // letters. Caption 122 drops from 150 to 79 characters, while the 70 of string 123 fitted above.
  FormatMessageBox(nullptr, 124, 122, gui::MB_OK, {"a"});
  EXPECT_EQ(user.MessageBoxes()[1].text, "a" + std::string(77, 'f'));
  EXPECT_EQ(user.MessageBoxes()[1].caption->size(), 79u);
}

TEST_F(MessageBoxesTest, ResourceMessageBoxCutsAndLeavesANullCaption) {
  user.ExpectMessageBox(gui::IDOK);
  user.ExpectMessageBox(gui::IDOK);
  ResourceMessageBox(nullptr, 122, 123);
  ResourceMessageBox(nullptr, 121, 0);
  ASSERT_EQ(user.MessageBoxes().size(), 2u);
  // The limits here are 99 for the text and 49 for the caption, tighter than in FormatMessageBox:
  // 150 becomes 99 and 70 becomes 49.
  EXPECT_EQ(user.MessageBoxes()[0].text, std::string(99, 'x'));
  EXPECT_EQ(user.MessageBoxes()[0].caption, std::optional<std::string>(std::string(49, 'c')));
  EXPECT_EQ(user.MessageBoxes()[0].style, 0x30u);
  // Caption id 0 means no caption at all, which is not the same as an empty one.
  EXPECT_EQ(user.MessageBoxes()[1].caption, std::nullopt);
}

TEST_F(MessageBoxesTest, ResourceMessageBoxWithAStyleAnswers) {
  user.ExpectMessageBox(std::string(99, 'x'), gui::IDOK);
  EXPECT_EQ(ResourceMessageBox(nullptr, 122, 121, gui::MB_ICONSTOP | gui::MB_OK), gui::IDOK);
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  EXPECT_EQ(user.MessageBoxes()[0].style, 0x10u);
  EXPECT_EQ(user.MessageBoxes()[0].caption, std::optional<std::string>("Achtung!"));
}

TEST_F(MessageBoxesTest, OutOfMemoryMessage) {
  // This text is not among the strings the fixture registered, so the message must not depend on
  // them.
  user.ExpectMessageBox("Zuwenig Speicherplatz!", gui::IDOK);
  OutOfMemoryMessage();
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  EXPECT_EQ(user.MessageBoxes()[0].caption, std::nullopt);
  EXPECT_EQ(user.MessageBoxes()[0].style, gui::MB_ICONEXCLAMATION | gui::MB_OK);
}

TEST_F(MessageBoxesTest, WaitCursorPairRestoresThePreviousCursor) {
  const gui::Cursor outer = BeginWaitCursor();
  EXPECT_EQ(outer, gui::Cursor::Arrow);
  const gui::Cursor inner = BeginWaitCursor();
  EXPECT_EQ(inner, gui::Cursor::Wait);
  // The inner pair puts back the wait cursor it found, not the arrow. Pairs must therefore end in
  // the reverse order of their beginning.
  EndWaitCursor(inner);
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Wait);
  EndWaitCursor(outer);
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Arrow);
}

}  // namespace
