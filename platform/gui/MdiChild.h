#pragma once

#include <string>

#include "platform/gui/Window.h"

namespace gui {

class MdiFrame;

/// A document window inside a frame's MDI client, with its own title bar; it can be minimized
/// to an icon, maximized, tiled and cascaded. Its parent is the frame's client, which owns it.
class MdiChild : public Window {
 public:
  MdiChild(MdiFrame& frame, const std::string& title);

  MdiFrame& GetFrame() const;
  /// Makes this the active child.
  void Activate();
  bool IsActiveChild() const;

 private:
  MdiFrame& frame;
};

}  // namespace gui
