#pragma once

#include <cstdint>

#include "common/DocumentClient.h"

namespace quillet {

class BrowserFrame;

// The MDI client of Quillet's frame: keeps the "&Fenster" popup enabled only while windows
// are open.
class BrowserClient : public common::DocumentClient {
 public:
  explicit BrowserClient(BrowserFrame& frame);

  void ChildCreated(gui::MdiChild& child) override;
  void ChildDestroyed(gui::MdiChild& child) override;

  int16_t ChildCount = 0;
};

}  // namespace quillet
