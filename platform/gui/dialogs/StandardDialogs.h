#pragma once

namespace gui {

// The framework's standard dialog templates: file open, file save-as and input, each in the
// plain and in the custom-control form (both look the same here).
constexpr int SD_FILEOPEN = 32512;
constexpr int SD_FILESAVE = 32513;
constexpr int SD_INPUTDIALOG = 32514;
constexpr int SD_BWCCFILEOPEN = 32515;
constexpr int SD_BWCCFILESAVE = 32516;
constexpr int SD_BWCCINPUTDIALOG = 32517;

// Controls of the file dialogs.
constexpr int ID_FNAME = 100;  ///< "Datei&name:" edit
constexpr int ID_FPATH = 101;  ///< the directory line
constexpr int ID_FLIST = 102;  ///< "&Dateien:" list
constexpr int ID_DLIST = 103;  ///< "&Verzeichnisse:" list

// Controls of the input dialog.
constexpr int ID_PROMPT = 100;
constexpr int ID_INPUT = 101;

/// Registers the six templates with their German texts (again after sys::ClearResources).
void RegisterStandardDialogs();

}  // namespace gui
