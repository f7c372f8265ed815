#pragma once

#include <string>
#include <vector>

#include "platform/gui/Application.h"

namespace quillet {

// The application object: name "Quillet", accelerator table 101, the BrowserFrame as main
// window.
class QuilletApp : public gui::Application {
 public:
  explicit QuilletApp(std::vector<std::string> args = {});
  ~QuilletApp() override;

  void InitMainWindow() override;
};

/// The program: registers the resources, installs the engine host, runs the application.
int RunQuillet(int argc, char** argv);

}  // namespace quillet
