#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/DirListing.h"

namespace gui {

/// Fills list box `listId` of the dialog with the listing of `pathSpec` (see ListDirectory:
/// files matching the pattern with the DDL_ attributes, 0 = ordinary files that are not
/// hidden; DDL_DIRECTORY adds "[name]" and "[..]", DDL_DRIVES adds "[-c-]", DDL_EXCLUSIVE
/// leaves out the files), writes the listed directory into static `staticId` (0 = none) and
/// makes that drive and directory current; `pathSpec` keeps the pattern. A path that cannot
/// be listed answers false and changes nothing. `foldersId` (0 = none) is a second list that
/// gets the directories and drives of the same directory, as the second list of a file
/// selection shows them, from the same look at the directory.
bool DlgDirList(Dialog& dialog, std::string& pathSpec, int listId, int staticId, uint16_t attr,
                int foldersId = 0);

/// The selected entry of a list box that DlgDirList filled: a directory as "name\", a drive as
/// "c:", a file by its name. True for a directory or drive; false for a file or no selection
/// (then `path` is empty).
bool DlgDirSelect(Dialog& dialog, std::string& path, int listId);

}  // namespace gui
