#pragma once

#include <cstddef>
#include <string>

#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/FileDialogSelection.h"
#include "platform/gui/dialogs/StandardDialogs.h"

namespace gui {

/// The standard file dialog in the classic layout: the name field, the directory line, the
/// file list and the list of directories and drives, Ok and Abbruch. Open form SD_BWCCFILEOPEN
/// ("Datei öffnen"), save-as form SD_BWCCFILESAVE ("Datei speichern unter").
///
/// `path` starts as a pattern ("*.dbf") or a file name (then its directory is listed with the
/// pattern of its extension and the name is offered). Typing a pattern lists it; typing a
/// directory, or double-clicking one or a drive, changes into it; a double-clicked file is
/// chosen. On Ok `path` receives the chosen file's full path in lower case (a typed name
/// without extension gets the starting pattern's), unless the lower-case name would name
/// another file. The result has at most bufferSize - 1
/// characters: a longer one is refused with a beep rather than cut, which would name another
/// file. Whether the file exists is left to the caller.
class FileDialog : public Dialog {
 public:
  FileDialog(Window* parent, int resourceId, std::string& path, size_t bufferSize = 80);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  std::string& path;
  size_t bufferSize;
  FileDialogSelection selection;
};

/// The standard input dialog: a caption, a prompt line and one edit, Ok and Abbruch. The
/// edit starts with `buffer` and takes at most bufferSize - 1 characters; Ok copies its text
/// into `buffer`.
class InputDialog : public Dialog {
 public:
  InputDialog(Window* parent, const std::string& caption, const std::string& prompt,
              std::string& buffer, size_t bufferSize, int resourceId = SD_BWCCINPUTDIALOG);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  std::string prompt;
  std::string& buffer;
  size_t bufferSize;
};

}  // namespace gui
