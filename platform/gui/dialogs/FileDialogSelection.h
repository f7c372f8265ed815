#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/DirListing.h"

namespace gui {

/// The file selection of the classic file dialogs and of the launcher's main window: a name
/// field, a static for the directory, a file list and a list of directories and drives inside
/// a dialog, and the rules they follow together. Typing a pattern lists it; typing a
/// directory, or double-clicking one or a drive, changes into it; a chosen name without
/// extension gets the extension of the starting pattern.
class FileDialogSelection {
 public:
  struct Ids {
    int name;   ///< edit with the name or pattern
    int path;   ///< static showing the listed directory
    int files;  ///< list of the files
    int dirs;   ///< list of the directories and drives
  };

  /// `fileAttr` is the DDL_ attribute of the file list (DDL_READWRITE = ordinary files).
  FileDialogSelection(Dialog& dialog, Ids ids, uint16_t fileAttr = DDL_READWRITE);

  /// Takes the default extension from the name part of `start` (none when it holds a
  /// wildcard) and lists `start`, or "*.*" in the current directory when that fails.
  void Setup(const std::string& start);
  /// Lists the path in both lists, makes its directory current, keeps its pattern and shows
  /// it in the name field. False, changing nothing, when the path cannot be listed.
  bool UpdateListBoxes(const std::string& path);
  /// The Ok processing: a pattern, a name ending in "\" or the focus in the directory list
  /// lists (a beep when that fails), a directory's name changes into it; both answer false.
  /// Otherwise `chosen` receives the full path (see LowerCaseName) and the answer is true.
  bool Choose(std::string& chosen);
  /// The name field gets the focus with its whole text selected.
  void SelectName();

  /// Notifications of the lists. A file double-clicked answers true: the caller closes as
  /// Ok does. A list losing the focus loses its selection.
  bool FileListNotify(int code);
  void DirListNotify(int code);

  /// An existing file without extension keeps its name instead of taking the default
  /// extension (the launcher's programs and documents have none on Linux).
  void KeepExistingNames(bool keep) { keepExisting = keep; }

  const std::string& FilePattern() const { return filePattern; }
  const std::string& DefaultExtension() const { return defaultExtension; }

 private:
  Dialog& dialog;
  Ids ids;
  uint16_t fileAttr;
  bool keepExisting = false;
  std::string filePattern;
  std::string defaultExtension;
};

}  // namespace gui
