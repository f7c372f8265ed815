// The engine host of the table fuzz targets: every retry question is answered with Cancel,
// every prompt is counted, and the backups option is whatever the input chose.
#pragma once

#include <string>

#include "quillet/engine/EngineHost.h"

namespace fuzzing {

class EngineFuzzHost final : public quillet::EngineHost {
 public:
  uint16_t ReportIOError(uint16_t, const std::string&) override {
    ++prompts;
    return IoAbort;
  }
  void OutOfMemoryMessage() override { ++prompts; }
  int MessageBox(const std::string&, const char*, unsigned) override {
    ++prompts;
    return IDOK;
  }
  int BeginWaitCursor() override { return ++waitDepth; }
  void EndWaitCursor(int) override { --waitDepth; }
  int ReadProfileInt(int, int, int) override { return backups ? 1 : 0; }

  int prompts = 0;
  int waitDepth = 0;
  bool backups = false;
};

}  // namespace fuzzing
