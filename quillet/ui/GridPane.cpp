/*
 * Draws table records as a grid with a header, record numbers and the fields from FirstColumn on.
 * The constructor measures the font and column widths. Paint first reports a change to the table,
 * then draws the header and finds the last visible column, and PaintRows reads and draws record by
 * record up to that column. A failed record read is remembered with the view it happened in, so
 * repaints of the same view stop at that row instead of reading it again.
 */
#include "quillet/ui/GridPane.h"

#include <cstdio>

#include "platform/system/Resources.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/CellValues.h"

namespace quillet {

namespace {
constexpr int kRowNumberChars = 10;
}

GridPane::GridPane(gui::Window* parent, std::unique_ptr<TableFile> table)
    : gui::Window(parent), Table(std::move(table)) {
  SetStyle(sys::WS_CHILD | sys::WS_VISIBLE);
  // Metrics are known before the window is live, so that the browse window can lay out its
  // children in its own set-up step.
  MeasureFont();
}

GridPane::~GridPane() = default;

void GridPane::MeasureFont() {
  std::unique_ptr<gui::Canvas> ic = gui::Canvas::CreateIC("DISPLAY");
  gui::Size m = ic->GetTextExtent("M");
  CharWidth = static_cast<int16_t>(m.cx);
  // The extra pixel holds the dotted line that PaintRows draws at y - 1 under each row.
  LineHeight = static_cast<int16_t>(m.cy + 1);
  DigitWidth = static_cast<int16_t>(ic->GetTextExtent("8").cx);
  RowNumberWidth = static_cast<int16_t>(CharWidth * kRowNumberChars);
  HeaderHeight = static_cast<int16_t>(LineHeight + LineHeight / 2);
  ColumnWidths.clear();
  for (const FieldDescriptor& f : Table->GetFields())
    ColumnWidths.push_back(
        static_cast<int16_t>(ColumnWidth(f.FieldType, f.Length, f.Name, CharWidth, DigitWidth)));
}

void GridPane::Paint(gui::Canvas& dc) {
  // The callback runs before the columns and rows are worked out, so whatever it changes in
  // FirstColumn or TopRow already counts in this paint.
  if (TakeTableChange() && OnTableChanged) OnTableChanged();
  if (!DeletedFont) {
    gui::LogFont description = dc.GetCurrentFont().GetLogFont();
    description.StrikeOut = true;
    DeletedFont = gui::Font(description);
  }
  gui::Rect client = GetClientRect();
  dc.TextOut(0, 0, std::to_string(Table->RecordCount()) + sys::LoadString(IDS_RECORDS));

  int x = RowNumberWidth;
  int16_t count = Table->FieldCount();
  // Starts one before FirstColumn: if no column fits, the loop over the fields in PaintRows runs
  // zero times.
  int16_t lastColumn = static_cast<int16_t>(FirstColumn - 1);
  for (int16_t c = FirstColumn; c < count && x < client.right; ++c) {
    dc.TextOut(x, 0, Table->Field(c)->Name);
    x += ColumnWidths[static_cast<size_t>(c)];
    int lineX = x - CharWidth / 2;
    dc.MoveTo(lineX, client.top);
    dc.LineTo(lineX, client.bottom);
    lastColumn = c;
  }
  PaintRows(dc, client, lastColumn);
}

void GridPane::PaintRows(gui::Canvas& dc, const gui::Rect& client, int16_t lastColumn) {
  // Each repaint shows the rows as the file holds them now: one read brings them all.
  Table->ForgetReadWindow();
  // TopRow counts from 1, so with HiddenRecords 4 and TopRow 1 the first row shown is record 5.
  int32_t record = TopRow + HiddenRecords;
  int y = HeaderHeight;
  gui::Pen previousPen = dc.SelectObject(GridPen);
  while (record <= Table->RecordCount() && y < client.bottom) {
    // Right-aligned on the digit width, so that the numbers line up in a proportional font.
    std::string number = std::to_string(record);
    dc.TextOut(kRowNumberChars * DigitWidth - dc.GetTextExtent(number).cx, y, number);
    const UnreadableRow here{record, HiddenRecords, TopRow, Table->RecordCount(),
                             Table->OutsideChangeCount()};
    // All five values must match, so a scroll, a new record count or an outside change lets the
    // row be read again.
    if (here.Record == Unreadable.Record && here.HiddenRecords == Unreadable.HiddenRecords &&
        here.TopRow == Unreadable.TopRow && here.Count == Unreadable.Count &&
        here.Changes == Unreadable.Changes)
      break;
    if (!Table->ReadRecord(record)) {
      // Asked (or told that the table changed): whatever the answer, the next repaint shows the
      // rows before it without asking again.
      MarkUnreadable(record);
      break;
    }
    bool deleted = Table->IsDeleted() == 1;
    std::optional<gui::Font> previousFont;
    if (deleted) previousFont = dc.SelectObject(*DeletedFont);
    int x = RowNumberWidth;
    bool failed = false;
    for (int16_t c = FirstColumn; c <= lastColumn; ++c) {
      const FieldDescriptor* field = nullptr;
      std::string text;
      if (!Table->GetField(c, field, text)) {
        failed = true;
        break;
      }
      if (field->FieldType == 'D') text = DateDisplayForm(text);
      if (text.size() > static_cast<size_t>(MaxShownLength)) text.resize(MaxShownLength);
      dc.TextOut(x, y, text);
      x += ColumnWidths[static_cast<size_t>(c)];
    }
    // Restored before the failure test, so leaving the loop early does not keep the strikeout font
    // selected.
    if (previousFont) dc.SelectObject(*previousFont);
    if (failed) break;
    ++record;
    y += LineHeight;
    dc.MoveTo(0, y - 1);
    dc.LineTo(client.right, y - 1);
  }
  dc.SelectObject(previousPen);
}

void GridPane::MarkUnreadable(int32_t record) {
  Unreadable = {record, HiddenRecords, TopRow, Table->RecordCount(), Table->OutsideChangeCount()};
}

bool GridPane::TakeTableChange() {
  // Compares counters, so several changes since the last call are reported as one.
  if (Table->OutsideChangeCount() == SeenChanges) return false;
  SeenChanges = Table->OutsideChangeCount();
  return true;
}

void GridPane::WMLButtonDown(gui::Point point, unsigned modifiers) {
  gui::Window::WMLButtonDown(point, modifiers);
  if (OnClick) OnClick(point);
}

}  // namespace quillet
