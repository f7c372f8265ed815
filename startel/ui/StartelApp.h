#pragma once

#include "platform/gui/Application.h"

namespace startel {

/// The application object "Startel", its main window the LaunchDialog.
class StartelApp : public gui::Application {
 public:
  StartelApp();
  void InitMainWindow() override;
};

/// The program: registers the resources and runs the application. The command line is
/// ignored.
int RunStartel(int argc, char** argv);

}  // namespace startel
