#pragma once

#include <string>

#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/FileDialogSelection.h"

namespace startel {

/// Startel's main window: the file selection with its type filter, the parameters and the
/// start options; Ok starts the chosen file, Info shows what it is, the menu opens the
/// information and settings dialogs.
class LaunchDialog : public gui::Dialog {
 public:
  LaunchDialog();

  /// The start directory and pattern at construction; after a choice the chosen file's full
  /// path; after a start the command line that was started.
  const std::string& GetCommandLine() const { return CommandLine; }

  /// The Ok processing: true with the chosen file's full path in CommandLine; false when a
  /// pattern or a directory was listed.
  bool OkProcessing();

  void Cancel() override;

 protected:
  void SetupWindow() override;
  /// The start procedure.
  bool CanClose() override;

 private:
  void NameChanged(int code);
  void TypeNotify(int index);
  void Info();
  void ExeInfo();
  void ComInfo();
  void Help();
  void About();
  void SystemInfo();
  void DriveInfo();
  void Environment();
  void Settings();
  void Editors();
  void InternalCommand();
  int SelectedType() const;
  int ShowCommand() const;

  std::string CommandLine;
  gui::FileDialogSelection selection;
};

}  // namespace startel
