// The engine host of the table fuzz targets: every retry question is answered with Cancel,
// every prompt is counted, and the backups option is whatever the input chose.
#pragma once

#include <string>

#include "fuzz/FuzzSupport.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/EngineStrings.h"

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

/// What every input of a table target starts from: an empty temporary drive C: and the host
/// above, installed once, with nothing asked yet.
struct EngineFuzzSetUp {
  fuzzing::TempDrive drive;
  EngineFuzzHost host;
};

inline EngineFuzzSetUp& FreshEngineSetUp() {
  static EngineFuzzSetUp setUp;
  static const bool ready = [] {
    quillet::RegisterEngineStrings();
    quillet::SetEngineHost(&setUp.host);
    return true;
  }();
  (void)ready;
  setUp.drive.Clear();
  setUp.host.prompts = 0;
  return setUp;
}

}  // namespace fuzzing
