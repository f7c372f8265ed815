#pragma once

#include "platform/gui/MdiClient.h"

namespace vexel {

class HexFrame;

// The MDI client of Vexel's frame: a window closed while it is an icon lowers the icon count.
class HexClient : public gui::MdiClient {
 public:
  explicit HexClient(HexFrame& frame);

  void ChildDestroyed(gui::MdiChild& child) override;

 private:
  HexFrame& hexFrame;
};

}  // namespace vexel
