#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gui/Window.h"
#include "quillet/engine/TableFile.h"

namespace quillet {

// The grid of a browse window: field names, record numbers and field texts. It owns the table
// and closes it when it goes; the browse window keeps the cursor and reads these members to
// place it.
class GridPane : public gui::Window {
 public:
  GridPane(gui::Window* parent, std::unique_ptr<TableFile> table);
  ~GridPane() override;

  TableFile& GetTable() const { return *Table; }

  void Paint(gui::Canvas& dc) override;
  void WMLButtonDown(gui::Point point, unsigned modifiers) override;

  /// The browse window answers clicks in the pane.
  std::function<void(gui::Point)> OnClick;
  /// Runs when a paint finds that the table followed another program's change to its file
  /// (its count and records were read again): the browse window places its cursor anew.
  std::function<void()> OnTableChanged;

  std::unique_ptr<TableFile> Table;
  std::vector<int16_t> ColumnWidths;
  int16_t FirstColumn = 0;
  int32_t HiddenRecords = 0;
  int32_t TopRow = 1;
  int16_t CharWidth = 0;
  int16_t DigitWidth = 0;
  int16_t LineHeight = 0;
  int16_t RowNumberWidth = 0;
  int16_t HeaderHeight = 0;
  gui::Pen GridPen{gui::PS_DOT, 0, gui::RGB(0, 0, 0)};
  std::optional<gui::Font> DeletedFont;

 private:
  /// Measures the display font through an information context and computes the column widths.
  void MeasureFont();
  void PaintRows(gui::Canvas& dc, const gui::Rect& client, int16_t lastColumn);

  // A row whose read failed and was answered: the repaints that the question's own closing
  // brings do not ask for it again, until the rows shown or the table change.
  struct UnreadableRow {
    int32_t Record = 0;
    int32_t HiddenRecords = 0;
    int32_t TopRow = 0;
    int32_t Count = 0;
    uint32_t Changes = 0;
  };
  UnreadableRow Unreadable;
  uint32_t SeenChanges = 0;

 public:
  /// True once for each time the table followed another program's change since the last call.
  bool TakeTableChange();
  /// The cursor's cell could not be read: the repaints its question brings do not ask again.
  void MarkUnreadable(int32_t record);
  /// The user moved on: a row that could not be read is read (and asked about) again.
  void ForgetUnreadable() { Unreadable = {}; }
};

}  // namespace quillet
