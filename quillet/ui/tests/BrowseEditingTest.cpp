/*
 * Opens a browse window over a small dBase table built in memory, edits cells with synthetic keys,
 * clicks and text, and compares the outcome with the bytes on the host file. The path under test
 * runs from the stored field in code page 850 to the cell editor's ANSI text and back again when
 * the cursor leaves the cell. Leaving is the moment of decision: a changed value is checked and
 * then written, or refused with a beep while cursor and text stay put. Expected strings therefore
 * carry the padding and alignment of the field on disk, while editor texts appear as the user sees
 * them.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/DosError.h"
#include "platform/dos/FaultInjection.h"
#include "platform/gui/ScrollBar.h"
#include "platform/system/WinExec.h"
#include "platform/testing/Input.h"
#include "quillet/engine/tests/CaseName.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/GridPane.h"
#include "quillet/ui/tests/TableFixture.h"

namespace quillet::test {
namespace {

using sys::VK_DELETE;
using sys::VK_DOWN;
using sys::VK_TAB;

class BrowseEditingTest : public BrowserTest {};

// The two encodings differ per letter: ü is 0x81 in the file and 0xFC in the editor, ä is 0xE4
// when typed and 0x84 once stored. A conversion left out in either direction would show up here.
TEST_F(BrowseEditingTest, TypedTextIsWrittenWhenTheCursorLeavesTheCell) {
  const std::string bytes =
      TableBytes({{"NAME", 'C', 10}, {"ORT", 'C', 8}}, {{{"M\x81ller", "Bonn"}}, {{"Weber", "Kiel"}}});
  BrowseWindow* w = Browse("k.dbf", bytes);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Editor->GetText(), "M\xFCller");  // shown in ANSI
  uitest::SendText(w->Editor, "B\xE4r");           // Bär replaces the selected text
  EXPECT_EQ(ReadHostFile("k.dbf"), bytes) << "nothing is written while the cell is edited";
  uitest::SendKey(w->Editor, VK_DOWN);
  EXPECT_EQ(w->CurRow, 2);
  // StoredField takes the record, the offset within its data and the length, so ORT starts at 10,
  // right behind the ten bytes of NAME. Reading it too shows that the write did not spill into the
  // neighbour.
  EXPECT_EQ(StoredField("k.dbf", 1, 0, 10), "B\x84r       ");  // stored in code page 850
  EXPECT_EQ(StoredField("k.dbf", 1, 10, 8), "Bonn    ");
  EXPECT_EQ(w->Editor->GetText(), "Weber");
}

TEST_F(BrowseEditingTest, AMenuOpenedAndClosedWithTheKeyboardKeepsTheSelection) {
  BrowseWindow* w = Browse("k.dbf", TableBytes({{"NAME", 'C', 10}, {"NR", 'N', 4}},
                                               {{{"M\x81ller", "12"}}, {{"Weber", "7"}}}));
  ASSERT_TRUE(w);
  // One pass for the character column and one for the numeric one. The first pass ends in row 2,
  // so the cursor has to be put back on record 1 before the second begins.
  for (int column : {0, 1}) {
    w->GoToColumn(static_cast<int16_t>(column));
    w->GoToRecord(1);
    w->Editor->SelectAll();
    // The first Escape closes the opened menu and the second leaves the menu bar, after which the
    // focus must be back in the cell without any click.
    uitest::SendMenuKey('b');
    EXPECT_FALSE(w->Editor->HasFocus()) << "the menu has the keyboard";
    uitest::SendKey(nullptr, sys::VK_ESCAPE);
    uitest::SendKey(nullptr, sys::VK_ESCAPE);
    uitest::ProcessEvents();
    ASSERT_TRUE(w->Editor->HasFocus());
    int start = -1, end = -1;
    w->Editor->GetSelection(start, end);
    // A selection as long as the text can only be the whole text, so the start need not be
    // compared as well.
    EXPECT_EQ(end - start, static_cast<int>(w->Editor->GetText().size())) << "column " << column;
    // Typing proves the selection once more: with a bare caret behind the text, "12" would become
    // "129" instead of "9".
    uitest::SendText(nullptr, "9");
    uitest::SendKey(nullptr, VK_DOWN);
    EXPECT_EQ(w->CurRow, 2);
  }
  EXPECT_EQ(StoredField("k.dbf", 1, 0, 10), "9         ");
  EXPECT_EQ(StoredField("k.dbf", 1, 10, 4), "   9");  // numbers are aligned right
}

TEST_F(BrowseEditingTest, TheEditorStopsAtTheFieldLength) {
  BrowseWindow* w = Browse("k.dbf", TableBytes({{"PLZ", 'C', 5}}, {{{"12345"}}, {{""}}}));
  ASSERT_TRUE(w);
  // Seven digits go into a field of five. The first replaces the selected "12345", and what comes
  // after "98765" is dropped, so the value stored on Down fits without being cut.
  uitest::SendText(w->Editor, "9876543");
  EXPECT_EQ(w->Editor->GetText(), "98765");
  uitest::SendKey(w->Editor, VK_DOWN);
  EXPECT_EQ(StoredField("k.dbf", 1, 0, 5), "98765");
}

TEST_F(BrowseEditingTest, TheEditorCoversItsCellWhenTheWindowGetsItsSizeAndKeepsTheTypedText) {
  BrowseWindow* w = Browse("k.dbf", TableBytes({{"NAME", 'C', 30}}, {{{"M\x81ller"}}, {{"Weber"}}}));
  ASSERT_TRUE(w);
  GridPane& pane = *w->Pane;
  // Set up before the window had its size, the editor must still lie on the whole cell.
  EXPECT_EQ(w->Editor->GetWindowRect(),
            gui::Rect::FromSize(w->ColumnX(0), w->RowY(1), pane.ColumnWidths[0],
                                pane.LineHeight - 1));
  uitest::SendText(w->Editor, "Bauer");
  // Narrower than the column: the editor ends at the pane's edge, the typed text stays.
  gui::Rect outer = w->GetWindowRect();
  // Room for the row numbers and half the first column, which puts the pane's right edge in the
  // middle of the cell being edited.
  const int narrower = pane.RowNumberWidth + pane.ColumnWidths[0] / 2;
  // The outer width minus the client width is what surrounds the pane's client area. Keeping that
  // share and adding the wanted width gives the pane exactly that much room.
  w->MoveWindow(gui::Rect::FromSize(outer.left, outer.top,
                                    outer.Width() - pane.GetClientRect().right + narrower,
                                    outer.Height()));
  uitest::ProcessEvents();
  EXPECT_EQ(w->Editor->GetWindowRect().right, pane.GetClientRect().right);
  EXPECT_EQ(w->Editor->GetText(), "Bauer");
  uitest::SendKey(w->Editor, VK_DOWN);
  EXPECT_EQ(StoredField("k.dbf", 1, 0, 5), "Bauer");
}

TEST_F(BrowseEditingTest, ACellThatCouldNotBeReadNeverGetsTheTextOfTheCellBefore) {
  const std::string bytes =
      TableBytes({{"NAME", 'C', 10}}, {{{"Meier"}}, {{"Weber"}}, {{"Kurz"}}});
  BrowseWindow* w = Browse("k.dbf", bytes);
  ASSERT_TRUE(w);
  uitest::ProcessEvents();
  // With record 3 in the engine's cache, record 2 cannot be read when the cursor comes to it
  // (the unchanged cell of record 1 is not read again), and the user gives up. The window is
  // hidden, so that no paint reads the file in between.
  w->Show(sys::SW_HIDE);
  // Record 3 is read so that record 2 is not the one at hand, and the read window is then
  // forgotten, so the move below has to go to the file and meets the injected fault.
  ASSERT_TRUE(w->Table->ReadRecord(3));
  w->Table->ForgetReadWindow();
  dos::testing::InjectFault(dos::testing::FaultOp::Read, "k.dbf", dos::kReadError, 0);
  // Cancel is the answer that gives up. It must be queued before MoveRow, which raises the box
  // while it runs.
  user->ExpectMessageBox("Fehler beim Lesen - Wiederholen?", gui::IDCANCEL);
  w->MoveRow(+1);
  // The fault has to be gone before the cursor returns, or reading on the way back to record 1 and
  // the final comparison could fail for the wrong reason.
  dos::testing::ClearFaults();
  EXPECT_EQ(w->CurRow, 2);
  // An empty editor shows that "Meier" was not carried over from record 1. This emptiness is not
  // an edit either: stored on the way back, it would blank out "Weber" in the file.
  EXPECT_EQ(w->Editor->GetText(), "");
  w->MoveRow(-1);
  EXPECT_EQ(w->CurRow, 1);
  EXPECT_EQ(ReadHostFile("k.dbf"), bytes) << "leaving the unread cell stores nothing";
}

// Ink per pixel row of a cell's text area, from the row's top to just above its grid line;
// the first pixels are left out, where the editor's caret may stand.
std::vector<int> InkRows(const uitest::Image& image, int left, int width, int top, int height) {
  // Index 0 is the top pixel row, so two cells compare equal when their ink is spread over the
  // same heights, whatever their position in the image.
  std::vector<int> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = left + 3; x < left + width; ++x) {
      const gui::Color c = image.At(x, top + y);
      // A pixel is ink when its three channels sum to less than 384, a mean below 128: a gray of
      // 127 gives 381 and counts, one of 128 gives 384 and does not. The sum makes the order of
      // the channels irrelevant.
      if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128) ++rows[size_t(y)];
    }
  }
  return rows;
}

TEST_F(BrowseEditingTest, TheEditorShowsTheTextExactlyAsTheGridPaintsItAccentsAndDescendersToo) {
  // Row 1 lies under the editor, row 2 is painted by the grid; both hold the same text.
  BrowseWindow* w = Browse("k.dbf", TableBytes({{"NAME", 'C', 20}}, {{{"gypten"}}, {{"gypten"}}}));
  ASSERT_TRUE(w);
  // Selected text is painted in highlight colours, whose background could count as ink, so the
  // selection is taken away before the window is grabbed.
  w->Editor->SetSelection(0, 0);
  uitest::ProcessEvents();
  const uitest::Image image = uitest::GrabWindow(*w);
  GridPane& pane = *w->Pane;
  const int left = w->ColumnX(0);
  // Sixty pixels at most are compared, or the column's width if that is less, so the measured
  // strip never reaches into the next column.
  const int width = std::min<int>(pane.ColumnWidths[0], 60);
  const std::vector<int> edited = InkRows(image, left, width, w->RowY(1), pane.LineHeight - 1);
  const std::vector<int> painted = InkRows(image, left, width, w->RowY(2), pane.LineHeight - 1);
  EXPECT_EQ(edited, painted);
  EXPECT_GT(painted.front() + painted[1], 0) << "the dots of the Ä are drawn";
  EXPECT_GT(painted[painted.size() - 2], 0) << "the tails of g, y and p are drawn";
}

// One value typed into a cell and what Down must make of it. The stored text is compared only for
// accepted values. The decimal places come last with a default so that cases of other types can
// leave them out.
struct CellCase {
  char type;
  int length;
  const char* typed;  // empty: the cell is cleared
  bool accepted;
  const char* stored;
  int decimals = 0;
};

class CellRuleTest : public BrowserTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellRuleTest, CheckedAndStoredOnDown) {
  const CellCase& c = GetParam();
  // Both records start with a value valid for their type, so a refusal can come only from what the
  // case types.
  const std::string before = c.type == 'D' ? "19900101" : c.type == 'L' ? "F" : "7";
  const std::string bytes =
      TableBytes({{"F", c.type, c.length, c.decimals}}, {{{before}}, {{before}}});
  BrowseWindow* w = Browse("v.dbf", bytes);
  ASSERT_TRUE(w);
  // Sending an empty text would type nothing and leave the old value unchanged. Delete removes the
  // selected text and so makes a real edit to an empty cell.
  if (*c.typed)
    uitest::SendText(w->Editor, c.typed);
  else
    uitest::SendKey(w->Editor, VK_DELETE);
  // Counted after the typing, so the comparison below measures the beeps of the Down key alone.
  const int beeps = user->Beeps();
  uitest::SendKey(w->Editor, VK_DOWN);
  if (c.accepted) {
    EXPECT_EQ(w->CurRow, 2) << c.typed;
    EXPECT_EQ(user->Beeps(), beeps);
    EXPECT_EQ(StoredField("v.dbf", 1, 0, c.length), c.stored) << c.typed;
  } else {
    // A refusal has four signs: the cursor stays, one beep sounds, the typed text is still there
    // to be corrected, and the file keeps its bytes.
    EXPECT_EQ(w->CurRow, 1) << c.typed;
    EXPECT_EQ(user->Beeps(), beeps + 1);
    EXPECT_EQ(w->Editor->GetText(), c.typed);
    EXPECT_EQ(ReadHostFile("v.dbf"), bytes);
  }
}

// The width is judged after formatting: 123456 with two decimals needs the nine characters of
// "123456.00" and is refused in a field of eight, while 1.5e2 becomes "150.00" and is padded to
// eight. Digits beyond the decimal places are refused, not rounded, as with 1.999. A year of two
// digits lands in either century: 96 gives 1996, 79 gives 2079. February 29 passes in 1996 but not
// in 1900, which was no leap year.
INSTANTIATE_TEST_SUITE_P(
    Rules, CellRuleTest,
    ::testing::Values(CellCase{'N', 8, "1,5", false, ""},
                      // Fixed-point with the field's decimal places, as every reader reads it.
                      CellCase{'N', 8, " 1.5e2", true, "  150.00", 2},
                      CellCase{'N', 8, "12.5", true, "   12.50", 2},
                      CellCase{'N', 11, "1.999", false, "", 2},
                      CellCase{'N', 3, "2.5", false, "", 0},
                      CellCase{'N', 8, "123456", false, "", 2},
                      CellCase{'N', 5, "12", true, "   12"},
                      CellCase{'N', 5, "-3 ", true, "   -3"},
                      CellCase{'N', 5, "12345", true, "12345"},
                      CellCase{'N', 8, "", true, "        "},
                      CellCase{'L', 1, "j", true, "j"},
                      CellCase{'L', 1, "x", false, ""},
                      CellCase{'L', 1, "", true, " "},
                      CellCase{'D', 8, "29.2.96", true, "19960229"},
                      CellCase{'D', 8, "29.2.1900", false, ""},
                      CellCase{'D', 8, "1.1.79", true, "20790101"},
                      CellCase{'D', 8, "1.1.1992.", false, ""},
                      CellCase{'D', 8, "31.4.1992", false, ""},
                      CellCase{'D', 8, "", true, "        "}),
    [](const ::testing::TestParamInfo<CellCase>& info) {
      // A char plus a std::string gives a string, so the name begins with the type letter, as in
      // "N8_". Googletest demands unique names, which is why type and length stand beside the
      // typed text.
      return info.param.type + std::to_string(info.param.length) + "_" +
             TestCaseName(info.param.typed);
    });

TEST_F(BrowseEditingTest, AnInvalidValueBlocksEveryWayOut) {
  std::vector<Row> rows;
  // The table must be long enough to scroll, or the scroll bar's position would stay at 1 even
  // without a refusal.
  for (int i = 0; i < 60; ++i) rows.push_back({{"19900101", "x"}});
  const std::string bytes = TableBytes({{"DATUM", 'D', 8}, {"T", 'C', 4}}, rows);
  BrowseWindow* w = Browse("d.dbf", bytes);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Editor->GetText(), "01.01.1990");
  uitest::SendText(w->Editor, "31.4.1992");
  GridPane& pane = *w->Pane;
  uitest::SendKey(w->Editor, VK_DOWN);
  uitest::SendKey(w->Editor, VK_TAB);
  // The point lies two lines and two pixels below the header, in the third row, and in the second
  // column, so an accepted click would move both coordinates of the cursor.
  uitest::Click(pane, {w->ColumnX(1) + 2, pane.HeaderHeight + 2 * pane.LineHeight + 2});
  w->VertBar->DoAction(gui::SB_LINEDOWN);
  // Four attempts to leave, by Down, Tab, click and scroll bar, give four beeps. CanClose is asked
  // only after this count, so its own refusal does not disturb it.
  EXPECT_EQ(user->Beeps(), 4);
  EXPECT_EQ(w->VertBar->GetPosition(), 1);
  EXPECT_EQ(w->TopRow(), 1);
  EXPECT_EQ(w->CurRow, 1);
  EXPECT_EQ(w->CurColumn, 0);
  EXPECT_EQ(w->Editor->GetText(), "31.4.1992");
  EXPECT_FALSE(w->CanClose());
  EXPECT_EQ(ReadHostFile("d.dbf"), bytes);

  // Text put in by SetText counts as an edit like typed text: Tab checks it and stores 30.4.1992
  // as 19920430.
  w->Editor->SetText("30.4.1992");
  uitest::SendKey(w->Editor, VK_TAB);
  EXPECT_EQ(w->CurColumn, 1);
  EXPECT_EQ(StoredField("d.dbf", 1, 0, 8), "19920430");
}

// A dBase memo field holds the number of a block in the memo file, not the text. Writing typed
// text into it would cut the record off from its memo, so the edit is dropped without blocking the
// move.
TEST_F(BrowseEditingTest, AMemoCellEditedAndLeftChangesNothing) {
  const std::string bytes =
      TableBytes({{"NOTIZ", 'M', 10}, {"N", 'C', 3}}, {{{"         7", "a"}}, {{"", "b"}}}, 0x83);
  BrowseWindow* w = Browse("m.dbf", bytes);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Editor->GetText(), "         7");
  uitest::SendText(w->Editor, "Ein langer Text");
  uitest::SendKey(w->Editor, VK_DOWN);
  uitest::SendKey(w->Editor, sys::VK_UP);
  EXPECT_EQ(w->CurRow, 1);
  EXPECT_EQ(w->Editor->GetText(), "         7");
  EXPECT_EQ(ReadHostFile("m.dbf"), bytes);
}

// There is no record to take the typed text, so it must neither block the moves nor the closing.
// Down has no row to go to and leaves CurRow at 1, while Tab still changes the column.
TEST_F(BrowseEditingTest, AnEmptyTableCanBeMovedInAndClosed) {
  BrowseWindow* w = Browse("e.dbf", TableBytes({{"A", 'C', 4}, {"B", 'N', 3}}, {}));
  ASSERT_TRUE(w);
  uitest::SendText(w->Editor, "x");
  uitest::SendKey(w->Editor, VK_DOWN);
  uitest::SendKey(w->Editor, VK_TAB);
  EXPECT_EQ(w->CurColumn, 1);
  EXPECT_EQ(w->CurRow, 1);
  EXPECT_TRUE(w->CanClose());
}

// The keys the Edit menu shows beside its commands act in the cell as those commands do.
TEST_F(BrowseEditingTest, TheEditMenusKeysActOnTheCell) {
  struct Case {
    const char* what;
    const char* typed;  // typed over the selected cell text first
    // A start of -1 leaves the caret where the typing put it, which the undo case needs.
    int selStart, selEnd;
    uint16_t key;
    unsigned modifiers;
    const char* expected;
  };
  const Case cases[] = {
      {"Alt+Backspace undoes", "Bob", -1, -1, sys::VK_BACK, gui::MOD_ALT, "Anna"},
      {"Ctrl+Del deletes only the selection", "", 1, 3, VK_DELETE, gui::MOD_CONTROL, "Aa"},
      {"Ctrl+Del without a selection deletes nothing", "", 1, 1, VK_DELETE, gui::MOD_CONTROL,
       "Anna"},
      {"Shift+Del cuts the selection", "", 0, 2, VK_DELETE, gui::MOD_SHIFT, "na"},
  };
  BrowseWindow* w = Browse("k.dbf", TableBytes({{"NAME", 'C', 10}}, {{{"Anna"}}, {{"Weber"}}}));
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads the stored text again. No case leaves the cell, so nothing has been written and each
    // one starts from "Anna", whatever the case before did to the editor.
    w->PlaceEditor();
    ASSERT_EQ(w->Editor->GetText(), "Anna");
    uitest::SendText(w->Editor, c.typed);
    if (c.selStart >= 0) w->Editor->SetSelection(c.selStart, c.selEnd);
    uitest::SendKey(w->Editor, c.key, c.modifiers);
    EXPECT_EQ(w->Editor->GetText(), c.expected);
    EXPECT_EQ(w->CurRow, 1);
  }
  EXPECT_EQ(user->Beeps(), 0);
}

// Values other programs store, which the cell checks would refuse or write back otherwise.
TEST_F(BrowseEditingTest, ACellPassedOverUnchangedIsNeitherCheckedNorWritten) {
  // A logical "?", a number aligned left, line-drawing characters that have no ANSI counterpart,
  // and a date one digit short. Writing the editor's text back would alter them or fail, so equal
  // bytes prove that nothing was stored.
  const std::string bytes = TableBytes(
      {{"AKTIV", 'L', 1}, {"BETRAG", 'N', 6}, {"RAHMEN", 'C', 4}, {"TAG", 'D', 8}},
      {{{"?", "12    ", "\xC4\xCD\xB3\xDB", "1996022"}}, {{"T", "    1", "ok", "19960229"}}});
  BrowseWindow* w = Browse("k.dbf", bytes);
  ASSERT_TRUE(w);
  // Three Tabs leave the first three cells, and the Down after the loop leaves TAG, so all four
  // odd values are passed over.
  for (int column = 1; column < 4; ++column) {
    uitest::SendKey(w->Editor, VK_TAB);
    EXPECT_EQ(w->CurColumn, column);
  }
  uitest::SendKey(w->Editor, VK_DOWN);
  EXPECT_EQ(w->CurRow, 2);
  EXPECT_EQ(user->Beeps(), 0);
  EXPECT_EQ(ReadHostFile("k.dbf"), bytes);

  // Changed, the same cell is checked as ever.
  uitest::SendKey(w->Editor, sys::VK_UP);
  w->GoToColumn(0);
  uitest::SendText(w->Editor, "x");
  uitest::SendKey(w->Editor, VK_DOWN);
  EXPECT_EQ(user->Beeps(), 1);
  EXPECT_EQ(w->CurRow, 1);
}

}  // namespace
}  // namespace quillet::test
