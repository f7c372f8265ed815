#pragma once

#include "platform/gui/ScrollBar.h"

namespace vexel {

// The scroll bars of a hex window: whenever one gets the keyboard focus (a click on it), it
// hands the focus to its window at once, so the keys always reach the window.
class HexScrollBar : public gui::ScrollBar {
 public:
  HexScrollBar(gui::Window* parent, int id, bool horizontal);

  void WMSetFocus() override;
};

}  // namespace vexel
