#include "quillet/engine/EngineHost.h"

namespace quillet {
namespace {

// Used until the program installs its own host: asks nothing and gives every operation up.
class SilentHost final : public EngineHost {
 public:
  uint16_t ReportIOError(uint16_t, const std::string&) override { return IoAbort; }
  void OutOfMemoryMessage() override {}
  int MessageBox(const std::string&, const char*, unsigned) override { return IDOK; }
  int BeginWaitCursor() override { return 0; }
  void EndWaitCursor(int) override {}
  int ReadProfileInt(int, int, int def) override { return def; }
};

SilentHost silentHost;
EngineHost* installedHost = nullptr;

}  // namespace

void SetEngineHost(EngineHost* host) { installedHost = host; }

EngineHost& GetEngineHost() { return installedHost ? *installedHost : silentHost; }

}  // namespace quillet
