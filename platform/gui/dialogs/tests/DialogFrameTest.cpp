#include <gtest/gtest.h>

#include <QWidget>

#include "platform/gui/Native.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/tests/DialogTestSupport.h"

namespace {

using namespace gui;
using gui::testing::Hand;

struct FrameCase {
  // Also the dialog's caption and the suffix of the test's name, so it must be unique and consist
  // of letters, digits or underscores.
  const char* name;
  uint32_t style;
  bool owned;
  bool closeBox;
  bool minimizeBox;
  bool sizable;
};

class DialogFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DialogFrameTest, TitleBarButtonsAndSizingFollowTheTemplate) {
  const FrameCase& c = GetParam();
  Hand();
  Window owner(nullptr, "Besitzer", WindowKind::Popup);
  owner.Create();
  sys::DialogTemplate t;
  t.caption = c.name;
  t.style = sys::WS_POPUP | sys::WS_CAPTION | c.style;
  t.cx = 120;
  t.cy = 60;
  t.fontName = "Helv";
  t.fontSize = 8;
  t.controls = {gui::testing::Control(IDOK, "BUTTON", "OK", 10, 10, 40, 14, sys::BS_DEFPUSHBUTTON)};
  Dialog dialog(c.owned ? &owner : nullptr, t);
  QWidget* outer = nullptr;
  Hand().answer = [&outer](Window& d) {
    outer = native::Outer(d);
    d.EndModal(IDOK);
  };
  ASSERT_EQ(dialog.Execute(), IDOK);
  // The function refers to the local variable outer, so it must not stay in the shared hand after
  // this test.
  Hand().answer = nullptr;
  ASSERT_NE(outer, nullptr);
  const Qt::WindowFlags flags = outer->windowFlags();
  EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeBox);
  EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimizeBox);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // Equal minimum and maximum sizes mean a fixed window.
  EXPECT_EQ(outer->minimumSize() != outer->maximumSize(), c.sizable)
      << outer->minimumWidth() << "x" << outer->minimumHeight() << " .. " << outer->maximumWidth()
      << "x" << outer->maximumHeight();
  if (!c.sizable) {
    // Fixed at the size the template gives, menu and frame included.
    EXPECT_EQ(outer->size(), outer->minimumSize());
    // The expected pixels come from MapDialogRect, since they depend on the font.
    EXPECT_EQ(native::Widget(dialog)->size(), QSize(dialog.MapDialogRect(Rect::FromSize(0, 0, 120, 60)).Width(),
                                                    dialog.MapDialogRect(Rect::FromSize(0, 0, 120, 60)).Height()));
  }
}

// "ownedAskingMinimize" and "mainDialog" have the same style, so only the owner accounts for the
// missing minimize box.
INSTANTIATE_TEST_SUITE_P(
    Styles, DialogFrameTest,
    ::testing::Values(
        FrameCase{"owned", sys::WS_SYSMENU | sys::DS_MODALFRAME, true, true, false, false},
        FrameCase{"ownedAskingMinimize", sys::WS_SYSMENU | sys::WS_MINIMIZEBOX, true, true, false,
                  false},
        FrameCase{"mainDialog", sys::WS_SYSMENU | sys::WS_MINIMIZEBOX, false, true, true, false},
        FrameCase{"noSystemMenu", 0, true, false, false, false},
        FrameCase{"sizingFrame", sys::WS_SYSMENU | sys::WS_THICKFRAME, true, true, false, true},
        FrameCase{"everyBox", sys::WS_SYSMENU | sys::WS_MINIMIZEBOX | sys::WS_MAXIMIZEBOX, false,
                  true, true, false}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
