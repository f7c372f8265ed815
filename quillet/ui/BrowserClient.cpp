/*
 * Counts the frame's child windows as they come and go, switching the window menu only when the
 * count moves between 0 and 1.
 */
#include "quillet/ui/BrowserClient.h"

#include "platform/gui/Menu.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/BrowserFrame.h"

namespace quillet {

BrowserClient::BrowserClient(BrowserFrame& frame) : common::DocumentClient(frame) {}

void BrowserClient::ChildCreated(gui::MdiChild& child) {
  common::DocumentClient::ChildCreated(child);
  ++ChildCount;
  if (ChildCount == 1)
    if (gui::Menu* menu = documentFrame.GetMenu())
      menu->EnableMenuItem(POS_WINDOW_MENU, gui::MF_BYPOSITION | gui::MF_ENABLED);
  // Enabling a menu bar item does not repaint it; the bar must be redrawn.
  documentFrame.DrawMenuBar();
}

void BrowserClient::ChildDestroyed(gui::MdiChild& child) {
  common::DocumentClient::ChildDestroyed(child);
  --ChildCount;
  // Closing one of two windows leaves 1, so the popup stays enabled.
  if (ChildCount == 0)
    if (gui::Menu* menu = documentFrame.GetMenu())
      menu->EnableMenuItem(POS_WINDOW_MENU, gui::MF_BYPOSITION | gui::MF_GRAYED);
  documentFrame.DrawMenuBar();
}

}  // namespace quillet
