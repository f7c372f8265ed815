#pragma once

#include <string>

#include "platform/gui/dialogs/Dialog.h"
#include "quillet/engine/TableFile.h"

namespace quillet {

/// The code page of a table's text and how it was decided, for the user: "Codepage 850
/// (erkannt)".
std::string CodePageInfo(const TableFile& table);

// "Über Quillet" (dialog 103), naming the active table's code page when a table is open.
class AboutDialog : public gui::Dialog {
 public:
  /// `table` is the active window's table, or nullptr.
  AboutDialog(gui::Window* parent, const TableFile* table);

 protected:
  void SetupWindow() override;

 private:
  const TableFile* Table;
};

}  // namespace quillet
