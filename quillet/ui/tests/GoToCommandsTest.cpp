/*
 * Runs the commands that move the cursor to a record or field, or set the first scrollable record,
 * through their real dialogs. Each test opens a table, queues a scripted answer with ExpectDialog
 * and only then starts the command, because the answer is needed while the command is still
 * running its dialog. Afterwards the tests check the cursor, the number of hidden records, the
 * cell editor's text or the count of beeps, a beep being the sign of a refused entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/dialogs/StandardDialogs.h"
#include "platform/testing/Input.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/BrowseCommands.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/tests/CommandTestSupport.h"

namespace quillet::test {
namespace {

class GoToCommandsTest : public BrowserTest {
 protected:
  // CurRow counts from the first scrollable record, so the hidden ones are added to get the record
  // number in the table: with 90 hidden, row 5 is record 95.
  static int32_t Record(const BrowseWindow& w) { return w.CurRow + w.HiddenRecords(); }

  static std::string FourFields() {
    return TableBytes({{"NAME", 'C', 10}, {"NR", 'N', 5}, {"DATUM", 'D', 8}, {"AKTIV", 'L', 1}},
                      {{{"Meier", "1", "19960229", "T"}}, {{"Weber", "2", "20000101", "F"}}});
  }
};

struct RecordCase {
  const char* typed;
  int32_t record;  // 0: a beep, the cursor stays
};

// A number outside 1 to 100 is refused, not clamped to the nearest record. Hexadecimal, leading
// blanks and a plus sign are accepted, so "$10" leads to record 16.
TEST_F(GoToCommandsTest, GoToRecordTakesOnlyANumberInTheTable) {
  const RecordCase cases[] = {{"0", 0},     {"-1", 0}, {"101", 0}, {"", 0},
                              {"12abc", 0}, {"2.5", 0}, {"$10", 16}, {"  7", 7},
                              {"100", 100}, {"+1", 1}};
  BrowseWindow* w = Browse("n.dbf", NumberedTable(100));
  ASSERT_TRUE(w);
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    // Each pass starts at record 50, which no case asks for, so a refused entry can be told from a
    // jump.
    w->GoToRecord(50);
    ASSERT_EQ(Record(*w), 50);
    // The beep counter runs on across the cases, so only its increase during the command counts.
    const int beeps = user->Beeps();
    user->ExpectDialog(TypeIntoInput(c.typed));
    EXPECT_TRUE(BrowseCommand(*w, CM_GOTO_RECORD));
    EXPECT_EQ(user->Beeps() - beeps, c.record == 0 ? 1 : 0);
    EXPECT_EQ(Record(*w), c.record == 0 ? 50 : c.record);
    EXPECT_EQ(w->Editor->GetText(), std::to_string(Record(*w)));
  }
}

TEST_F(GoToCommandsTest, TheRecordDialogAsksForTheNumber) {
  BrowseWindow* w = Browse("n.dbf", NumberedTable(20));
  ASSERT_TRUE(w);
  user->ExpectDialog([](gui::Window& window) {
    gui::Dialog& d = AsDialog(window);
    EXPECT_EQ(d.GetCaption(), "Gehe zu Satznummer");
    EXPECT_EQ(d.GetDlgItemText(gui::ID_PROMPT), "&Satznummer:");
    EXPECT_EQ(d.GetDlgItemText(gui::ID_INPUT), "");
    d.SetDlgItemText(gui::ID_INPUT, "1234567890123");
    EXPECT_EQ(d.GetDlgItemText(gui::ID_INPUT), "123456789") << "nine characters fit";
    // The field now holds 123456789, far beyond the 20 records, yet Cancel must not check it: no
    // beep may follow.
    Press(d, gui::IDCANCEL);
  });
  CmGoToRecord(*w);
  EXPECT_EQ(user->Beeps(), 0) << "Cancel ends the command quietly";
  EXPECT_EQ(Record(*w), 1);
}

// The target, record 2, is valid; it is the unfinished edit that stops the jump. The number cell
// cannot take "abc", so the cursor and the typed text stay for correction, and the file keeps its
// old value.
TEST_F(GoToCommandsTest, AJumpWithAnInvalidCellBeepsAndStays) {
  BrowseWindow* w = Browse("v.dbf", FourFields());
  ASSERT_TRUE(w);
  w->GoToColumn(1);
  uitest::SendText(w->Editor, "abc");  // no number
  user->ExpectDialog(TypeIntoInput("2"));
  CmGoToRecord(*w);
  EXPECT_EQ(user->Beeps(), 1);
  EXPECT_EQ(Record(*w), 1);
  EXPECT_EQ(w->Editor->GetText(), "abc");
  // The NR field starts at offset 10, behind the ten characters of NAME, and is five characters
  // wide.
  EXPECT_EQ(StoredField("v.dbf", 1, 10, 5), "    1");
}

TEST_F(GoToCommandsTest, TheFieldDialogOpensOnTheFirstField) {
  BrowseWindow* w = Browse("f.dbf", FourFields());
  ASSERT_TRUE(w);
  w->GoToRecord(2);
  // The cursor is put on DATUM so that the dialog's selection of entry 0 cannot come from the
  // current column.
  w->GoToColumn(2);
  user->ExpectDialog([](gui::Window& window) {
    gui::Dialog& d = AsDialog(window);
    EXPECT_EQ(d.GetCaption(), "Gehe zu Feld");
    ASSERT_EQ(d.GetCount(IDC_GOTO_FIELD), 4);
    EXPECT_EQ(d.GetString(IDC_GOTO_FIELD, 3), "AKTIV");
    EXPECT_EQ(d.GetCurSel(IDC_GOTO_FIELD), 0) << "whatever the cursor's field";
    EXPECT_EQ(d.GetDlgItemText(IDC_GOTO_TYPE), "Zeichenkette");
    // Three steps down lead from entry 0 to entry 3, AKTIV; the type shown must follow the
    // selection without any click.
    for (int i = 0; i < 3; ++i) uitest::SendKey(d.GetItem(IDC_GOTO_FIELD), sys::VK_DOWN);
    EXPECT_EQ(d.GetDlgItemText(IDC_GOTO_TYPE), "Logisch");
    Press(d, gui::IDOK);
  });
  EXPECT_TRUE(BrowseCommand(*w, CM_GOTO_FIELD));
  EXPECT_EQ(w->CurColumn, 3);
  EXPECT_EQ(Record(*w), 2) << "the record stays";
  EXPECT_EQ(w->Editor->GetText(), "F");
}

TEST_F(GoToCommandsTest, TheFieldDialogWithoutAChoiceStaysOpen) {
  BrowseWindow* w = Browse("f.dbf", FourFields());
  ASSERT_TRUE(w);
  w->GoToColumn(1);
  user->ExpectDialog([](gui::Window& window) {
    gui::Dialog& d = AsDialog(window);
    // An index of -1 clears the list's selection, so Ok has no field to go to and must leave the
    // dialog open until Cancel.
    d.SetCurSel(IDC_GOTO_FIELD, -1);
    Press(d, gui::IDOK);
    EXPECT_FALSE(d.IsModalEnded());
    Press(d, gui::IDCANCEL);
  });
  CmGoToField(*w);
  EXPECT_EQ(user->Beeps(), 0);
  EXPECT_EQ(w->CurColumn, 1);
}

struct FirstVisibleCase {
  const char* typed;
  int32_t hidden;  // -1: a beep, nothing changes
};

TEST_F(GoToCommandsTest, FirstVisibleRecordLimitsTheScrollableRange) {
  // Unlike a jump to a record, a number out of range is clamped here: -5 hides nothing, and both
  // 95 and 2147483647 hide 90, which leaves the last ten of the 100 records scrollable. Otherwise
  // one less than the typed number is hidden, so "$B", record 11, hides 10. Only text that is no
  // number is refused.
  const FirstVisibleCase cases[] = {{"95", 90}, {"1", 0},  {"50", 49},  {"-5", 0},
                                    {"abc", -1}, {"", -1}, {"$B", 10}, {"2147483647", 90}};
  BrowseWindow* w = Browse("n.dbf", NumberedTable(100));
  ASSERT_TRUE(w);
  for (const FirstVisibleCase& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    // Starting from 30 in each pass gives the dialog its expected default of 31 and shows whether
    // a refused entry left the setting alone.
    ASSERT_TRUE(w->SetHiddenRecords(30));
    const int beeps = user->Beeps();
    user->ExpectDialog([&c](gui::Window& window) {
      gui::Dialog& d = AsDialog(window);
      EXPECT_EQ(d.GetCaption(), "Erster sichtbarer Satz");
      EXPECT_EQ(d.GetDlgItemText(gui::ID_PROMPT), "Erster sichtbarer Satz");
      EXPECT_EQ(d.GetDlgItemText(gui::ID_INPUT), "31") << "the first scrollable record";
      d.SetDlgItemText(gui::ID_INPUT, c.typed);
      Press(d, gui::IDOK);
    });
    EXPECT_TRUE(BrowseCommand(*w, CM_FIRST_VISIBLE));
    EXPECT_EQ(user->Beeps() - beeps, c.hidden < 0 ? 1 : 0);
    EXPECT_EQ(w->HiddenRecords(), c.hidden < 0 ? 30 : c.hidden);
    EXPECT_GT(Record(*w), w->HiddenRecords()) << "the cursor stays on a scrollable record";
    EXPECT_LE(Record(*w), 100);
  }
}

TEST_F(GoToCommandsTest, GoToRecordReachesRecordsBeforeTheFirstScrollable) {
  BrowseWindow* w = Browse("n.dbf", NumberedTable(100));
  ASSERT_TRUE(w);
  // Typing 95 hides 90 records, so record 3 lies in the hidden part when the second command asks
  // for it.
  user->ExpectDialog(TypeIntoInput("95"));
  CmFirstVisible(*w);
  ASSERT_EQ(w->HiddenRecords(), 90);
  user->ExpectDialog(TypeIntoInput("3"));
  CmGoToRecord(*w);
  EXPECT_EQ(Record(*w), 3);
  EXPECT_EQ(w->Editor->GetText(), "3");
}

}  // namespace
}  // namespace quillet::test
