#pragma once

#include <string>

#include "common/DocumentFrame.h"
#include "vexel/ui/ByteSearchSpec.h"

namespace vexel {

class HexWindow;

// Vexel's main window: the document frame with one hex window per file, Vexel's rules for
// opening a file and the last search, which all windows share.
class HexFrame : public common::DocumentFrame {
 public:
  HexFrame();

  void OpenDocument(const std::string& name) override;
  /// Opens a file in a new hex window, unless it is shown already (message 107), missing
  /// (message 1) or cannot be opened (the retry question). The name is expanded to its full
  /// path first. Shown already: a window has that name, in any case (even when the name now
  /// leads to another file), or shows the host file the name leads to.
  void OpenFile(const std::string& name);
  /// The window whose file name is `fullName` in any case, nullptr for none.
  HexWindow* FindWindowNamed(const std::string& fullName);

  /// The last search, shared by all windows.
  ByteSearchSpec SearchSpec;
};

}  // namespace vexel
