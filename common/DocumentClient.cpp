/*
 * Keeps the frame's icon count right when a minimized document window is destroyed.
 */
#include "common/DocumentClient.h"

#include "common/DocumentFrame.h"
#include "common/DocumentWindow.h"

namespace common {

DocumentClient::DocumentClient(DocumentFrame& frame) : gui::MdiClient(frame), documentFrame(frame) {}

void DocumentClient::ChildDestroyed(gui::MdiChild& child) {
  gui::MdiClient::ChildDestroyed(child);
  if (auto* window = dynamic_cast<DocumentWindow*>(&child); window && window->Iconic) {
    // Cleared before the count drops, so one window is not subtracted twice.
    window->Iconic = false;
    documentFrame.IconGone();
  }
}

}  // namespace common
