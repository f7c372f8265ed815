#pragma once

#include <string>
#include <vector>

#include "platform/gui/Window.h"

namespace gui {

/// "Fenster auswählen": every MDI child by its title, for the Window popup's "Weitere
/// Fenster..." once there are more children than the popup lists. Ok (or a double click, or
/// Enter) ends the modal run with IDOK and the chosen row; Abbrechen and Escape with IDCANCEL.
class MoreWindowsDialog : public Window {
 public:
  MoreWindowsDialog(Window* owner, const std::vector<std::string>& titles, int current);

  int GetCount() const;
  std::string GetString(int row) const;
  int GetSelection() const;
  void SetSelection(int row);
  /// What Ok does.
  void Choose();
};

}  // namespace gui
