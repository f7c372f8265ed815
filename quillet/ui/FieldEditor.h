#pragma once

#include <cstdint>

#include "platform/gui/Edit.h"

namespace quillet {

class BrowseWindow;

// The in-place editor that lies on the cursor cell of its browse window. Every key goes to the
// browse window first; the keys it moves the cursor with never reach the edit. Tab characters
// are dropped.
class FieldEditor : public gui::Edit {
 public:
  FieldEditor(BrowseWindow& browser, int id);

 private:
  /// Alt+Backspace undoes and Ctrl+Del deletes the selection, as the Edit menu shows them.
  bool EditShortcut(uint16_t key, unsigned modifiers);
};

}  // namespace quillet
