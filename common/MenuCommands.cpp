/*
 * Sets the state of several main menu items in one call and redraws the bar once at the end.
 */
#include "common/MenuCommands.h"

#include "platform/gui/Application.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Window.h"

namespace common {

namespace {
// The routine takes at most this many ids.
constexpr int kMaxIds = 7;
}  // namespace

void EnableMenuCommands(std::initializer_list<int> ids, unsigned flags) {
  gui::Application* app = gui::GetApplication();
  gui::Window* main = app ? app->GetMainWindow() : nullptr;
  gui::Menu* menu = main ? main->GetMenu() : nullptr;
  if (!menu) return;
  int count = 0;
  for (int id : ids) {
    // The count is compared before it goes up, so seven ids pass and an eighth ends the loop.
    if (id == 0 || count++ == kMaxIds) break;
    menu->EnableMenuItem(unsigned(id), gui::MF_BYCOMMAND | flags);
  }
  main->DrawMenuBar();
}

}  // namespace common
