#include "quillet/ui/QuilletApp.h"

#include <memory>

#include "platform/dos/DosPath.h"
#include "platform/gui/dialogs/Look.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/resources/QuilletResources.h"
#include "quillet/ui/BrowserFrame.h"
#include "quillet/ui/QuilletHost.h"

namespace quillet {

QuilletApp::QuilletApp(std::vector<std::string> args)
    : gui::Application("Quillet", std::move(args)) {}

QuilletApp::~QuilletApp() = default;

void QuilletApp::InitMainWindow() {
  LoadAccelerators(IDA_MAIN);
  SetMainWindow(std::make_unique<BrowserFrame>());
}

int RunQuillet(int argc, char** argv) {
  RegisterQuilletResources();
  QuilletHost host;
  SetEngineHost(&host);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(dos::ArgumentToDos(argv[i]));
  int code = 0;
  {
    QuilletApp app(std::move(args));
    // Before the frame exists, so that nothing changes its look when the first dialog opens.
    gui::EnableDialogLook();
    code = app.Run();
  }
  SetEngineHost(nullptr);
  return code;
}

}  // namespace quillet
