/*
 * Checks which notifications reach a dialog when its controls are worked by keyboard, mouse or
 * program. NotifyDialog records each one as it arrives, and the tests search that record. The
 * steps of a modal test sit in Hand().answer, which runs while Execute is still in progress; they
 * have to end the dialog themselves, by a key or by EndDialog, before Execute can return its
 * result. The last test goes without the modal loop and uses Create and Show instead.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>

#include <vector>

#include "platform/gui/Menu.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/tests/DialogTestSupport.h"
#include "platform/system/Resources.h"

namespace gui {
namespace {

using testing::Control;
using testing::Hand;
using testing::PressKey;
using testing::TypeText;
using testing::WidgetOf;

// These ids must stay clear of IDOK and IDCANCEL, which share the template with them.
constexpr int kEdit = 201, kCheck = 202, kList = 203, kCombo = 204;

sys::DialogTemplate NotifyTemplate() {
  sys::DialogTemplate t;
  t.caption = "Meldungen";
  t.style = sys::WS_POPUP | sys::WS_CAPTION | sys::WS_SYSMENU | sys::DS_MODALFRAME;
  t.cx = 200, t.cy = 110;
  t.fontName = "Helv";
  t.fontSize = 8;
  t.className = "bordlg";
  t.controls = {
      Control(kEdit, "EDIT", "", 5, 5, 80, 12, sys::WS_BORDER | sys::WS_TABSTOP | sys::ES_AUTOHSCROLL),
      Control(kCheck, "BorCheck", "&Merken", 5, 22, 60, 10, sys::BS_AUTOCHECKBOX | sys::WS_TABSTOP),
      Control(kList, "LISTBOX", "", 5, 36, 60, 50, sys::LBS_NOTIFY | sys::WS_BORDER | sys::WS_TABSTOP),
      Control(kCombo, "COMBOBOX", "", 70, 36, 60, 50, sys::CBS_DROPDOWNLIST | sys::WS_TABSTOP),
      Control(IDOK, "BorBtn", "O&k", 150, 10, 36, 22, sys::BS_DEFPUSHBUTTON | sys::WS_TABSTOP),
      Control(IDCANCEL, "BorBtn", "&Abbruch", 150, 40, 36, 22, sys::BS_PUSHBUTTON | sys::WS_TABSTOP),
  };
  return t;
}

// Records every notification of its controls as (id, code).
class NotifyDialog : public Dialog {
 public:
  explicit NotifyDialog(const sys::DialogTemplate& t) : Dialog(nullptr, t) {
    // The id is captured by value because the loop variable changes with each pass. The handlers
    // also keep this, so they are tied to this one object and would not suit a copy of it.
    for (int id : {kEdit, kCheck, kList, kCombo})
      OnNotify(id, [this, id](int code) { seen.emplace_back(id, code); });
  }
  // Always agrees; the counter tells the tests whether closing went through the query at all.
  bool CanClose() override {
    ++queries;
    return true;
  }
  // Looks for the pair anywhere in the record, so it proves neither order nor number of
  // notifications.
  bool Saw(int id, int code) const {
    for (const auto& [i, c] : seen)
      if (i == id && c == code) return true;
    return false;
  }
  std::vector<std::pair<int, int>> seen;
  int queries = 0;

 protected:
  void SetupWindow() override {
    Dialog::SetupWindow();
    // Neither list has a sorting style, so "eins", "zwei" and "drei" get the indexes 0, 1 and 2
    // that the tests count on.
    for (const char* text : {"eins", "zwei", "drei"}) {
      AddString(kList, text);
      AddString(kCombo, text);
    }
  }
};

TEST(DialogNotifyTest, EnterInAnEditPressesTheDefaultButton) {
  NotifyDialog dialog(NotifyTemplate());
  // No EndDialog here: the Return key alone has to close the dialog.
  Hand().answer = [&](Window&) {
    dialog.FocusDlgItem(kEdit);
    TypeText("ab");
    PressKey(Qt::Key_Return);
  };
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(dialog.queries, 1);  // Ok ran its close query
  // The text can still be read after the modal loop has ended.
  EXPECT_EQ(dialog.GetDlgItemText(kEdit), "ab");
}

TEST(DialogNotifyTest, TypingAndClickingNotifyTheDialog) {
  NotifyDialog dialog(NotifyTemplate());
  Hand().answer = [&](Window&) {
    dialog.FocusDlgItem(kEdit);
    TypeText("x");
    // Key events are sent directly, not queued, so the notification must have arrived by the time
    // TypeText returns.
    EXPECT_TRUE(dialog.Saw(kEdit, EN_CHANGE));
    static_cast<QAbstractButton*>(WidgetOf(dialog, kCheck))->click();
    EXPECT_TRUE(dialog.Saw(kCheck, BN_CLICKED));
    EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck), BST_CHECKED);  // an auto check box checks itself
    dialog.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  // EndDialog closes without asking CanClose.
  EXPECT_EQ(dialog.queries, 0);
}

TEST(DialogNotifyTest, ListDoubleClickAndLeavingTheListAreReported) {
  NotifyDialog dialog(NotifyTemplate());
  Hand().answer = [&](Window&) {
    auto* list = static_cast<QListWidget*>(WidgetOf(dialog, kList));
    dialog.FocusDlgItem(kList);
    // The item rectangle is in viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the list itself.
    const QPoint at = list->visualItemRect(list->item(1)).center();
    // A real double click begins with an ordinary press, so that is sent first; the item under it
    // is number 1.
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &twice);
    EXPECT_TRUE(dialog.Saw(kList, LBN_DBLCLK));
    EXPECT_EQ(dialog.GetCurSel(kList), 1);
    // Checked before the focus moves, so the notification seen afterwards can only stem from
    // leaving the list.
    EXPECT_FALSE(dialog.Saw(kList, LBN_KILLFOCUS));
    dialog.FocusDlgItem(kEdit);
    EXPECT_TRUE(dialog.Saw(kList, LBN_KILLFOCUS));
    dialog.EndDialog(IDCANCEL);
  };
  dialog.Execute();
}

TEST(DialogNotifyTest, ComboBoxSelectionByKeyIsReportedAndByProgramIsNot) {
  NotifyDialog dialog(NotifyTemplate());
  Hand().answer = [&](Window&) {
    EXPECT_EQ(dialog.GetCount(kCombo), 3);
    // Puts the selection on the first entry, from where the Down key leads to 1, "zwei".
    dialog.SetCurSel(kCombo, 0);
    EXPECT_FALSE(dialog.Saw(kCombo, CBN_SELCHANGE));
    dialog.FocusDlgItem(kCombo);
    PressKey(Qt::Key_Down);
    EXPECT_TRUE(dialog.Saw(kCombo, CBN_SELCHANGE));
    EXPECT_EQ(dialog.GetCurSel(kCombo), 1);
    EXPECT_EQ(dialog.GetDlgItemText(kCombo), "zwei");
    // The new entry takes index 0 and moves the others up by one, so "zwei" goes from 1 to 2.
    EXPECT_EQ(dialog.InsertString(kCombo, 0, "null"), 0);
    EXPECT_EQ(dialog.GetString(kCombo, 2), "zwei");
    dialog.ResetContent(kCombo);
    EXPECT_EQ(dialog.GetCount(kCombo), 0);
    EXPECT_EQ(dialog.GetCurSel(kCombo), CB_ERR);
    dialog.EndDialog(IDCANCEL);
  };
  dialog.Execute();
}

// A dialog can be a program's main window: modeless, with its own class name and menu.
TEST(DialogNotifyTest, ModelessDialogWithClassNameAndMenuEndsByDestruction) {
  constexpr int kMenu = 4711, kCommand = 301;
  // The menu is registered before the dialog whose template names its id is created.
  sys::RegisterMenu(kMenu, {sys::MenuPopup("&Datei", {sys::MenuItem("&Starten", kCommand)})});
  sys::DialogTemplate t = NotifyTemplate();
  t.className = "BorDlgStartel";
  t.menuId = kMenu;
  t.style = sys::WS_POPUP | sys::WS_CAPTION | sys::WS_SYSMENU | sys::WS_MINIMIZEBOX | sys::WS_VISIBLE;

  auto* dialog = new NotifyDialog(t);
  ASSERT_TRUE(dialog->Create());
  dialog->Show(sys::SW_SHOWNORMAL);  // as the application shows its main window
  EXPECT_TRUE(dialog->IsWindowVisible());
  EXPECT_EQ(dialog->GetClassName(), "BorDlgStartel");
  ASSERT_NE(dialog->GetMenu(), nullptr);
  EXPECT_EQ(dialog->GetDlgItemText(kEdit), "");
  EXPECT_EQ(dialog->GetCount(kList), 3);  // its set-up ran
  dialog->EndDialog(IDOK);
  EXPECT_FALSE(dialog->IsWindowVisible());
  EXPECT_EQ(dialog->queries, 0);  // EndDialog is not the Ok button
  // EndDialog took the window off the screen but left the object alive, so the test still has to
  // delete it.
  delete dialog;
}

}  // namespace
}  // namespace gui
