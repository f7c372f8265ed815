#pragma once

#include <string>

#include "platform/dos/FileIdentity.h"
#include "platform/gui/MdiChild.h"

namespace common {

/// The window of one open document inside a document frame. It tells the frame when it
/// becomes an icon and stops being one (WM_ICONCOUNT), and answers which host file it shows,
/// so that the frame finds it under any name of that file.
class DocumentWindow : public gui::MdiChild {
 public:
  DocumentWindow(gui::MdiFrame& frame, const std::string& title);

  void WMSize(int sizeType, gui::Size clientSize) override;

  /// The host file the window has open; not valid while it has none.
  virtual dos::FileId Identity() const = 0;

  /// Shown as an icon, as last told to the frame.
  bool Iconic = false;
};

}  // namespace common
