#pragma once

#include <string>
#include <vector>

#include "platform/gui/Application.h"

namespace vexel {

// The application object: name "Vexel", accelerator table 101, the HexFrame as main window.
class VexelApp : public gui::Application {
 public:
  explicit VexelApp(std::vector<std::string> args = {});
  ~VexelApp() override;

  void InitMainWindow() override;
};

/// The program: registers the resources and runs the application.
int RunVexel(int argc, char** argv);

}  // namespace vexel
