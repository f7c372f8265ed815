/*
 * Starts the program: resources and standard dialogs are registered first, then the application is
 * built from the command line's arguments and run with a HexFrame as its main window.
 */
#include "vexel/ui/VexelApp.h"

#include "platform/gui/dialogs/StandardDialogs.h"
#include "vexel/resources/VexelResources.h"
#include "vexel/ui/HexFrame.h"

namespace vexel {

VexelApp::VexelApp(std::vector<std::string> args) : common::DocumentApp("Vexel", std::move(args)) {}

std::unique_ptr<common::DocumentFrame> VexelApp::MakeFrame() { return std::make_unique<HexFrame>(); }

int RunVexel(int argc, char** argv) {
  RegisterVexelResources();
  gui::RegisterStandardDialogs();
  VexelApp app(common::DocumentArguments(argc, argv));
  return common::RunDocumentApp(app);
}

}  // namespace vexel
