#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/MdiFrame.h"

namespace quillet {

// Quillet's main window: the menu bar, the MDI client with one browse window per table, the
// File menu's open and backups commands, help and the About box.
class BrowserFrame : public gui::MdiFrame {
 public:
  BrowserFrame();

  void SetupWindow() override;
  bool CanClose() override;
  /// The active browse window sets the state of its commands before a menu opens.
  void WMInitMenuPopup(gui::Menu& popup, int position) override;

  /// Opens a table in a new browse window, or activates the window that shows it already.
  /// `name` becomes the full upper-case path that was looked for.
  void OpenTable(std::string& name);

  void CmOpen();
  void CmBackups();
  void CmHelpIndex();
  void CmAbout();
  gui::LRESULT WMIconCount(gui::WPARAM delta, gui::LPARAM);
  /// A browse window that goes while it is an icon takes its icon with it.
  void IconGone();

  int16_t IconCount = 0;

 protected:
  gui::MdiClient* InitClientWindow() override;

 private:
  void UpdateArrangeIcons();
  /// Opens the tables named on the command line, once the frame shows.
  gui::LRESULT WMOpenArguments(gui::WPARAM, gui::LPARAM);
};

}  // namespace quillet
