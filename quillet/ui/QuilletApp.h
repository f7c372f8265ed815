#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/DocumentApp.h"

namespace quillet {

// The application object: name "Quillet", accelerator table 101, the BrowserFrame as main
// window.
class QuilletApp : public common::DocumentApp {
 public:
  explicit QuilletApp(std::vector<std::string> args = {});

 protected:
  std::unique_ptr<common::DocumentFrame> MakeFrame() override;
};

/// The program: registers the resources, installs the engine host, runs the application.
int RunQuillet(int argc, char** argv);

}  // namespace quillet
