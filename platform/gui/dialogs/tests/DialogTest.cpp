/*
 * Checks the dialog class through its real widgets: placement in dialog units, closing, radio
 * groups, Tab order, list notifications and the item helpers. Each test builds a ProbeDialog from
 * the same template and puts its steps into Hand().answer, which runs inside Execute. Steps that
 * do not press a closing button or key finish with EndDialog, because Execute returns only once
 * the dialog has ended.
 */
#include "platform/gui/dialogs/Dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QListWidget>

#include "platform/gui/dialogs/tests/DialogTestSupport.h"

namespace gui {
namespace {

using testing::Control;
using testing::Hand;
using testing::PressKey;
using testing::WidgetOf;

// Ok, Abbruch, an edit, two radio groups, a list box and a group panel, in 8-point Arial.
sys::DialogTemplate SampleTemplate() {
  // WS_GROUP splits the radio buttons: 101 opens the group that runs to 103, 104 stands alone, and
  // the flag on 105 closes it off. The list order is also the Tab order, from 101 through 105, 106
  // and Ok to Abbruch.
  sys::DialogTemplate t;
  t.caption = "Probe";
  t.style = sys::WS_POPUP | sys::WS_CAPTION | sys::WS_SYSMENU | sys::DS_MODALFRAME;
  t.x = 10, t.y = 10, t.cx = 200, t.cy = 120;
  t.fontName = "Arial";
  t.fontSize = 8;
  t.className = "bordlg";
  const uint32_t radio = sys::BS_AUTORADIOBUTTON;
  t.controls = {
      Control(-1, "BorShade", "&Wahl:", 5, 5, 90, 60, sys::BSS_GROUP),
      Control(101, "BorRadio", "&Eins", 10, 18, 60, 10, radio | sys::WS_GROUP | sys::WS_TABSTOP),
      Control(102, "BorRadio", "&Zwei", 10, 28, 60, 10, radio),
      Control(103, "BorRadio", "&Drei", 10, 38, 60, 10, radio),
      Control(104, "BorRadio", "&Vier", 10, 50, 60, 10, radio | sys::WS_GROUP | sys::WS_TABSTOP),
      Control(105, "EDIT", "", 10, 70, 80, 12,
              sys::WS_BORDER | sys::WS_TABSTOP | sys::ES_AUTOHSCROLL | sys::WS_GROUP),
      Control(106, "LISTBOX", "", 100, 5, 50, 60,
              sys::LBS_NOTIFY | sys::WS_VSCROLL | sys::WS_BORDER | sys::WS_TABSTOP),
      Control(1, "BorBtn", "O&k", 158, 10, 36, 22, sys::BS_DEFPUSHBUTTON | sys::WS_TABSTOP),
      Control(2, "BorBtn", "&Abbruch", 158, 40, 36, 22, sys::BS_PUSHBUTTON | sys::WS_TABSTOP),
  };
  return t;
}

class ProbeDialog : public Dialog {
 public:
  explicit ProbeDialog(const sys::DialogTemplate& t) : Dialog(nullptr, t) {
    // The handler reads the selection at the moment of the notification, so the list must already
    // hold the new index when it notifies.
    OnNotify(106, LBN_SELCHANGE, [this] { selectionChanges.push_back(GetCurSel(106)); });
  }
  bool CanClose() override {
    ++queries;
    return agree;
  }
  // Refuses at first, so a dialog that closes while this is false did so without heeding the
  // query.
  bool agree = false;
  int queries = 0;
  std::vector<int> selectionChanges;

