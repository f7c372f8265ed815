/*
 * Connects the directory listing to a dialog's controls. DlgDirList has ListDirectory read the
 * directory, then fills one or two list boxes and a static from the result; DlgDirSelect turns the
 * selected entry back into a name that can be put before a pattern. Control id 0 skips that
 * control in DlgDirList.
 */
#include "platform/gui/dialogs/DlgDirList.h"

#include <QWidget>

#include "platform/gui/Native.h"

namespace gui {

namespace {

// A long directory is shortened from the middle so that its drive and last folder show.
void ShowDirectory(Dialog& dialog, int staticId, const std::string& directory) {
  std::string shown = directory;
  // Without the item or its widget there is no width to measure, and the directory is set
  // unshortened.
  if (Window* item = dialog.GetItem(staticId)) {
    if (QWidget* w = native::Widget(*item)) {
      const QFontMetrics metrics = w->fontMetrics();
      shown = ShortenPath(directory, w->contentsRect().width(), [&](const std::string& text) {
        return metrics.horizontalAdvance(native::ToQt(text));
      });
      // The full path becomes the tooltip when the text was shortened; an empty one clears what an
      // earlier directory left.
      w->setToolTip(shown == directory ? QString() : native::ToQt(directory));
    }
  }
  dialog.SetDlgItemText(staticId, shown);
}

void Fill(Dialog& dialog, int listId, const DirListing& listing) {
  dialog.ResetContent(listId);
  // The listing comes sorted; appending keeps its order of files, directories, drives.
  for (const std::string& entry : listing.entries) dialog.InsertString(listId, -1, entry);
}

}  // namespace

bool DlgDirList(Dialog& dialog, std::string& pathSpec, int listId, int staticId, uint16_t attr,
                int foldersId) {
  DirListing listing, folders;
  // Returns before a control is touched, so the lists keep their old content on failure.
  if (!ListDirectory(pathSpec, attr, listing, foldersId != 0 ? &folders : nullptr)) return false;
  if (listId != 0) Fill(dialog, listId, listing);
  if (foldersId != 0) Fill(dialog, foldersId, folders);
  if (staticId != 0) ShowDirectory(dialog, staticId, listing.directory);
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
