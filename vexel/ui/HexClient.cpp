/*
 * Passes a destroyed child on to the base class, then reports a HexWindow still marked Iconic to
 * the frame, clearing the mark first so that it counts once.
 */
#include "vexel/ui/HexClient.h"

#include "vexel/ui/HexFrame.h"
#include "vexel/ui/HexWindow.h"

namespace vexel {

HexClient::HexClient(HexFrame& frame) : gui::MdiClient(frame), hexFrame(frame) {}

void HexClient::ChildDestroyed(gui::MdiChild& child) {
  gui::MdiClient::ChildDestroyed(child);
  if (auto* window = dynamic_cast<HexWindow*>(&child); window && window->Iconic) {
    window->Iconic = false;
    hexFrame.IconGone();
  }
}

}  // namespace vexel
