/*
 * Starts the program: resources and the engine host are set up first, then the application runs
 * with a BrowserFrame as its main window.
 */
#include "quillet/ui/QuilletApp.h"

#include "quillet/resources/QuilletResources.h"
#include "quillet/ui/BrowserFrame.h"
#include "quillet/ui/QuilletHost.h"

namespace quillet {

QuilletApp::QuilletApp(std::vector<std::string> args)
    : common::DocumentApp("Quillet", std::move(args)) {}

std::unique_ptr<common::DocumentFrame> QuilletApp::MakeFrame() {
  return std::make_unique<BrowserFrame>();
}

int RunQuillet(int argc, char** argv) {
  RegisterQuilletResources();
  QuilletHost host;
  SetEngineHost(&host);
  int code = 0;
  {
    QuilletApp app(common::DocumentArguments(argc, argv));
    code = common::RunDocumentApp(app);
  }
  // The inner block has destroyed the application by now, so the engine keeps its host until then.
  SetEngineHost(nullptr);
  return code;
}

}  // namespace quillet
