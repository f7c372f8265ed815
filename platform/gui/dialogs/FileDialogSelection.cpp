#include "platform/gui/dialogs/FileDialogSelection.h"

#include "platform/dos/AnsiText.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/gui/Edit.h"
#include "platform/gui/dialogs/DlgDirList.h"

namespace gui {

namespace {

// The file-name part of a path: what follows the last '\', '/' or ':'.
size_t NameStart(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? 0 : cut + 1;
}

std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// A chosen name that no file has yet keeps a case typed with lower-case letters, as the DOS
// view creates it: "MixCase.dbf" stays so. A name typed in capitals only, and every existing
// part of the path, are handed out in lower case as the dialogs always did.
// `typedInLowerCase` tells whether the name as typed, before a default extension, had one.
std::string ChosenName(const std::string& full, bool typedInLowerCase) {
  const dos::HostPath host = dos::ResolvePath(full);
  if ((host.code == dos::kOk && host.exists) || !typedInLowerCase) return LowerCaseName(full);
  const size_t cut = NameStart(full);
  return LowerCaseName(full.substr(0, cut)) + full.substr(cut);
}

}  // namespace

FileDialogSelection::FileDialogSelection(Dialog& dialog, Ids ids, uint16_t fileAttr)
    : dialog(dialog), ids(ids), fileAttr(fileAttr) {}

void FileDialogSelection::Setup(const std::string& start) {
  const std::string listed = start.empty() ? std::string("*.*") : start;
  defaultExtension = ExtensionOf(listed.substr(NameStart(listed)));
  if (HasWildcards(defaultExtension)) defaultExtension.clear();
  if (!UpdateListBoxes(listed)) UpdateListBoxes("*.*");
}

bool FileDialogSelection::UpdateListBoxes(const std::string& path) {
  std::string spec = path;
  if (!DlgDirList(dialog, spec, ids.files, ids.path, fileAttr, ids.dirs)) return false;
  filePattern = spec;
  dialog.SetDlgItemText(ids.name, LowerCaseName(filePattern));
  SelectName();
  return true;
}

void FileDialogSelection::SelectName() {
  dialog.FocusDlgItem(ids.name);
  if (auto* edit = dynamic_cast<Edit*>(dialog.GetItem(ids.name))) edit->SelectAll();
}

bool FileDialogSelection::Choose(std::string& chosen) {
  const std::string typed = dialog.GetDlgItemText(ids.name);
  const auto expanded = typed.empty() ? std::nullopt : dos::FExpand(typed);
  if (!expanded) {
    MessageBeep(0);
    SelectName();
    return false;
  }
  std::string full = *expanded;
  const Window* focus = GetFocus();
  const Window* dirList = dialog.GetItem(ids.dirs);
  const bool inDirList = focus && dirList && dirList->Contains(focus);
  const bool endsWithSlash = typed.back() == '\\' || typed.back() == '/';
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
  const bool typedInLowerCase = dos::HasLowerCase(full.substr(NameStart(full)));
  if (ExtensionOf(full.substr(NameStart(full))).empty() &&
      !(keepExisting && dos::FileExists(full)))
    full += defaultExtension;
  chosen = ChosenName(full, typedInLowerCase);
  return true;
}

bool FileDialogSelection::FileListNotify(int code) {
  if (code == LBN_KILLFOCUS) {
    dialog.SetCurSel(ids.files, -1);
    return false;
  }
  if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return false;
  std::string name;
  if (DlgDirSelect(dialog, name, ids.files) || name.empty()) return false;
  dialog.SetDlgItemText(ids.name, LowerCaseName(name));
  return code == LBN_DBLCLK;
}

void FileDialogSelection::DirListNotify(int code) {
  if (code == LBN_KILLFOCUS) {
    dialog.SetCurSel(ids.dirs, -1);
    return;
  }
  if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
  std::string name;
  if (!DlgDirSelect(dialog, name, ids.dirs)) return;
  // "Sub\" keeps its case beside a "sub" as a file's name does.
  if (name.size() > 2 && name.back() == '\\') name = LowerCaseName(name.substr(0, name.size() - 1)) + "\\";
  else name = LowerCaseName(name);
  const std::string target = name + filePattern;
  dialog.SetDlgItemText(ids.name, target);
  if (code == LBN_DBLCLK && !UpdateListBoxes(target)) MessageBeep(0);
}

}  // namespace gui
