/*
 * Carries a document program from its arguments to its message loop: names take their DOS form,
 * the dialog look is set, and InitMainWindow installs the frame that the subclass makes.
 */
#include "common/DocumentApp.h"

#include <utility>

#include "common/DocumentFrame.h"
#include "common/DocumentIds.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/dialogs/Look.h"

namespace common {

DocumentApp::DocumentApp(const std::string& name, std::vector<std::string> args)
    : gui::Application(name, std::move(args)) {}

DocumentApp::~DocumentApp() = default;

void DocumentApp::InitMainWindow() {
  LoadAccelerators(IDA_MAIN);
  SetMainWindow(MakeFrame());
}

std::vector<std::string> DocumentArguments(int argc, char** argv) {
  std::vector<std::string> args;
  // Starts at 1, since argv[0] names the program itself.
  for (int i = 1; i < argc; ++i) args.push_back(dos::ArgumentToDos(argv[i]));
  return args;
}

int RunDocumentApp(DocumentApp& app) {
  gui::EnableDialogLook();
  return app.Run();
}

}  // namespace common
