#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/DocumentWindow.h"
#include "common/WindowMessages.h"
#include "platform/gui/ScrollBar.h"
#include "quillet/engine/TableFile.h"

namespace quillet {

class GridPane;

using common::WM_ICONCOUNT;
/// The vertical bar's positions are 16-bit: at most this many records are scrollable at once.
constexpr int32_t MaxBarRange = 32767;

/// A table's window title: its name, marked " [schreibgeschützt]" while it is open for viewing
/// only.
std::string TableTitle(const TableFile& table, const std::string& name);

// A window that shows one table in a pane with two scroll bars. Never made on its own: a
// derived class makes the pane (CreatePane) and calls InitTableWindow from its constructor.
class TableWindow : public common::DocumentWindow {
 public:
  ~TableWindow() override;

  void SetupWindow() override;
  void WMSize(int sizeType, gui::Size clientSize) override;
  dos::FileId Identity() const override;

  /// Places the pane and the scroll bars in the client area.
  void Layout();

  TableFile* Table = nullptr;  // owned by the pane
  GridPane* Pane = nullptr;
  gui::ScrollBar* HorzBar = nullptr;
  gui::ScrollBar* VertBar = nullptr;

 protected:
  TableWindow(gui::MdiFrame& frame, std::unique_ptr<TableFile> table);
  /// Makes the pane, which takes the table over from PendingTable.
  virtual GridPane* CreatePane() = 0;
  /// The rest of the constructor, once the derived class can answer CreatePane.
  void InitTableWindow();

  /// The table until the pane takes it over.
  std::unique_ptr<TableFile> PendingTable;
};

}  // namespace quillet
