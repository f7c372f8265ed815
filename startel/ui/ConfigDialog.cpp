/*
 * Moves settings between the profile and two dialogs: SetupWindow fills the controls from the
 * stored keys, and CanClose writes them back when the dialog is confirmed. The configuration
 * dialog derives from the editors dialog but shares just its Help command, because its controls
 * carry other meanings. For path, parameters, type and option it stores a value plus a switch for
 * keeping the last one; while a switch is on, the stored value is left alone.
 */
#include "startel/ui/ConfigDialog.h"

#include "common/ProfileFiles.h"
#include "platform/gui/Application.h"
#include "startel/core/FileTypes.h"
#include "startel/resources/StartelIds.h"
#include "startel/ui/Settings.h"

namespace startel {

namespace {

// The order is tied to the controls: entry i belongs to field 101 + i, so the database program is
// in field 103.
constexpr EditorKind kEditorFields[] = {EditorKind::Text, EditorKind::Picture,
                                        EditorKind::Database, EditorKind::Hex};

// Controls of the configuration dialog.
constexpr int kCloseAfterStart = 101, kPathLabel = 102, kPath = 103, kPathLast = 104,
              kParametersLabel = 105, kParameters = 106, kParametersLast = 107,
              kFirstType = 108, kLastType = 115, kTypeLast = 116, kFirstOption = 117,
              kLastOption = 121, kOptionLast = 122;
// One more than the parameters field accepts: the limit set in SetupWindow is 199 characters.
constexpr size_t kTextBuffer = 200;

}  // namespace

EditorsDialog::EditorsDialog(gui::Window* parent, int resourceId)
    : gui::Dialog(parent, resourceId) {
  OnCommand(IDC_HELP, &EditorsDialog::Help);
}

void EditorsDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  for (int i = 0; i < 4; ++i) SetDlgItemText(101 + i, EditorProgram(kEditorFields[i]));
}

bool EditorsDialog::CanClose() {
  for (int i = 0; i < 4; ++i) {
    std::string program = GetDlgItemText(101 + i);
    // Clearing a field is the way back to the default, which is then stored as an ordinary value.
    if (program.empty()) program = DefaultEditor(kEditorFields[i]);
    WriteSettingText(EditorKey(kEditorFields[i]), program);
  }
  return true;
}

void EditorsDialog::Help() {
  // Help is opened for the main window, since the launch window's Cancel sends HELP_QUIT with
  // itself as the owner; this dialog stands in when there is no application.
  gui::WinHelp(gui::GetApplication() ? gui::GetApplication()->GetMainWindow() : this,
               common::HelpFileName(), gui::HELP_INDEX, 0);
}

ConfigDialog::ConfigDialog(gui::Window* parent) : EditorsDialog(parent, IDD_CONFIG) {
  OnNotify(kPathLast, [this](int) { UpdateEnabling(); });
  OnNotify(kParametersLast, [this](int) { UpdateEnabling(); });
}

void ConfigDialog::SetupWindow() {
  // Skips EditorsDialog::SetupWindow on purpose: that one would write editor programs into 101 to
  // 104, which are a check box, a label, the path and a switch here. CanClose leaves out its base
  // version for the same reason.
  gui::Dialog::SetupWindow();
  CheckDlgButton(kCloseAfterStart, SettingOn(IDS_KEY_CLOSE_AFTER_START, 1));
  SetDlgItemText(kPath, ReadSettingText(IDS_KEY_PATH, ""));
  CheckDlgButton(kPathLast, SettingOn(IDS_KEY_PATH_LAST, 0));
  LimitText(kParameters, int(kTextBuffer - 1));
  SetDlgItemText(kParameters, ReadSettingText(IDS_KEY_PARAMETERS, "", kTextBuffer));
  CheckDlgButton(kParametersLast, SettingOn(IDS_KEY_PARAMETERS_LAST, 0));
  // The eight types and the "last" button form one radio group, so one button ends up checked. A
  // stored type 3 checks 108 + 3 = 111, while the switch checks 116 whatever type is stored.
  CheckRadioButton(kFirstType, kTypeLast,
                   SettingOn(IDS_KEY_TYPE_LAST, 0)
                       ? kTypeLast
                       : kFirstType + ValidTypeIndex(ReadSetting(IDS_KEY_TYPE, 0)));
  int option = ReadSetting(IDS_KEY_OPTIONS, 0);
  // The profile can be edited by hand, so an option outside the range falls back to the first
  // button instead of addressing a foreign control.
  if (option < 0 || option >= kOptionCount) option = 0;
  CheckRadioButton(kFirstOption, kOptionLast,
                   SettingOn(IDS_KEY_OPTIONS_LAST, 0) ? kOptionLast : kFirstOption + option);
  UpdateEnabling();
}

// Runs once from SetupWindow and again on notifications from the two switches, so the fields
// follow the loaded state as well as later clicks.
void ConfigDialog::UpdateEnabling() {
  const bool pathFree = !IsDlgButtonChecked(kPathLast);
  EnableDlgItem(kPathLabel, pathFree);
  EnableDlgItem(kPath, pathFree);
  const bool parametersFree = !IsDlgButtonChecked(kParametersLast);
  EnableDlgItem(kParametersLabel, parametersFree);
  EnableDlgItem(kParameters, parametersFree);
}

bool ConfigDialog::CanClose() {
  // The path is checked before anything is written: a refused path leaves every key as it was.
  // It is not cut: a cut path names another directory.
  std::string path = GetDlgItemText(kPath);
  if (!IsDlgButtonChecked(kPathLast) && !path.empty()) {
    // A closing backslash is dropped before the check and also in what is stored: "C:\DATEN\"
    // becomes "C:\DATEN".
    if (path.back() == '\\') path.pop_back();
    if (CheckDirectory(path, true) != 0) {
      FocusDlgItem(kPathLast);
      return false;
    }
  }
  WriteSetting(IDS_KEY_CLOSE_AFTER_START, IsDlgButtonChecked(kCloseAfterStart) ? 1 : 0);
  WriteSetting(IDS_KEY_PATH_LAST, IsDlgButtonChecked(kPathLast) ? 1 : 0);
  if (!IsDlgButtonChecked(kPathLast)) WriteSettingText(IDS_KEY_PATH, path);
  WriteSetting(IDS_KEY_PARAMETERS_LAST, IsDlgButtonChecked(kParametersLast) ? 1 : 0);
  if (!IsDlgButtonChecked(kParametersLast))
    WriteSettingText(IDS_KEY_PARAMETERS, GetDlgItemText(kParameters, kTextBuffer));
  // The result is an offset from the first button, so button 112 gives 4. It is negative when the
  // "last" button holds the check, and then the stored type stays as it is.
  const int type = FirstChecked(*this, kFirstType, kLastType);
  if (type >= 0) {
    WriteSetting(IDS_KEY_TYPE, int16_t(type));
    WriteSetting(IDS_KEY_TYPE_LAST, 0);
  } else {
    WriteSetting(IDS_KEY_TYPE_LAST, 1);
  }
  const int option = FirstChecked(*this, kFirstOption, kLastOption);
  if (option >= 0) {
    WriteSetting(IDS_KEY_OPTIONS, int16_t(option));
    WriteSetting(IDS_KEY_OPTIONS_LAST, 0);
  } else {
    WriteSetting(IDS_KEY_OPTIONS_LAST, 1);
  }
  return true;
}

}  // namespace startel
