/*
 * Starts the program by registering its resources, then running an application whose main window
 * is a LaunchDialog.
 */
#include "startel/ui/StartelApp.h"

#include <memory>

#include "platform/gui/dialogs/Look.h"
#include "startel/resources/StartelResources.h"
#include "startel/ui/LaunchDialog.h"

namespace startel {

StartelApp::StartelApp() : gui::Application("Startel") {}

// The unique_ptr hands ownership of the dialog to the application.
void StartelApp::InitMainWindow() { SetMainWindow(std::make_unique<LaunchDialog>()); }

int RunStartel(int, char**) {
  RegisterStartelResources();
  StartelApp app;
  gui::EnableDialogLook();
  return app.Run();
}

}  // namespace startel
