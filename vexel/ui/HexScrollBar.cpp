/*
 * Sets scroll steps of 1 per line and 10 per page, and passes the keyboard focus on to the parent.
 */
#include "vexel/ui/HexScrollBar.h"

namespace vexel {

HexScrollBar::HexScrollBar(gui::Window* parent, int id, bool horizontal)
    : gui::ScrollBar(parent, id, horizontal) {
  SetLineStep(1);
  SetPageStep(10);
}

void HexScrollBar::WMSetFocus() {
  gui::ScrollBar::WMSetFocus();
  if (gui::Window* parent = GetParent()) parent->SetFocus();
}

}  // namespace vexel
