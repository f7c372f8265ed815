/*
 * Tells the frame when a document window turns into an icon or back, by posting a change of 1 or
 * -1.
 */
#include "common/DocumentWindow.h"

#include "common/WindowMessages.h"
#include "platform/gui/MdiFrame.h"

namespace common {

DocumentWindow::DocumentWindow(gui::MdiFrame& frame, const std::string& title)
    : gui::MdiChild(frame, title) {}

void DocumentWindow::WMSize(int sizeType, gui::Size clientSize) {
  const bool minimized = sizeType == gui::SIZE_MINIMIZED;
  // Repeated sizing in the same state posts nothing, which keeps the count exact.
  if (minimized != Iconic) {
    Iconic = minimized;
    GetFrame().PostMessage(WM_ICONCOUNT, static_cast<gui::WPARAM>(minimized ? 1 : -1), 0);
  }
  gui::MdiChild::WMSize(sizeType, clientSize);
}

}  // namespace common
