#include "vexel/ui/VexelApp.h"

#include <memory>

#include "platform/dos/DosPath.h"
#include "platform/gui/dialogs/Look.h"
#include "platform/gui/dialogs/StandardDialogs.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/resources/VexelResources.h"
#include "vexel/ui/HexFrame.h"

namespace vexel {

VexelApp::VexelApp(std::vector<std::string> args) : gui::Application("Vexel", std::move(args)) {}

VexelApp::~VexelApp() = default;

void VexelApp::InitMainWindow() {
  LoadAccelerators(IDA_MAIN);
  SetMainWindow(std::make_unique<HexFrame>());
}

int RunVexel(int argc, char** argv) {
  RegisterVexelResources();
  gui::RegisterStandardDialogs();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(dos::ArgumentToDos(argv[i]));
  VexelApp app(std::move(args));
  // Before the frame exists, so that nothing changes its look when the first dialog opens.
  gui::EnableDialogLook();
  return app.Run();
}

}  // namespace vexel
