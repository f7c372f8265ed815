#pragma once

#include <string>

#include "platform/gui/dialogs/Dialog.h"

namespace startel {

/// The command line that runs internal command `position` (0-19) with the parameters:
/// "command.com /c DIR /w"; no blank after the name when there are no parameters.
std::string InternalCommandLine(int position, const std::string& parameters);

/// One of the twenty internal commands with its help text; Ok runs it in the suite's
/// command interpreter.
class InternalCommandDialog : public gui::Dialog {
 public:
  explicit InternalCommandDialog(gui::Window* parent);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void ShowHelp();
};

}  // namespace startel
