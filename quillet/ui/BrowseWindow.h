#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "quillet/ui/SearchSpec.h"
#include "quillet/ui/TableWindow.h"

namespace quillet {

class FieldEditor;

// The window of one open table: the grid, the cell cursor with its in-place editor, the keys,
// the mouse and the two scroll bars. The cursor's record in the file is CurRow + HiddenRecords.
// Painting is the pane's (GridPane.cpp); moving the cursor is in BrowseCursor.cpp, storing the
// cell in BrowseEditing.cpp.
class BrowseWindow : public TableWindow {
 public:
  BrowseWindow(gui::MdiFrame& frame, std::unique_ptr<TableFile> table);
  ~BrowseWindow() override;

  void SetupWindow() override;
  bool CanClose() override;
  void WMSetFocus() override;
  void WMMDIActivate(bool active) override;
  void WMSize(int sizeType, gui::Size clientSize) override;

  /// Pixel x of a column's left edge in the pane, -1 left of the first shown column.
  int ColumnX(int16_t column) const;
  /// Pixel y of a row's top edge in the pane, -1 above the top row.
  int32_t RowY(int32_t row) const;

  // Cursor and scrolling.
  void MoveRow(int32_t delta);
  void MoveColumn(int16_t delta);
  void GoToRecord(int32_t recordNumber);
  void GoToColumn(int16_t column) { MoveColumn(static_cast<int16_t>(column - CurColumn)); }
  /// False when the pending cell could not be stored (nothing changed then).
  bool SetHiddenRecords(int32_t count);
  /// A key reaching the editor; true when the browse window used it (the editor drops it).
  bool EditorKeyDown(uint16_t virtualKey, unsigned modifiers);
  /// A left click in the pane, at pane coordinates.
  void ClickCell(gui::Point point);
  void HorzBarMoved(int code);
  void VertBarMoved(int code);

  // Editing.
  /// Moves the editor onto the cursor cell and loads the cell's text.
  void PlaceEditor();
  /// Checks the editor's text against the field's type and writes it; true when the cursor
  /// may move.
  bool CommitCell();

  int32_t HiddenRecords() const;
  int32_t TopRow() const;
  int16_t FirstColumn() const;

  FieldEditor* Editor = nullptr;
  int16_t CurColumn = 0;
  int32_t CurRow = 1;
  SearchSpec Search;
  /// The editor holds the text of the cursor cell; false when that cell could not be read, so
  /// that the text left from another cell is never stored into this one.
  bool CellLoaded = false;
  /// The cell's text as loaded; an editor still holding it has nothing to store.
  std::string LoadedText;

 protected:
  GridPane* CreatePane() override;

 private:
  // Moves the editor onto the cursor cell without touching its text.
  void MoveEditorToCell();
  int PaneBottom() const;

  int PaneRight() const;
};

}  // namespace quillet
