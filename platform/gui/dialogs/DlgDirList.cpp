#include "platform/gui/dialogs/DlgDirList.h"

namespace gui {

bool DlgDirList(Dialog& dialog, std::string& pathSpec, int listId, int staticId, uint16_t attr) {
  DirListing listing;
  if (!ListDirectory(pathSpec, attr, listing)) return false;
  if (listId != 0) {
    dialog.ResetContent(listId);
    // The listing comes sorted; appending keeps its order of files, directories, drives.
    for (size_t i = 0; i < listing.entries.size(); ++i)
      dialog.InsertString(listId, -1, listing.entries[i]);
  }
  if (staticId != 0) dialog.SetDlgItemText(staticId, listing.directory);
  return true;
}

bool DlgDirSelect(Dialog& dialog, std::string& path, int listId) {
  const int selection = dialog.GetCurSel(listId);
  if (selection < 0) {
    path.clear();
    return false;
  }
  return ParseDirEntry(dialog.GetString(listId, selection), path);
}

}  // namespace gui
