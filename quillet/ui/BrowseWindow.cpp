#include "quillet/ui/BrowseWindow.h"

#include "platform/gui/MdiFrame.h"
#include "platform/system/WinExec.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/BrowseCommands.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/GridPane.h"

namespace quillet {

BrowseWindow::BrowseWindow(gui::MdiFrame& frame, std::unique_ptr<TableFile> table)
    : TableWindow(frame, std::move(table)) {
  SetIcon(IDI_QUILLET);
  InitTableWindow();
  OnNotify(ID_HORZBAR, &BrowseWindow::HorzBarMoved);
  OnNotify(ID_VERTBAR, &BrowseWindow::VertBarMoved);
  for (uint16_t id : kBrowseCommands) OnCommand(id, [this, id] { BrowseCommand(*this, id); });
}

BrowseWindow::~BrowseWindow() = default;

GridPane* BrowseWindow::CreatePane() {
  auto* pane = new GridPane(this, std::move(PendingTable));
  pane->OnClick = [this](gui::Point p) { ClickCell(p); };
  pane->OnTableChanged = [this] {
    FollowChangedTable(*this);
    Invalidate(true);
    Pane->Invalidate(true);
  };
  Editor = new FieldEditor(*this, ID_EDITOR);
  // A table open for viewing only: the cell shows its text and takes no typing.
  Editor->SetReadOnly(Table->IsReadOnly());
  CurColumn = 0;
  CurRow = 1;
  return pane;
}

void BrowseWindow::SetupWindow() {
  TableWindow::SetupWindow();
  Search = SearchSpec{};
  PlaceEditor();
}

bool BrowseWindow::CanClose() {
  if (!TableWindow::CanClose()) return false;
  if (CommitCell()) return true;
  // An icon would hide the cell that needs correcting.
  if (IsIconic()) Show(sys::SW_RESTORE);
  return false;
}

void BrowseWindow::WMSetFocus() {
  TableWindow::WMSetFocus();
  if (Editor) Editor->SetFocus();
}

void BrowseWindow::WMMDIActivate(bool active) {
  TableWindow::WMMDIActivate(active);
  BrowseMenuActivate(*this, active);
  if (active && Editor) Editor->SetFocus();
}

void BrowseWindow::WMSize(int sizeType, gui::Size clientSize) {
  TableWindow::WMSize(sizeType, clientSize);
  // The window may get its size only after its set-up placed the editor, which then lay
  // clipped to the pane of that moment (to nothing at all at first). It follows the cell
  // again, keeping what is typed in it.
  if (Editor && Pane && !Iconic) MoveEditorToCell();
}

int32_t BrowseWindow::HiddenRecords() const { return Pane->HiddenRecords; }
int32_t BrowseWindow::TopRow() const { return Pane->TopRow; }
int16_t BrowseWindow::FirstColumn() const { return Pane->FirstColumn; }

int BrowseWindow::ColumnX(int16_t column) const {
  if (column < Pane->FirstColumn) return -1;
  int x = Pane->RowNumberWidth;
  for (int16_t c = Pane->FirstColumn; c < column; ++c)
    x += Pane->ColumnWidths[static_cast<size_t>(c)];
  return x;
}

int32_t BrowseWindow::RowY(int32_t row) const {
  if (row < Pane->TopRow) return -1;
  return Pane->HeaderHeight + (row - Pane->TopRow) * Pane->LineHeight;
}

int BrowseWindow::PaneBottom() const { return Pane->GetClientRect().bottom; }
int BrowseWindow::PaneRight() const { return Pane->GetClientRect().right; }

}  // namespace quillet
