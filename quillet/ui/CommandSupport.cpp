/*
 * Shows message boxes built from string resources and switches menu items by command id. The box
 * functions load their text, expand it if it is a format, and hand it to the gui layer; the menu
 * function reaches the menu through the application's main window. Nothing is kept between calls.
 */
#include "quillet/ui/CommandSupport.h"

#include "platform/gui/Application.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Window.h"
#include "platform/system/Resources.h"

namespace quillet::support {

namespace {
constexpr size_t kTextBuffer = 100;
constexpr size_t kCaptionBuffer = 50;
constexpr size_t kFormatBuffer = 80;
constexpr size_t kFormattedBuffer = 202;
}  // namespace

void ResourceMessageBox(gui::Window* owner, int textId, int captionId) {
  const std::string text = sys::LoadString(textId, kTextBuffer);
  if (captionId == 0) {
    gui::MessageBox(owner, text, nullptr, gui::MB_ICONEXCLAMATION | gui::MB_OK);
    return;
  }
  gui::MessageBox(owner, text, sys::LoadString(captionId, kCaptionBuffer),
                  gui::MB_ICONEXCLAMATION | gui::MB_OK);
}

int FormatMessageBox(gui::Window* owner, int textId, int captionId, unsigned style,
                     const std::string& argument) {
  const std::string format = sys::LoadString(textId, kFormatBuffer);
  std::string text;
  // The argument is appended whole and not scanned again, so a percent sign in a file name stays
  // as it is. Each %s takes the same argument, and a % before any other character is copied
  // unchanged.
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      text += argument;
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      text += '%';
      ++i;
    } else {
      text += format[i];
    }
  }
  // A long file name is cut rather than written past the old buffer.
  if (text.size() > kFormattedBuffer - 1) text.resize(kFormattedBuffer - 1);
  return gui::MessageBox(owner, text, sys::LoadString(captionId, kFormatBuffer), style);
}

void EnableMenuCommands(std::initializer_list<uint16_t> ids, unsigned flags) {
  gui::Application* app = gui::GetApplication();
  gui::Window* main = app ? app->GetMainWindow() : nullptr;
  gui::Menu* menu = main ? main->GetMenu() : nullptr;
  if (!menu) return;
  for (uint16_t id : ids) {
    if (id == 0) break;
    menu->EnableMenuItem(id, gui::MF_BYCOMMAND | flags);
  }
  // One redraw after the loop covers all the changed items.
  main->DrawMenuBar();
}

}  // namespace quillet::support
