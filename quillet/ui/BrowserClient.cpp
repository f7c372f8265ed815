#include "quillet/ui/BrowserClient.h"

#include "platform/gui/Menu.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/BrowserFrame.h"
#include "quillet/ui/TableWindow.h"

namespace quillet {

BrowserClient::BrowserClient(BrowserFrame& frame) : gui::MdiClient(frame), browserFrame(frame) {}

void BrowserClient::ChildCreated(gui::MdiChild& child) {
  gui::MdiClient::ChildCreated(child);
  ++ChildCount;
  if (ChildCount == 1)
    if (gui::Menu* menu = browserFrame.GetMenu())
      menu->EnableMenuItem(POS_WINDOW_MENU, gui::MF_BYPOSITION | gui::MF_ENABLED);
  browserFrame.DrawMenuBar();
}

void BrowserClient::ChildDestroyed(gui::MdiChild& child) {
  gui::MdiClient::ChildDestroyed(child);
  --ChildCount;
  if (auto* table = dynamic_cast<TableWindow*>(&child); table && table->Iconic) {
    table->Iconic = false;
    browserFrame.IconGone();
  }
  if (ChildCount == 0)
    if (gui::Menu* menu = browserFrame.GetMenu())
      menu->EnableMenuItem(POS_WINDOW_MENU, gui::MF_BYPOSITION | gui::MF_GRAYED);
  browserFrame.DrawMenuBar();
}

}  // namespace quillet
