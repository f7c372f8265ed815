/*
 * Checks that a list of command ids is grayed or enabled in the main window's menu. The function
 * gets no window, so the fixture sets up an application whose main window has items 201 to 203,
 * and the tests read the item states back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/MenuCommands.h"
#include "platform/gui/Application.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Window.h"

namespace {

using namespace common;

class EnableMenuCommandsTest : public ::testing::Test {
 protected:
  EnableMenuCommandsTest() : app("Test") {
    auto main = std::make_unique<gui::Window>(nullptr, "Haupt", gui::WindowKind::Popup);
    main->SetMenu({sys::MenuPopup("&Daten", {sys::MenuItem("A", 201), sys::MenuItem("B", 202),
                                             sys::MenuItem("C", 203)})});
    // Taken before the move below, which leaves main empty. The window object itself stays where
    // it is, so the pointer remains good.
    menu = main->GetMenu();
    app.SetMainWindow(std::move(main));
  }
  bool Grayed(int id) const { return menu->GetMenuState(unsigned(id), sys::MF_BYCOMMAND) & sys::MF_GRAYED; }
  gui::Application app;
  gui::Menu* menu = nullptr;
};

TEST_F(EnableMenuCommandsTest, GraysAndEnablesUpToTheEndingZero) {
  // The 0 ends the list, so 202 behind it stays enabled.
  EnableMenuCommands({201, 203, 0, 202}, sys::MF_GRAYED);
  EXPECT_TRUE(Grayed(201));
  EXPECT_FALSE(Grayed(202));
  EXPECT_TRUE(Grayed(203));
  EnableMenuCommands({203}, sys::MF_ENABLED);
  EXPECT_FALSE(Grayed(203));
}

TEST_F(EnableMenuCommandsTest, FirstIdZeroChangesNoItem) {
  EnableMenuCommands({0, 201, 202}, sys::MF_GRAYED);
  EXPECT_FALSE(Grayed(201));
  EXPECT_FALSE(Grayed(202));
}

TEST_F(EnableMenuCommandsTest, AtMostSevenIds) {
  menu->GetSubMenu(0)->AppendMenu(0, 208, "H");
  // Ids 1 to 7 match no item but use up the seven places, so 208 as the eighth is not reached.
  EnableMenuCommands({1, 2, 3, 4, 5, 6, 7, 208}, sys::MF_GRAYED);
  EXPECT_FALSE(Grayed(208));
}

// Takes away one link at a time: no application, then no main window, then a window without a
// menu. Each call only has to return.
TEST(EnableMenuCommands, NothingWithoutAMainWindowOrMenu) {
  EnableMenuCommands({201}, sys::MF_GRAYED);  // no application at all
  gui::Application app("Test");
  EnableMenuCommands({201}, sys::MF_GRAYED);
  app.SetMainWindow(std::make_unique<gui::Window>(nullptr, "Ohne Menü", gui::WindowKind::Popup));
  EnableMenuCommands({201}, sys::MF_GRAYED);
  SUCCEED();
}

}  // namespace
