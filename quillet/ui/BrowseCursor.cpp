// The cell cursor of a browse window: moves by keys, clicks and scroll bars, and the window of
// scrollable records that lets a 16-bit scroll bar reach tables of any size.
#include <algorithm>

#include "platform/gui/Application.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/GridPane.h"

namespace quillet {

namespace {
// GoToRecord puts its record about in the middle of the new scrollable range.
constexpr int32_t kHalfBarRange = 16383;
// At least this many records at the end stay scrollable.
constexpr int32_t kMinScrollable = 10;
constexpr int32_t kPageRows = 10;
}  // namespace

void BrowseWindow::MoveRow(int32_t delta) {
  const int32_t count = Table->RecordCount();
  const int32_t hidden = Pane->HiddenRecords;
  int64_t target = int64_t{CurRow} + delta;
  if (target < 1)
    target = 1;
  else if (target + hidden > count)
    target = std::max<int64_t>(1, int64_t{count} - hidden);
  if (target == CurRow) return;
  if (target > MaxBarRange) {
    // Beyond the bar's reach: move the scrollable range as a jump does, so that the bar keeps
    // showing the top row.
    if (!CommitCell()) return;
    GoToRecord(static_cast<int32_t>(target + hidden));
    return;
  }
  if (!CommitCell()) return;
  const int32_t row = static_cast<int32_t>(target);
  int32_t newTop = Pane->TopRow;
  if (row < Pane->TopRow) {
    newTop = row;
  } else if (RowY(row) + Pane->LineHeight > PaneBottom()) {
    // A pane too low for one whole row keeps the cursor on the top row.
    int32_t rows = std::max(1, (PaneBottom() - Pane->HeaderHeight) / Pane->LineHeight);
    newTop = row - rows + 1;
  }
  if (newTop != Pane->TopRow) {
    VertBar->SetPosition(newTop);
    Pane->TopRow = newTop;
    Pane->Invalidate(true);
  }
  CurRow = row;
  PlaceEditor();
}

void BrowseWindow::MoveColumn(int16_t delta) {
  const int16_t count = Table->FieldCount();
  if (count == 0) return;
  int target = std::clamp(CurColumn + delta, 0, count - 1);
  if (target == CurColumn) return;
  if (!CommitCell()) return;
  const auto width = [this](int c) { return Pane->ColumnWidths[static_cast<size_t>(c)]; };
  int first = Pane->FirstColumn;
  if (target < first) {
    first = target;
  } else {
    int right = ColumnX(static_cast<int16_t>(target)) + width(target);
    if (target != first && right > PaneRight()) {
      do {
        right -= width(first);
        ++first;
      } while (first != target && right > PaneRight());
    }
  }
  if (first != Pane->FirstColumn) {
    HorzBar->SetPosition(first);
    Pane->FirstColumn = static_cast<int16_t>(first);
    Pane->Invalidate(true);
  }
  CurColumn = static_cast<int16_t>(target);
  PlaceEditor();
}

void BrowseWindow::GoToRecord(int32_t recordNumber) {
  if (recordNumber < 1 || recordNumber > Table->RecordCount()) {
    gui::MessageBeep(0);
    return;
  }
  const int32_t hidden = Pane->HiddenRecords;
  if (!(hidden < recordNumber && int64_t{recordNumber} < int64_t{hidden} + MaxBarRange - 1)) {
    if (!SetHiddenRecords(std::max(0, recordNumber - kHalfBarRange))) return;
  }
  MoveRow(recordNumber - (CurRow + Pane->HiddenRecords));
}

bool BrowseWindow::SetHiddenRecords(int32_t count) {
  if (!CommitCell()) return false;
  const int32_t records = Table->RecordCount();
  int32_t h = count;
  if (int64_t{h} + kMinScrollable > records) h = records - kMinScrollable;
  if (h < 0) h = 0;
  Pane->HiddenRecords = h;
  if (int64_t{h} + CurRow > records) CurRow = std::max(1, records - h);
  const int32_t maxRow = std::max(1, std::min(records - h, MaxBarRange));
  VertBar->SetRange(1, maxRow);
  // The top row keeps its value where it can; it never lies beyond the new range or below the
  // cursor, so that the cursor's cell stays in view.
  if (Pane->TopRow > maxRow) Pane->TopRow = maxRow;
  if (CurRow < Pane->TopRow) Pane->TopRow = CurRow;
  VertBar->SetPosition(Pane->TopRow);
  Pane->Invalidate(true);
  PlaceEditor();
  return true;
}

bool BrowseWindow::EditorKeyDown(uint16_t virtualKey, unsigned modifiers) {
  const bool ctrl = (modifiers & gui::MOD_CONTROL) != 0;
  const bool shift = (modifiers & gui::MOD_SHIFT) != 0;
  switch (virtualKey) {
    case sys::VK_UP:
      MoveRow(-1);
      return true;
    case sys::VK_DOWN:
      MoveRow(+1);
      return true;
    case sys::VK_PRIOR:
      if (ctrl)
        GoToRecord(1);
      else
        MoveRow(-kPageRows);
      return true;
    case sys::VK_NEXT:
      if (ctrl)
        GoToRecord(Table->RecordCount());
      else
        MoveRow(+kPageRows);
      return true;
    case sys::VK_TAB:
      MoveColumn(shift ? -1 : +1);
      return true;
    default:
      return false;
  }
}

void BrowseWindow::HorzBarMoved(int) {
  // A click leaves the keyboard on the bar; it belongs to the cell, as before the click.
  Editor->SetFocus();
  const int p = HorzBar->GetPosition();
  if (p == Pane->FirstColumn) return;
  if (!CommitCell()) {
    HorzBar->SetPosition(Pane->FirstColumn);
    return;
  }
  Pane->FirstColumn = static_cast<int16_t>(p);
  Pane->Invalidate(true);
  if (Pane->FirstColumn > CurColumn) {
    CurColumn = Pane->FirstColumn;
  } else {
    while (CurColumn > Pane->FirstColumn &&
           ColumnX(CurColumn) + Pane->ColumnWidths[static_cast<size_t>(CurColumn)] > PaneRight())
      --CurColumn;
  }
  PlaceEditor();
}

void BrowseWindow::VertBarMoved(int) {
  Editor->SetFocus();
  const int p = VertBar->GetPosition();
  if (p == Pane->TopRow) return;
  if (!CommitCell()) {
    VertBar->SetPosition(Pane->TopRow);
    return;
  }
  Pane->TopRow = p;
  Pane->Invalidate(true);
  if (Pane->TopRow > CurRow) {
    CurRow = Pane->TopRow;
  } else {
    while (CurRow > Pane->TopRow &&
           Pane->HeaderHeight + (CurRow - Pane->TopRow + 1) * Pane->LineHeight > PaneBottom())
      --CurRow;
  }
  // After a pack the range may still reach past the last record.
  if (int64_t{CurRow} + Pane->HiddenRecords > Table->RecordCount())
    CurRow = std::max(1, Table->RecordCount() - Pane->HiddenRecords);
  PlaceEditor();
}

void BrowseWindow::ClickCell(gui::Point point) {
  if (point.x < Pane->RowNumberWidth || point.y < Pane->HeaderHeight) return;
  const int16_t count = Table->FieldCount();
  int c = Pane->FirstColumn + 1;
  while (c <= count && ColumnX(static_cast<int16_t>(c)) <= point.x) ++c;
  if (c > count) return;
  const int16_t column = static_cast<int16_t>(c - 1);
  const int32_t row = (point.y - Pane->HeaderHeight) / Pane->LineHeight + Pane->TopRow;
  if (int64_t{row} + Pane->HiddenRecords > Table->RecordCount()) return;
  if (row != CurRow || column != CurColumn) {
    if (!CommitCell()) return;
    CurRow = row;
    CurColumn = column;
    PlaceEditor();
  }
  Editor->SetFocus();
}

}  // namespace quillet
