#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/MdiFrame.h"
#include "vexel/ui/ByteSearchSpec.h"

namespace vexel {

class HexWindow;

// Vexel's main window: the menu bar, the MDI client with one hex window per file, File ▸ Open,
// help, the About box and the count of minimized windows.
class HexFrame : public gui::MdiFrame {
 public:
  HexFrame();

  void SetupWindow() override;
  bool CanClose() override;

  /// Opens a file in a new hex window, unless it is shown already (message 107), missing
  /// (message 1) or cannot be opened (the retry question). The name is expanded to its full
  /// path first; any spelling of one host file counts as that file.
  void OpenFile(const std::string& name);
  /// The window that shows the host file of the name, nullptr for none.
  HexWindow* FindWindowOf(const std::string& fullName) const;

  void CmOpen();
  void CmHelpIndex();
  void CmAbout();
  gui::LRESULT WMIconCount(gui::WPARAM delta, gui::LPARAM);
  /// A window that goes while it is an icon takes its icon with it.
  void IconGone();

  int16_t IconCount = 0;
  /// The last search, shared by all windows.
  ByteSearchSpec SearchSpec;

 protected:
  gui::MdiClient* InitClientWindow() override;

 private:
  void UpdateArrangeIcons();
};

}  // namespace vexel
