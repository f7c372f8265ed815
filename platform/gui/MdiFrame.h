#pragma once

#include <string>

#include "platform/gui/MdiClient.h"
#include "platform/gui/Window.h"

namespace gui {

class MdiChild;

/// The main window of an MDI program: title, menu bar and the MDI client. Commands reaching it
/// go to the focus window and its parents first (else to the active child), then to the
/// frame's own table, then to the framework's defaults: CM_ARRANGEICONS, CM_TILECHILDREN,
/// CM_CASCADECHILDREN, CM_CLOSECHILDREN, and CM_EXIT through the frame's close query.
class MdiFrame : public Window {
 public:
  /// `childMenuPos` is the position of the menu bar's popup that lists the children.
  MdiFrame(const std::string& title, int menuResourceId, int childMenuPos);
  MdiFrame(const std::string& title, const sys::MenuTemplate& menuTemplate, int childMenuPos);

  /// The client, made by InitClientWindow on first use.
  MdiClient* GetClient();
  int GetChildMenuPos() const;

  bool DispatchCommand(int id) override;
  void SetupWindow() override;

 protected:
  /// Makes the client; a program returns its own subclass.
  virtual MdiClient* InitClientWindow();
  bool DefaultCommand(int id) override;

 private:
  MdiClient* client = nullptr;
  int childMenuPos;
};

}  // namespace gui
