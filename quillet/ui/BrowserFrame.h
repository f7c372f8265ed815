#pragma once

#include <string>

#include "common/DocumentFrame.h"

namespace quillet {

// Quillet's main window: the document frame with one browse window per table, and what is
// Quillet's own: the backups option, the tables' names and the pending cells at the end.
class BrowserFrame : public common::DocumentFrame {
 public:
  BrowserFrame();

  void SetupWindow() override;
  bool CanClose() override;
  /// The active browse window sets the state of its commands before a menu opens.
  void WMInitMenuPopup(gui::Menu& popup, int position) override;

  void OpenDocument(const std::string& name) override;
  /// Opens a table in a new browse window, or activates the window that shows its file
  /// already (under any name). `name` becomes the full upper-case path, the window's title.
  void OpenTable(std::string& name);

  void CmBackups();

 protected:
  gui::MdiClient* InitClientWindow() override;
};

}  // namespace quillet
