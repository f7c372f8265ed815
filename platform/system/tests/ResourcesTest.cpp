/*
 * Checks the in-memory resource registry: strings, menus, accelerators, dialogs, icons, bitmaps
 * and custom data are registered under a number and looked up again. Strings go in as UTF-8 and
 * come out as ANSI, optionally cut to a buffer size. The Find functions answer a null pointer for
 * an unknown number, while a missing string is simply empty.
 */
#include "platform/system/Resources.h"

#include <gtest/gtest.h>

namespace {

// The registry is shared by the whole process, so it is emptied on both sides of each test:
// before, to drop what others registered, and after, to leave nothing behind.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { sys::ClearResources(); }
  void TearDown() override { sys::ClearResources(); }
};

TEST_F(ResourcesTest, StringsAreHandedOutAsAnsi) {
  sys::RegisterStrings({{211, "Datei nicht gefunden"}, {212, "Fehler bei Programmausführung!"}});
  EXPECT_EQ(sys::LoadString(211), "Datei nicht gefunden");
  EXPECT_EQ(sys::LoadString(212), "Fehler bei Programmausf\xFChrung!");
}

TEST_F(ResourcesTest, MissingStringIsEmpty) {
  sys::RegisterString(1, "Eins");
  EXPECT_EQ(sys::LoadString(2), "");
  EXPECT_EQ(sys::LoadString(2, 100), "");
}

TEST_F(ResourcesTest, BoundedLoadLeavesRoomForTheTerminator) {
  sys::RegisterString(5, "Größe");  // five ANSI characters, seven UTF-8 bytes
  EXPECT_EQ(sys::LoadString(5, 100), "Gr\xF6\xDF" "e");
  // The limit counts ANSI characters plus the terminator: 4 leaves three, "Gr" and ö as one byte.
  // A size of 1 has room for the terminator only.
  EXPECT_EQ(sys::LoadString(5, 4), "Gr\xF6");
  EXPECT_EQ(sys::LoadString(5, 1), "");
  EXPECT_EQ(sys::LoadString(5, 0), "");
}

TEST_F(ResourcesTest, LaterRegistrationReplacesEarlier) {
  sys::RegisterString(7, "alt");
  sys::RegisterString(7, "neu");
  EXPECT_EQ(sys::LoadString(7), "neu");
}

TEST_F(ResourcesTest, MenusDialogsAndAcceleratorsAreFoundById) {
  sys::RegisterMenu(100, {sys::MenuPopup("&Datei", {sys::MenuItem("&Öffnen...\tStrg+O", 101),
                                                    sys::MenuSeparator(),
                                                    sys::MenuItem("&Beenden", 102)})});
  // Same number as the menu on purpose: each kind has its own numbering.
  sys::RegisterAccelerators(100, {{'O', sys::FVIRTKEY | sys::FCONTROL, 101}});
  sys::DialogTemplate dialog;
  dialog.caption = "Gehe zu";
  dialog.controls.push_back({1, "BorBtn", "Ok", 10, 20, 30, 14, sys::WS_TABSTOP});
  sys::RegisterDialog(300, dialog);

  const sys::MenuTemplate* menu = sys::FindMenu(100);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->size(), 1u);
  EXPECT_TRUE((*menu)[0].flags & sys::MF_POPUP);
  ASSERT_EQ((*menu)[0].items.size(), 3u);
  EXPECT_EQ((*menu)[0].items[0].id, 101);
  EXPECT_TRUE((*menu)[0].items[1].flags & sys::MF_SEPARATOR);

  const sys::AcceleratorTable* keys = sys::FindAccelerators(100);
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->at(0).command, 101);

  const sys::DialogTemplate* found = sys::FindDialog(300);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->controls.at(0).className, "BorBtn");

  // 101 is a command inside the menu, not a menu; 100 and 300 exist, but as other kinds.
  EXPECT_EQ(sys::FindMenu(101), nullptr);
  EXPECT_EQ(sys::FindDialog(100), nullptr);
  EXPECT_EQ(sys::FindAccelerators(300), nullptr);
}

TEST_F(ResourcesTest, IconsAndBitmapsAreSeparateKinds) {
  // A minimal XPM of one pixel: a header line, one colour line and one pixel row, hence three
  // strings.
  sys::RegisterIcon(1, {{"1 1 1 1", "a c #000000", "a"}});
  ASSERT_NE(sys::FindIcon(1), nullptr);
  EXPECT_EQ(sys::FindIcon(1)->xpm.size(), 3u);
  EXPECT_EQ(sys::FindBitmap(1), nullptr);
}

TEST_F(ResourcesTest, CustomResourcesAreFoundByTypeAndNumber) {
  // The closing zero byte is data and counts toward the size of 5.
  sys::RegisterCustom("1001", 101, {'C', 'L', 'S', '\n', 0});
  const auto* bytes = sys::FindCustom("1001", 101);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes->size(), 5u);
  EXPECT_EQ(sys::FindCustom("1001", 102), nullptr);
  EXPECT_EQ(sys::FindCustom("1002", 101), nullptr);
}

TEST_F(ResourcesTest, ClearForgetsEverything) {
  sys::RegisterString(1, "x");
  sys::RegisterCustom("1001", 1, {1});
  sys::ClearResources();
  EXPECT_EQ(sys::LoadString(1), "");
  EXPECT_EQ(sys::FindCustom("1001", 1), nullptr);
}

}  // namespace
