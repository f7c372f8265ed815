#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/MdiFrame.h"

namespace common {

class DocumentWindow;

/// The window of `frame` that shows the host file `name` leads to (any spelling, a link, a
/// second drive letter or a hard link of it); nullptr when none does or the name leads to no
/// file. The one place where the programs ask whether a document is open already.
DocumentWindow* FindDocument(gui::MdiFrame& frame, const std::string& name);

/// The main window of a program that shows one document per MDI child: the menu bar (menu
/// IDM_MAIN), the icon IDI_MAIN, File ▸ Open, help and the About box (IDD_ABOUT), the count of
/// minimized windows, and the documents named on the command line, opened once the frame
/// shows so that a message about one of them appears over it. A program adds what is its own.
class DocumentFrame : public gui::MdiFrame {
 public:
  /// `childMenuPos`: the popup that lists the windows; `fileSpec`: what File ▸ Open lists first.
  DocumentFrame(const std::string& title, int childMenuPos, std::string fileSpec);

  void SetupWindow() override;
  /// Closes the help; the windows are not asked.
  bool CanClose() override;

  /// Opens the document of a name, from the command line or File ▸ Open, with the program's
  /// own rules and messages.
  virtual void OpenDocument(const std::string& name) = 0;
  /// FindDocument in this frame.
  DocumentWindow* FindDocument(const std::string& name);

  void CmOpen();
  void CmHelpIndex();
  void CmAbout();
  gui::LRESULT WMIconCount(gui::WPARAM delta, gui::LPARAM);
  /// A window that goes while it is an icon takes its icon with it.
  void IconGone();

  /// Minimized document windows; "&Symbole anordnen" is enabled while it is not 0.
  int16_t IconCount = 0;

 protected:
  gui::MdiClient* InitClientWindow() override;

 private:
  void UpdateArrangeIcons();
  gui::LRESULT WMOpenArguments(gui::WPARAM, gui::LPARAM);

  std::string fileSpec;
};

}  // namespace common
