/*
 * The look of the dialogs is tested here: their style, fonts and colours, and that the frame
 * window and its menus are not affected. Some tests compare Qt's style pointers, palettes and
 * fonts before and after a dialog has run. Others create a dialog from a template registered under
 * a number, let Qt process its events, grab the widget as an image and read pixels at places that
 * MapDialogRect converts from dialog units. Each test calls Hand() before it touches a Qt object.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleOptionComboBox>

#include "platform/gui/MdiChild.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/Native.h"
#include "platform/gui/dialogs/BorStyle.h"
#include "platform/gui/dialogs/DialogFont.h"
#include "platform/gui/dialogs/Look.h"
#include "platform/gui/dialogs/tests/DialogTestSupport.h"

namespace {

using namespace gui;
using gui::testing::Hand;

// A minimal popup with one default button. Other tests start from it and replace the size and the
// controls, all given in dialog units.
sys::DialogTemplate SmallTemplate() {
  sys::DialogTemplate t;
  t.caption = "Klein";
  t.style = sys::WS_POPUP | sys::WS_CAPTION | sys::WS_SYSMENU;
  t.cx = 100;
  t.cy = 40;
  t.fontName = "Helv";
  t.fontSize = 8;
  t.controls = {gui::testing::Control(IDOK, "BUTTON", "OK", 10, 10, 40, 14, sys::BS_DEFPUSHBUTTON)};
  return t;
}

// What the user sees of the frame: the menu bar's font and the MDI child's title bar.
struct FrameLook {
  const QStyle* style = nullptr;
  QFont menuFont;
  QColor activeTitle;
  const QStyle* childStyle = nullptr;
};

FrameLook LookOf(MdiFrame& frame, MdiChild& child) {
  // The cast holds because a frame's outer widget is a QMainWindow; without that there would be no
  // menu bar to ask.
  auto* mainWindow = static_cast<QMainWindow*>(native::Outer(frame));
  QWidget* sub = native::Outer(child);
  return {QApplication::style(), mainWindow->menuBar()->font(),
          sub->palette().color(QPalette::Active, QPalette::Highlight), sub->style()};
}

TEST(Look, IsOnFromTheStartAndTheFirstDialogChangesNothing) {
  Hand();
  const QFont appFont = QApplication::font();
  // No EnableDialogLook yet: the application object switched it on.
  EXPECT_NE(dynamic_cast<detail::BorStyle*>(QApplication::style()), nullptr);

  MdiFrame frame("Rahmen", {sys::MenuPopup("&Datei", {sys::MenuItem("&Ende", CM_EXIT)})}, 0);
  frame.Create();
  frame.Show(sys::SW_SHOW);
  auto* child = new MdiChild(frame, "Kind");
  frame.GetClient()->CreateChild(child);
  // Show and polish events must have run before the snapshot is taken, or the later one could
  // differ merely because Qt had caught up in between.
  QApplication::processEvents();
  const FrameLook before = LookOf(frame, *child);

  Hand().answer = [](Window& d) { d.EndModal(IDOK); };
  Dialog dialog(&frame, SmallTemplate());
  EXPECT_EQ(dialog.Execute(), IDOK);
  // The look is already on, and calling this again, even twice, must leave the style object and
  // the fonts in place.
  EnableDialogLook();
  EnableDialogLook();
  QApplication::processEvents();
  const FrameLook after = LookOf(frame, *child);

  EXPECT_EQ(after.style, before.style);
  EXPECT_EQ(after.childStyle, before.childStyle);
  EXPECT_EQ(after.activeTitle, before.activeTitle);
  EXPECT_EQ(after.menuFont, before.menuFont);
  // The menus keep the desktop's font, not the dialogs' small one.
  EXPECT_EQ(after.menuFont, appFont);
  EXPECT_EQ(QApplication::font(), appFont);
  const QFont dialogFont = detail::DialogFont("MS Sans Serif", 8);
  // Only family and size together make it the dialog font; the desktop's font may share one of the
  // two.
  EXPECT_FALSE(after.menuFont.family() == dialogFont.family() &&
               after.menuFont.pixelSize() == dialogFont.pixelSize());
  Hand().answer = nullptr;
}

TEST(Look, MessageBoxesSpeakInTheDialogFont) {
  Hand();
  const QFont dialogFont = detail::DialogFont("MS Sans Serif", 8);
  QMessageBox box;
  // Qt gives a widget its final font when it is polished, which otherwise happens at the first
  // show. Without this call the box could still report an unpolished font.
  box.ensurePolished();  // as when it shows
  EXPECT_EQ(box.font().family(), dialogFont.family());
  EXPECT_EQ(box.font().pixelSize(), dialogFont.pixelSize());
  // A box made after another EnableDialogLook must come out the same as the one made before it.
  EnableDialogLook();
  QMessageBox later;
  later.ensurePolished();
  EXPECT_EQ(later.font().pixelSize(), dialogFont.pixelSize());
}

// A drop-down list opens below its box, as on the old system, not over it with the current
// item on the box.
TEST(Look, DropDownListOpensBelowTheBox) {
  Hand();
  QWidget host;
  host.setGeometry(100, 100, 200, 200);
  auto* combo = new QComboBox(&host);
  combo->addItems({"Eins", "Zwei", "Drei", "Vier"});
  combo->setGeometry(10, 60, 120, 22);
  // The third item is current on purpose: a style that lays the current item over the box would
  // push the list upwards, and the position check below would catch it.
  combo->setCurrentIndex(2);
  host.show();
  QApplication::processEvents();

  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = false;
  // Zero tells Qt to open the list as a drop-down under the box; any other value asks for a
  // menu-like popup laid over it.
  EXPECT_EQ(combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, combo), 0);

  combo->showPopup();
  QApplication::processEvents();
  const QWidget* popup = combo->view()->window();
  ASSERT_TRUE(popup->isVisible());
  // The box's lower edge in screen coordinates, less one pixel so that the list's border may
  // overlap the box's.
  EXPECT_GE(popup->geometry().top(), combo->mapToGlobal(QPoint(0, combo->height())).y() - 1);
  combo->hidePopup();
}

// A divider inside a group frame stands above it, though the template lists it after the frame.
TEST(Look, ADividerInsideAGroupFrameIsDrawnAboveIt) {
  Hand();
  sys::DialogTemplate t = SmallTemplate();
  t.cx = 120;
  t.cy = 80;
  // The frame covers 5 to 65 vertically and the divider lies at 30, well inside it. Painted in
  // template order from bottom to top, the frame would be below anyway; the check is on the pixels
  // that end up visible.
  t.controls = {gui::testing::Control(-1, "BorShade", "", 5, 5, 110, 60, sys::BSS_GROUP),
                gui::testing::Control(-1, "BorShade", "", 10, 30, 100, 2, sys::BSS_HDIP)};
  // Templates are registered under a number for the whole process, so this test and the next use
  // different ones.
  sys::RegisterDialog(9001, t);
  Dialog dialog(nullptr, 9001);
  ASSERT_TRUE(dialog.Create());
  dialog.Show(sys::SW_SHOW);
  QApplication::processEvents();
  const QImage picture = native::Widget(dialog)->grab().toImage();
  const Rect line = dialog.MapDialogRect(Rect::FromSize(10, 30, 100, 2));
  int dark = 0;
  for (int x = line.left + 2; x < line.right - 2; ++x)
    for (int y = line.top; y < line.bottom + 1; ++y)
      if (picture.pixelColor(x, y) == gui::detail::ShadowColor()) {
        ++dark;
        break;
      }
  EXPECT_GT(dark, (line.Width() - 4) * 9 / 10) << "the dip's dark line shows across the frame";
}

// A read-only field shows as a disabled one, single-line and multi-line alike, while a writable
// field beside it stays white.
TEST(Look, AReadOnlyFieldLooksDisabled) {
  Hand();
  sys::DialogTemplate t = SmallTemplate();
  t.cx = 160;
  t.cy = 90;
  t.controls = {
      gui::testing::Control(101, "EDIT", "", 5, 5, 150, 12, sys::ES_READONLY | sys::WS_BORDER),
      gui::testing::Control(102, "EDIT", "", 5, 25, 150, 30,
                            sys::ES_MULTILINE | sys::ES_READONLY | sys::WS_BORDER | sys::WS_VSCROLL),
      gui::testing::Control(103, "EDIT", "", 5, 65, 150, 12, sys::WS_BORDER)};
  sys::RegisterDialog(9002, t);
  Dialog dialog(nullptr, 9002);
  ASSERT_TRUE(dialog.Create());
  dialog.Show(sys::SW_SHOW);
  QApplication::processEvents();
  const QImage picture = native::Widget(dialog)->grab().toImage();
  // Reads one pixel a little inside the given dialog-unit position, clear of the field's border.
  // The fields are empty, so no text can lie under it. The heights 8, 35 and 68 used below fall
  // into the first, second and third field.
  const auto inside = [&](int x, int y) {
    const Rect r = dialog.MapDialogRect(Rect::FromSize(x, y, 10, 4));
    return picture.pixelColor(r.left + 4, r.top + 3);
  };
  const QColor grey = gui::detail::SurfaceColor();
  EXPECT_EQ(inside(10, 8), grey);
  EXPECT_EQ(inside(10, 35), grey);
  EXPECT_EQ(inside(10, 68), QColor(Qt::white));
}

}  // namespace
