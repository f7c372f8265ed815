#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/DocumentApp.h"

namespace vexel {

// The application object: name "Vexel", accelerator table 101, the HexFrame as main window.
class VexelApp : public common::DocumentApp {
 public:
  explicit VexelApp(std::vector<std::string> args = {});

 protected:
  std::unique_ptr<common::DocumentFrame> MakeFrame() override;
};

/// The program: registers the resources and runs the application.
int RunVexel(int argc, char** argv);

}  // namespace vexel
