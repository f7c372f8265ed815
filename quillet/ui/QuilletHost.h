#pragma once

#include "quillet/engine/EngineHost.h"

namespace quillet {

// The table engine's prompts, answered through the shared support units.
class QuilletHost : public EngineHost {
 public:
  uint16_t ReportIOError(uint16_t code, const std::string& caption) override;
  void OutOfMemoryMessage() override;
  int MessageBox(const std::string& text, const char* captionOrNull, unsigned style) override;
  int BeginWaitCursor() override;
  void EndWaitCursor(int previous) override;
  int ReadProfileInt(int sectionId, int keyId, int def) override;
};

}  // namespace quillet
