#pragma once

#include "platform/gui/MdiClient.h"

namespace common {

class DocumentFrame;

/// The MDI client of a document frame: a window that is closed while it is an icon takes its
/// icon out of the frame's count.
class DocumentClient : public gui::MdiClient {
 public:
  explicit DocumentClient(DocumentFrame& frame);

  void ChildDestroyed(gui::MdiChild& child) override;

 protected:
  DocumentFrame& documentFrame;
};

}  // namespace common
