/*
 * Drives a browse window with keys, clicks, wheel and scroll bars and checks where the cursor, the
 * top row, the bars and the cell editor end up. Each test writes a small or large table, opens it
 * with Browse and reads the state back from the window; where storing matters, it reads the file
 * as well. CurRow counts within the scrollable range, so the record number is CurRow plus
 * HiddenRecords.
 */
#include <gtest/gtest.h>

#include "platform/gui/ScrollBar.h"
#include "platform/testing/Input.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/GridPane.h"
#include "quillet/ui/tests/TableFixture.h"

namespace quillet::test {
namespace {

using sys::VK_DOWN;
using sys::VK_NEXT;
using sys::VK_PRIOR;
using sys::VK_TAB;
using sys::VK_UP;

class BrowseCursorTest : public BrowserTest {};

// A page is ten records here: 27 + 10 would pass the end and stops at 30, and the way back leads
// from 30 to 20, not to 27.
TEST_F(BrowseCursorTest, PageDownThreeBeforeTheEndMovesToTheLastRecord) {
  BrowseWindow* w = Browse("nr.dbf", NumberedTable(30));
  ASSERT_TRUE(w);
  w->GoToRecord(27);
  ASSERT_EQ(w->CurRow, 27);
  uitest::SendKey(w->Editor, VK_NEXT);
  EXPECT_EQ(w->CurRow, 30);
  EXPECT_EQ(w->Editor->GetText(), "30");
  uitest::SendKey(w->Editor, VK_PRIOR);
  EXPECT_EQ(w->CurRow, 20);
}

TEST_F(BrowseCursorTest, CtrlPageDownInALargeTableMovesTheScrollableRange) {
  BrowseWindow* w = Browse("big.dbf", NumberedTable(40000));
  ASSERT_TRUE(w);
  uitest::SendKey(w->Editor, VK_NEXT, gui::MOD_CONTROL);
  // 23617 hidden records and row 16383 make record 40000. 16383 is half of MaxBarRange, rounded
  // down.
  EXPECT_EQ(w->HiddenRecords(), 23617);
  int minimum = 0, maximum = 0;
  w->VertBar->GetRange(minimum, maximum);
  EXPECT_EQ(minimum, 1);
  EXPECT_EQ(maximum, 16383);
  EXPECT_EQ(w->CurRow, 16383);
  EXPECT_EQ(w->Editor->GetText(), "40000");
  // The last record is the last whole row of the pane, and the bar shows the top row.
  EXPECT_LE(w->RowY(w->CurRow) + w->Pane->LineHeight, w->Pane->GetClientRect().bottom);
  EXPECT_EQ(w->VertBar->GetPosition(), w->TopRow());

  // The way back must bring the range to the table's start as well, or row 1 would not be record
  // 1.
  uitest::SendKey(w->Editor, VK_PRIOR, gui::MOD_CONTROL);
  EXPECT_EQ(w->HiddenRecords(), 0);
  EXPECT_EQ(w->CurRow, 1);
  EXPECT_EQ(w->Editor->GetText(), "1");
}

TEST_F(BrowseCursorTest, DownBeyondTheBarsReachKeepsTheBarMeaningful) {
  BrowseWindow* w = Browse("big.dbf", NumberedTable(40000));
  ASSERT_TRUE(w);
  w->GoToRecord(32767);
  // GoToRecord has already shifted the range, so the next lines undo that and put the cursor on
  // row 32767 with nothing hidden, the last position the bar can show.
  ASSERT_EQ(w->HiddenRecords(), 32767 - 16383);
  w->SetHiddenRecords(0);
  w->MoveRow(32767 - w->CurRow);
  ASSERT_EQ(w->CurRow, 32767);
  uitest::SendKey(w->Editor, VK_DOWN);
  // Only the sum is checked: the next record must be reached, however it is split between row and
  // hidden records.
  EXPECT_EQ(w->CurRow + w->HiddenRecords(), 32768);
  int minimum = 0, maximum = 0;
  w->VertBar->GetRange(minimum, maximum);
  EXPECT_LE(w->TopRow(), maximum);
  EXPECT_EQ(w->Editor->GetText(), "32768");
}

// Tries the first and the last cell, each with unsaved text. A key that cannot move the cursor
// must leave that text in the editor and the file unchanged byte for byte.
TEST_F(BrowseCursorTest, MovesPastTheEdgesStoreNothing) {
  const std::string bytes = TableBytes({{"A", 'C', 8}, {"B", 'C', 8}}, {{{"eins", "x"}},
                                                                           {{"zwei", "y"}}});
  BrowseWindow* w = Browse("t.dbf", bytes);
  ASSERT_TRUE(w);
  uitest::SendText(w->Editor, "neu");
  uitest::SendKey(w->Editor, VK_UP);
  // Up in the first row and Shift+Tab in the first column both lead out of the table.
  uitest::SendKey(w->Editor, VK_TAB, gui::MOD_SHIFT);
  EXPECT_EQ(w->CurRow, 1);
  EXPECT_EQ(w->CurColumn, 0);
  EXPECT_EQ(w->Editor->GetText(), "neu");
  EXPECT_EQ(ReadHostFile("t.dbf"), bytes);

  w->Editor->SetText("eins");  // back to the stored value, so that the moves below store nothing
  w->GoToRecord(2);
  w->GoToColumn(1);
  uitest::SendText(w->Editor, "neu");
  // The same at the opposite corner: Tab in the last column, Down in the last row.
  uitest::SendKey(w->Editor, VK_TAB);
  uitest::SendKey(w->Editor, VK_DOWN);
  EXPECT_EQ(w->CurRow, 2);
  EXPECT_EQ(w->CurColumn, 1);
  EXPECT_EQ(w->Editor->GetText(), "neu");
  EXPECT_EQ(ReadHostFile("t.dbf"), bytes);
}

TEST_F(BrowseCursorTest, ClicksOutsideTheCellsAreIgnored) {
  BrowseWindow* w =
      Browse("t.dbf", TableBytes({{"A", 'C', 5}, {"B", 'C', 5}}, {{{"a1", "b1"}}, {{"a2", "b2"}},
                                                                 {{"a3", "b3"}}}));
  ASSERT_TRUE(w);
  GridPane& pane = *w->Pane;
  // One line below the header's end and two pixels on lies inside the second row; with three lines
  // instead of one the point falls below the last of the three records.
  const int cellY = pane.HeaderHeight + pane.LineHeight + 2;  // row 2
  const int cellX = w->ColumnX(1) + 2;                         // field B
  const int rightOfLast = w->ColumnX(1) + pane.ColumnWidths[1] + 5;
  const int belowLast = pane.HeaderHeight + 3 * pane.LineHeight + 2;
  // Both points must lie within the pane, otherwise the clicks would prove nothing about the empty
  // area.
  ASSERT_LT(rightOfLast, pane.GetClientRect().right);
  ASSERT_LT(belowLast, pane.GetClientRect().bottom);
  // In turn the header, the strip left of the fields, the space right of the last field and the
  // space below the last record.
  for (gui::Point p : {gui::Point{cellX, 2}, gui::Point{5, cellY}, gui::Point{rightOfLast, cellY},
                       gui::Point{cellX, belowLast}}) {
    uitest::Click(pane, p);
    EXPECT_EQ(w->CurRow, 1) << p.x << "," << p.y;
    EXPECT_EQ(w->CurColumn, 0) << p.x << "," << p.y;
  }
  // The same coordinates, now both inside a cell, do move the cursor, so the clicks above were
  // ignored for their place alone.
  uitest::Click(pane, {cellX, cellY});
  EXPECT_EQ(w->CurRow, 2);
  EXPECT_EQ(w->CurColumn, 1);
  EXPECT_EQ(w->Editor->GetText(), "b2");
}

TEST_F(BrowseCursorTest, ScrollBarsMoveTheGridAndKeepTheCursorInView) {
  BrowseWindow* w = Browse("nr.dbf", NumberedTable(200));
  ASSERT_TRUE(w);
  w->VertBar->DoAction(gui::SB_PAGEDOWN);
  const int page = w->VertBar->GetPageStep();
  EXPECT_EQ(w->TopRow(), 1 + page);
  // Row 1 has left the view, so the cursor is taken along to the new top row.
  EXPECT_EQ(w->CurRow, w->TopRow());
  EXPECT_EQ(w->Editor->GetText(), std::to_string(1 + page));
  w->VertBar->DoAction(gui::SB_TOP);
  EXPECT_EQ(w->TopRow(), 1);
  // The cursor stays where it is while its row is still in view.
  EXPECT_EQ(w->CurRow, 1 + page);
  w->VertBar->DoAction(gui::SB_BOTTOM);
  // The bar's end makes the last record the top row, not the bottom one.
  EXPECT_EQ(w->TopRow(), 200);
  EXPECT_EQ(w->CurRow, 200);
}

TEST_F(BrowseCursorTest, AfterAClickOnEitherBarTheKeysReachTheCell) {
  std::vector<Field> fields;
  std::vector<Row> rows;
  // Eight wide fields and forty records overfill a window of 500 by 200, so both bars have
  // somewhere to scroll.
  for (int i = 0; i < 8; ++i) fields.push_back({"F" + std::to_string(i), 'C', 12});
  for (int r = 1; r <= 40; ++r) rows.push_back({std::vector<std::string>(8, "r" + std::to_string(r))});
  for (bool vertical : {false, true}) {
    BrowseWindow* w = Browse(vertical ? "v.dbf" : "h.dbf", TableBytes(fields, rows), 500, 200);
    ASSERT_TRUE(w);
    gui::ScrollBar& bar = vertical ? *w->VertBar : *w->HorzBar;
    const gui::Rect r = bar.GetClientRect();
    // In the page area past the thumb: one page on.
    uitest::Click(bar, vertical ? gui::Point{r.Width() / 2, r.Height() - r.Width() - 4}
                                : gui::Point{r.Width() - r.Height() - 4, r.Height() / 2});
    ASSERT_TRUE(w->Editor->HasFocus()) << "vertical " << vertical;
    // Taken after the click, because paging down may have moved the cursor.
    const int32_t row = w->CurRow;
    // No window is named as the target from here on: the keys have to find the cell by themselves.
    uitest::SendKey(nullptr, VK_DOWN);
    EXPECT_EQ(w->CurRow, row + 1) << "vertical " << vertical;
    uitest::SendKey(nullptr, VK_TAB);
    uitest::SendText(nullptr, "neu");
    EXPECT_EQ(w->Editor->GetText(), "neu") << "vertical " << vertical;
    w->Destroy();
    uitest::ProcessEvents();
  }
}

TEST_F(BrowseCursorTest, TheWheelScrollsAsTheBarsLineStepsAndStoresTheCellFirst) {
  std::vector<Row> rows;
  for (int r = 1; r <= 100; ++r) rows.push_back({{std::to_string(r), "19960229"}});
  BrowseWindow* w = Browse("w.dbf", TableBytes({{"NR", 'C', 6}, {"DATUM", 'D', 8}}, rows), 500, 200);
  ASSERT_TRUE(w);
  const gui::Point over{w->ColumnX(0) + 4, w->RowY(2) + 2};
  uitest::SendText(w->Editor, "neu");
  uitest::Wheel(*w->Pane, over, -120);  // towards the user: down
  // One notch of 120 scrolls three rows, from 1 to 4. Two notches then lead to 10, and two halves
  // upwards together back to 7.
  EXPECT_EQ(w->TopRow(), 4);
  EXPECT_EQ(w->VertBar->GetPosition(), 4);
  EXPECT_EQ(w->CurRow, 4);
  // The text typed into record 1 was stored before the grid moved, filled up with blanks to the
  // field's six bytes.
  EXPECT_EQ(StoredField("w.dbf", 1, 0, 6), "neu   ");
  uitest::Wheel(*w->Editor, over, -240);  // over the cell editor too
  EXPECT_EQ(w->TopRow(), 10);
  uitest::Wheel(*w->Pane, over, 60);  // half a notch does nothing yet
  EXPECT_EQ(w->TopRow(), 10);
  uitest::Wheel(*w->Pane, over, 60);
  EXPECT_EQ(w->TopRow(), 7);

  // An invalid date holds the grid where it is.
  w->GoToColumn(1);
  // April has 30 days, so this date cannot be stored.
  uitest::SendText(w->Editor, "31.4.1992");
  const int beeps = user->Beeps();
  uitest::Wheel(*w->Pane, over, -120);
  EXPECT_EQ(w->TopRow(), 7);
  EXPECT_EQ(w->VertBar->GetPosition(), 7);
  // Exactly one beep, though the refused cell has stopped a whole notch of three rows.
  EXPECT_EQ(user->Beeps(), beeps + 1);
  EXPECT_EQ(w->Editor->GetText(), "31.4.1992");
}

TEST_F(BrowseCursorTest, TheVerticalThumbScrollsWhileItIsDragged) {
  BrowseWindow* w = Browse("nr.dbf", NumberedTable(500));
  ASSERT_TRUE(w);
  // The positions rise, so each step pushes the cursor's row out at the top and the cursor has to
  // follow.
  for (int position : {40, 120, 300}) {
    w->VertBar->SetPosition(position);
    w->VertBar->NotifyParent(gui::SB_THUMBTRACK);
    EXPECT_EQ(w->TopRow(), position);
    EXPECT_EQ(w->CurRow, position) << "the cursor follows the top row down";
  }
}

TEST_F(BrowseCursorTest, TabScrollsTheFieldsSoThatTheCursorColumnFits) {
  std::vector<Field> fields;
  std::vector<std::string> values;
  for (int i = 0; i < 8; ++i) {
    fields.push_back({"F" + std::to_string(i), 'C', 12});
    values.push_back("w" + std::to_string(i));
  }
  BrowseWindow* w = Browse("wide.dbf", TableBytes(fields, {{values}, {values}}), 500, 200);
  ASSERT_TRUE(w);
  const int right = w->Pane->GetClientRect().right;
  for (int i = 1; i < 8; ++i) {
    uitest::SendKey(w->Editor, VK_TAB);
    ASSERT_EQ(w->CurColumn, i);
    // The right edge of the cursor's column must lie within the pane after every Tab, which forces
    // the fields to scroll on the way.
    EXPECT_LE(w->ColumnX(w->CurColumn) + w->Pane->ColumnWidths[static_cast<size_t>(i)], right)
        << "column " << i;
    EXPECT_EQ(w->HorzBar->GetPosition(), w->FirstColumn());
    EXPECT_EQ(w->Editor->GetText(), values[static_cast<size_t>(i)]);
  }
  // Shows that scrolling did take place; in a pane wide enough for all fields the loop above would
  // hold trivially.
  EXPECT_GT(w->FirstColumn(), 0);
  // Seven steps back, from column 7 to column 0.
  for (int i = 6; i >= 0; --i) uitest::SendKey(w->Editor, VK_TAB, gui::MOD_SHIFT);
  EXPECT_EQ(w->CurColumn, 0);
  EXPECT_EQ(w->FirstColumn(), 0);

  // The bar moves the fields; the cursor stays in a column that is shown whole.
  w->HorzBar->DoAction(gui::SB_LINERIGHT);
  EXPECT_EQ(w->FirstColumn(), 1);
  // Column 0 has left the view, so the cursor moves on to the first one shown.
  EXPECT_EQ(w->CurColumn, 1);
  uitest::SendKey(w->Editor, VK_TAB);
  w->HorzBar->DoAction(gui::SB_LINELEFT);
  EXPECT_EQ(w->FirstColumn(), 0);
  // After Tab to column 2 and one step back to the left, that column might no longer fit. The test
  // leaves open where the cursor goes, as long as its column is shown whole.
  EXPECT_LE(w->ColumnX(w->CurColumn) + w->Pane->ColumnWidths[static_cast<size_t>(w->CurColumn)],
            right);
}

}  // namespace
}  // namespace quillet::test
