#include "platform/gui/dialogs/FileDialog.h"

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/gui/Edit.h"
#include "platform/gui/dialogs/DlgDirList.h"
#include "platform/system/CodePage.h"

namespace gui {

namespace {

constexpr uint16_t kDirectoriesAndDrives = DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE;

// The file-name part of a path: what follows the last '\', '/' or ':'.
size_t NameStart(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? 0 : cut + 1;
}

std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

int ResourceOr(int resourceId) {
  // The templates are ours; make sure they are there however the program started.
  if (!sys::FindDialog(resourceId)) RegisterStandardDialogs();
  return resourceId;
}

}  // namespace

FileDialog::FileDialog(Window* parent, int resourceId, std::string& path, size_t bufferSize)
    : Dialog(parent, ResourceOr(resourceId)), path(path), bufferSize(bufferSize) {
  OnNotify(ID_FLIST, &FileDialog::FileListNotify);
  OnNotify(ID_DLIST, &FileDialog::DirListNotify);
}

void FileDialog::SetupWindow() {
  Dialog::SetupWindow();
  if (bufferSize > 1) LimitText(ID_FNAME, static_cast<int>(bufferSize - 1));
  std::string start = path.empty() ? std::string("*.*") : path;
  const size_t nameStart = NameStart(start);
  const std::string name = start.substr(nameStart);
  std::string offeredName;
  defaultExtension = ExtensionOf(name);
  if (HasWildcards(defaultExtension)) defaultExtension.clear();
  if (!name.empty() && !HasWildcards(name)) {
    // A file name: list its directory with the pattern of its extension, offer the name.
    offeredName = name;
    start = start.substr(0, nameStart) + "*" + (defaultExtension.empty() ? ".*" : defaultExtension);
  }
  if (!UpdateListBoxes(start)) UpdateListBoxes("*.*");
  if (!offeredName.empty()) SetDlgItemText(ID_FNAME, sys::AnsiLower(offeredName));
  SelectName();
}

bool FileDialog::UpdateListBoxes(const std::string& listPath) {
  std::string spec = listPath;
  if (!DlgDirList(*this, spec, ID_FLIST, ID_FPATH, DDL_READWRITE)) return false;
  std::string all = "*.*";
  DlgDirList(*this, all, ID_DLIST, 0, kDirectoriesAndDrives);
  filePattern = spec;
  SetDlgItemText(ID_FNAME, sys::AnsiLower(filePattern));
  SelectName();
  return true;
}

void FileDialog::SelectName() {
  FocusDlgItem(ID_FNAME);
  if (auto* edit = dynamic_cast<Edit*>(GetItem(ID_FNAME))) edit->SelectAll();
}

bool FileDialog::CanClose() {
  const std::string typed = GetDlgItemText(ID_FNAME);
  const auto expanded = typed.empty() ? std::nullopt : dos::FExpand(typed);
  if (!expanded) {
    MessageBeep(0);
    SelectName();
    return false;
  }
  std::string full = *expanded;
  const Window* focus = GetFocus();
  const bool inDirList = focus && GetItem(ID_DLIST) && GetItem(ID_DLIST)->Contains(focus);
  const bool endsWithSlash = !typed.empty() && (typed.back() == '\\' || typed.back() == '/');
  if (endsWithSlash || HasWildcards(full) || inDirList) {
    if (endsWithSlash) full += (full.back() == '\\' ? "" : "\\") + filePattern;
    if (!UpdateListBoxes(full)) {
      MessageBeep(0);
      SelectName();
    }
    return false;
  }
  // A directory's name changes into it.
  if (UpdateListBoxes(full + "\\" + filePattern)) return false;
  if (ExtensionOf(full.substr(NameStart(full))).empty()) full += defaultExtension;
  const std::string result = sys::AnsiLower(full);
  if (bufferSize > 0 && result.size() > bufferSize - 1) {
    MessageBeep(0);
    SelectName();
    return false;
  }
  path = result;
  return true;
}

void FileDialog::FileListNotify(int code) {
  if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
  std::string name;
  if (DlgDirSelect(*this, name, ID_FLIST) || name.empty()) return;
  SetDlgItemText(ID_FNAME, sys::AnsiLower(name));
  if (code == LBN_DBLCLK) Ok();
}

void FileDialog::DirListNotify(int code) {
  if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
  std::string name;
  if (!DlgDirSelect(*this, name, ID_DLIST)) return;
  const std::string target = name + filePattern;
  SetDlgItemText(ID_FNAME, sys::AnsiLower(target));
  if (code == LBN_DBLCLK && !UpdateListBoxes(target)) MessageBeep(0);
}

InputDialog::InputDialog(Window* parent, const std::string& caption, const std::string& prompt,
                         std::string& buffer, size_t bufferSize, int resourceId)
    : Dialog(parent, ResourceOr(resourceId)), prompt(prompt), buffer(buffer), bufferSize(bufferSize) {
  SetCaption(caption);
}

void InputDialog::SetupWindow() {
  Dialog::SetupWindow();
  SetDlgItemText(ID_PROMPT, prompt);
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