 protected:
  void SetupWindow() override {
    Dialog::SetupWindow();
    for (const char* text : {"alpha", "beta", "gamma"}) AddString(106, text);
  }
};

// Scales with rounding to the nearest whole number, halves going up: Round(5, 6, 4) is (30 + 2) /
// 4 = 8 for an exact 7.5. It suits only values from 0 up, as integer division cuts towards zero.
int Round(int number, int numerator, int denominator) {
  return (number * numerator + denominator / 2) / denominator;
}

TEST(DialogTest, ControlsSitWhereTheirDialogUnitsPutThemForTheFont) {
  Hand().answer = nullptr;
  // The template asks for Arial; Liberation Sans has the same letter widths, so the expected units
  // can be worked out from it.
  QFont font(QStringLiteral("Liberation Sans"));
  // 8 * 96 / 72 is 10.67, rounded to 11 pixels.
  font.setPixelSize(11);  // 8 points at 96 dots per inch
  const QFontMetrics metrics(font);
  // The horizontal base unit is the average width of the 52 letters, rounded. Dividing by 26 gives
  // twice the average, and adding 1 before halving rounds it: a total of 338 pixels gives 13, then
  // 14 / 2 = 7 for an average of 6.5.
  const int cx = (metrics.horizontalAdvance(QStringLiteral(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
  const int cy = metrics.height();
  // A font without usable metrics would make the comparisons below meaningless.
  ASSERT_GT(cx, 3);

  const sys::DialogTemplate t = SampleTemplate();
  ProbeDialog dialog(t);
  Hand().answer = [&](Window&) {
    for (const sys::DialogControl& c : t.controls) {
      // The panels share the id -1, so GetItem could not tell one from another.
      if (c.id < 0) continue;
      // The expected values contain no offset for the dialog's own place, so the rectangle has to
      // be relative to the dialog.
      const Rect r = dialog.GetItem(c.id)->GetWindowRect();
      EXPECT_EQ(r.left, Round(c.x, cx, 4)) << c.text;
      EXPECT_EQ(r.top, Round(c.y, cy, 8)) << c.text;
      EXPECT_EQ(r.Width(), Round(c.cx, cx, 4)) << c.text;
      EXPECT_EQ(r.Height(), Round(c.cy, cy, 8)) << c.text;
    }
    const Rect client = dialog.GetClientRect();
    EXPECT_EQ(client.Width(), Round(200, cx, 4));
    EXPECT_EQ(client.Height(), Round(120, cy, 8));
    dialog.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

TEST(DialogTest, OkRunsTheCloseQueryAndARefusalKeepsTheDialogOpen) {
  ProbeDialog dialog(SampleTemplate());
  Hand().answer = [&](Window&) {
    // The first attempt is refused: the query is counted, but the modal loop goes on.
    static_cast<QAbstractButton*>(WidgetOf(dialog, IDOK))->click();
    EXPECT_EQ(dialog.queries, 1);
    EXPECT_FALSE(dialog.IsModalEnded());
    dialog.agree = true;
    // With the focus in the edit, Return has to find the default button by itself.
    WidgetOf(dialog, 105)->setFocus();
    PressKey(Qt::Key_Return);  // Enter presses the default button
  };
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(dialog.queries, 2);
}

TEST(DialogTest, EscapeAndCancelCloseWithoutTheQuery) {
  for (bool byEscape : {true, false}) {
    ProbeDialog dialog(SampleTemplate());
    Hand().answer = [&](Window&) {
      if (byEscape)
        PressKey(Qt::Key_Escape);
      else
        static_cast<QAbstractButton*>(WidgetOf(dialog, IDCANCEL))->click();
    };
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    // The dialog still refuses to close at this point, so Escape and Abbruch must have gone past
    // the query.
    EXPECT_EQ(dialog.queries, 0);
  }
}

TEST(DialogTest, AnAutoRadioButtonUnchecksTheOthersOfItsGroupOnly) {
  ProbeDialog dialog(SampleTemplate());
  Hand().answer = [&](Window&) {
    // One button is checked in either group, so the click on 103 can show that it clears 101 and
    // spares 104.
    dialog.CheckDlgButton(101, BST_CHECKED);
    dialog.CheckDlgButton(104, BST_CHECKED);
    // The arrow key below goes to the widget with the focus, so the focus is set explicitly.
    WidgetOf(dialog, 103)->setFocus();
    static_cast<QAbstractButton*>(WidgetOf(dialog, 103))->click();
    EXPECT_EQ(dialog.IsDlgButtonChecked(101), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(102), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(103), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(104), BST_CHECKED);  // another group

    // The arrow keys move inside the group, wrapping, and check as they go.
    PressKey(Qt::Key_Down);
    // 103 is the last of its group, so Down wraps to 101 and does not go on to 104.
    EXPECT_EQ(dialog.IsDlgButtonChecked(101), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(103), BST_UNCHECKED);
    EXPECT_TRUE(WidgetOf(dialog, 101)->hasFocus());
    EXPECT_EQ(dialog.IsDlgButtonChecked(104), BST_CHECKED);

    // The mnemonic Alt+Z works the second button.
    PressKey(Qt::Key_Z, Qt::AltModifier, QStringLiteral("z"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(102), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(101), BST_UNCHECKED);
    dialog.EndDialog(IDCANCEL);
  };
  dialog.Execute();
}

TEST(DialogTest, TabGoesThroughTheTabStopsIntoTheCheckedRadioButton) {
  ProbeDialog dialog(SampleTemplate());
  Hand().answer = [&](Window&) {
    dialog.CheckDlgButton(102, BST_CHECKED);
    dialog.FocusDlgItem(105);
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(WidgetOf(dialog, 106)->hasFocus());
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(WidgetOf(dialog, IDOK)->hasFocus());
    PressKey(Qt::Key_Tab);
    // The first of these two Tabs reaches Abbruch, the second passes the end of the list and
    // enters the first radio group.
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(WidgetOf(dialog, 102)->hasFocus());  // the checked one, not the tab stop 101
    // Going backwards from the first group wraps to the last control.
    PressKey(Qt::Key_Backtab);
    EXPECT_TRUE(WidgetOf(dialog, IDCANCEL)->hasFocus());
    dialog.EndDialog(IDCANCEL);
  };
  dialog.Execute();
}

TEST(DialogTest, ASelectionChangeInAListBoxReachesTheDialog) {
  ProbeDialog dialog(SampleTemplate());
  Hand().answer = [&](Window&) {
    EXPECT_EQ(dialog.GetCount(106), 3);
    dialog.SetCurSel(106, 0);  // set by the program: no notification
    EXPECT_TRUE(dialog.selectionChanges.empty());
    dialog.FocusDlgItem(106);
    PressKey(Qt::Key_Down);
    // Comparing the whole vector also proves that the key caused exactly one notification.
    ASSERT_EQ(dialog.selectionChanges, std::vector<int>{1});
    EXPECT_EQ(dialog.GetString(106, dialog.GetCurSel(106)), "beta");
    dialog.EndDialog(IDCANCEL);
  };
  dialog.Execute();
}

TEST(DialogTest, ItemHelpersReadAndWriteTheControls) {
  ProbeDialog dialog(SampleTemplate());
  Hand().answer = [&](Window&) {
    dialog.SetDlgItemText(105, "Zw\xF6lf Zeichen");
    EXPECT_EQ(dialog.GetDlgItemText(105), "Zw\xF6lf Zeichen");
    // The limit counts a closing zero, as in the Windows call, so 5 leaves four characters:
    // "Zw\xF6l".
    EXPECT_EQ(dialog.GetDlgItemText(105, 5), "Zw\xF6l");
    // The first two ids give the range, the third the button in it to check.
    dialog.CheckRadioButton(101, 103, 102);
    EXPECT_EQ(dialog.IsDlgButtonChecked(102), BST_CHECKED);
    dialog.EnableDlgItem(1, false);
    EXPECT_FALSE(dialog.IsDlgItemEnabled(1));
    EXPECT_EQ(dialog.InsertString(106, 0, "aaa"), 0);
    EXPECT_EQ(dialog.GetString(106, 0), "aaa");
    dialog.ResetContent(106);
    EXPECT_EQ(dialog.GetCount(106), 0);
    // An emptied list has no selection, which is reported as LB_ERR and not as index 0.
    EXPECT_EQ(dialog.GetCurSel(106), LB_ERR);
    dialog.EndDialog(IDCANCEL);
  };
  dialog.Execute();
}

}  // namespace
}  // namespace gui
