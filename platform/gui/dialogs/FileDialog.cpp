/*
 * Runs the file dialog and the input dialog on top of Dialog, both writing to a string that the
 * caller owns and must keep alive as long as the dialog. FileDialog leaves the rules for names,
 * patterns and lists to its FileDialogSelection: SetupWindow gives it the starting pattern, the
 * list notifications go to it, and CanClose asks it for the chosen path. InputDialog copies its
 * buffer into the edit and back.
 */
#include "platform/gui/dialogs/FileDialog.h"

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/gui/Edit.h"
#include "platform/gui/dialogs/DlgDirList.h"
#include "platform/system/CodePage.h"

namespace gui {

namespace {

// The file-name part of a path: what follows the last '\', '/' or ':'.
size_t NameStart(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? 0 : cut + 1;
}

// Called while the Dialog base is being constructed, so the templates are registered before the
// base receives the id.
int ResourceOr(int resourceId) {
  // The templates are ours; make sure they are there however the program started.
  if (!sys::FindDialog(resourceId)) RegisterStandardDialogs();
  return resourceId;
}

}  // namespace

FileDialog::FileDialog(Window* parent, int resourceId, std::string& path, size_t bufferSize)
    : Dialog(parent, ResourceOr(resourceId)),
      path(path),
      bufferSize(bufferSize),
      selection(*this, {ID_FNAME, ID_FPATH, ID_FLIST, ID_DLIST}) {
  OnNotify(ID_FLIST, [this](int code) {
    if (selection.FileListNotify(code)) Ok();
  });
  OnNotify(ID_DLIST, [this](int code) { selection.DirListNotify(code); });
}

void FileDialog::SetupWindow() {
  Dialog::SetupWindow();
  if (bufferSize > 1) LimitText(ID_FNAME, static_cast<int>(bufferSize - 1));
  std::string start = path.empty() ? std::string("*.*") : path;
  const size_t nameStart = NameStart(start);
  const std::string name = start.substr(nameStart);
  std::string offeredName;
  if (!name.empty() && !HasWildcards(name)) {
    // A file name: list its directory with the pattern of its extension, offer the name.
    offeredName = name;
    const size_t dot = name.rfind('.');
    // "c:\data\kunden.dbf" lists "c:\data\*.dbf", and a name without a dot lists "*.*".
    start = start.substr(0, nameStart) + "*" + (dot == std::string::npos ? ".*" : name.substr(dot));
  }
  selection.Setup(start);
  // Setup has just written the pattern into the name field, so the offered name has to follow it,
  // and the text is selected last.
  if (!offeredName.empty()) SetDlgItemText(ID_FNAME, LowerCaseName(offeredName));
  selection.SelectName();
}

bool FileDialog::CanClose() {
  std::string result;
  // False also when Choose merely listed a pattern or changed directory; the dialog then stays
  // open.
  if (!selection.Choose(result)) return false;
  // A bufferSize of 80 admits 79 characters, and 0 sets no limit. The edit's limit is not enough,
  // since the full path is longer than a typed bare name.
  if (bufferSize > 0 && result.size() > bufferSize - 1) {
    MessageBeep(0);
    selection.SelectName();
    return false;
  }
  path = result;
  return true;
}

InputDialog::InputDialog(Window* parent, const std::string& caption, const std::string& prompt,
                         std::string& buffer, size_t bufferSize, int resourceId)
    : Dialog(parent, ResourceOr(resourceId)), prompt(prompt), buffer(buffer), bufferSize(bufferSize) {
  SetCaption(caption);
}

void InputDialog::SetupWindow() {
  Dialog::SetupWindow();
  SetDlgItemText(ID_PROMPT, prompt);
  // The guard keeps a bufferSize of 0 from wrapping around to a huge limit.
  const size_t limit = bufferSize > 0 ? bufferSize - 1 : 0;
  LimitText(ID_INPUT, static_cast<int>(limit));
  SetDlgItemText(ID_INPUT, limit > 0 && buffer.size() > limit ? buffer.substr(0, limit) : buffer);
  FocusDlgItem(ID_INPUT);
}

bool InputDialog::CanClose() {
  buffer = GetDlgItemText(ID_INPUT, bufferSize);
  return true;
}

}  // namespace gui
