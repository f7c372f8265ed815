/*
 * Frames one table with a pane and two scroll bars and keeps them fitted to the window. The
 * derived class's constructor calls InitTableWindow, which makes the three children; SetupWindow
 * then sets the bars' ranges from the table, and Layout places everything, again after each change
 * of size.
 */
#include "quillet/ui/TableWindow.h"

#include <algorithm>

#include "platform/gui/Application.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/GridPane.h"

namespace quillet {

namespace {

// The hexadecimal escape ends at the 't', which is no hexadecimal digit.
const std::string kReadOnlyMark = " [schreibgesch\xFCtzt]";

}  // namespace

std::string TableTitle(const TableFile& table, const std::string& name) {
  return table.IsReadOnly() ? name + kReadOnlyMark : name;
}

// Table is declared before PendingTable and so takes its pointer before the move empties the
// argument; swapping the two members would leave it null. The table passed in must not be null, as
// the title is read from it.
TableWindow::TableWindow(gui::MdiFrame& frame, std::unique_ptr<TableFile> table)
    : common::DocumentWindow(frame, TableTitle(*table, table->FileName())),
      Table(table.get()),
      PendingTable(std::move(table)) {}

TableWindow::~TableWindow() = default;

void TableWindow::InitTableWindow() {
  Pane = CreatePane();
  HorzBar = new gui::ScrollBar(this, ID_HORZBAR, true);
  VertBar = new gui::ScrollBar(this, ID_VERTBAR, false);
  HorzBar->SetLineStep(1);
  HorzBar->SetPageStep(10);
  VertBar->SetLineStep(1);
  // A provisional step, replaced by Layout once the pane's height is known.
  VertBar->SetPageStep(10);
}

void TableWindow::SetupWindow() {
  gui::MdiChild::SetupWindow();
  HorzBar->SetRange(0, std::max<int>(0, Table->FieldCount() - 1));
  // An empty table still gets the range 1 to 1; 40000 records are cut to 32767.
  VertBar->SetRange(1, std::max<int32_t>(1, std::min(Table->RecordCount(), MaxBarRange)));
  Layout();
}

void TableWindow::Layout() {
  gui::Rect r = GetClientRect();
  const int vScrollWidth = gui::GetSystemMetrics(gui::SM_CXVSCROLL);
  const int hScrollHeight = gui::GetSystemMetrics(gui::SM_CYHSCROLL);
  const int thumb = gui::GetSystemMetrics(gui::SM_CYVTHUMB);
  HorzBar->MoveWindow(
      gui::Rect::FromSize(r.left + Pane->RowNumberWidth, (r.bottom - r.top) - vScrollWidth,
                          r.right - r.left - Pane->RowNumberWidth - thumb + 1, vScrollWidth),
      false);
  VertBar->MoveWindow(gui::Rect::FromSize(r.right - hScrollHeight, r.top, hScrollHeight,
                                          r.bottom - thumb + 1),
                      false);
  Pane->MoveWindow(gui::Rect::FromSize(r.left, r.top, r.right - r.left - vScrollWidth - 1,
                                       r.bottom - r.top - hScrollHeight),
                   false);
  // Read after the pane has been moved, since its new height counts. A height of 200 with lines of
  // 20 gives 10 - 2 = 8 rows a page; a line height of 0 is not divided by, and the step never
  // falls below 1.
  int rows = Pane->LineHeight > 0 ? Pane->GetClientRect().Height() / Pane->LineHeight - 2 : 1;
  VertBar->SetPageStep(std::max(1, rows));
}

dos::FileId TableWindow::Identity() const { return Table ? Table->Identity() : dos::FileId{}; }

void TableWindow::WMSize(int sizeType, gui::Size clientSize) {
  // The children are tested because a size message may come before InitTableWindow has made them.
  common::DocumentWindow::WMSize(sizeType, clientSize);
  // An icon has no client area to lay out; the children get their places back on restore.
  if (Pane && HorzBar && VertBar && !Iconic) Layout();
}

}  // namespace quillet
