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
};

}  // namespace quillet
