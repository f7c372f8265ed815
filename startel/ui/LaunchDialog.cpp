// LaunchDialog: construction, set-up, the notifications of its controls and its menu.
#include "startel/ui/LaunchDialog.h"

#include "common/ProfileFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/dialogs/DirListing.h"
#include "startel/core/FileTypes.h"
#include "startel/resources/StartelIds.h"
#include "startel/ui/ConfigDialog.h"
#include "startel/ui/InfoDialogs.h"
#include "startel/ui/InternalCommandDialog.h"
#include "startel/ui/Settings.h"

namespace startel {

namespace {

// The parameters are a free text and keep their room.
constexpr size_t kParameterBuffer = 200;

std::string StartPath() {
  // The stored directory is not cut: a cut path names another directory.
  std::string path = ReadSettingText(IDS_KEY_PATH, "");
  if (!path.empty() && path.back() == '\\') path.pop_back();
  if (CheckDirectory(path, false) != 0) path.clear();
  return path + TypeAt(ReadSetting(IDS_KEY_TYPE, 0)).initialPattern;
}

}  // namespace

LaunchDialog::LaunchDialog()
    : gui::Dialog(nullptr, IDD_LAUNCH),
      CommandLine(StartPath()),
      selection(*this, {IDC_FILE_NAME, IDC_DIRECTORY, IDC_FILE_LIST, IDC_DIR_LIST},
                gui::DDL_PROGRAMS) {
  selection.KeepExistingNames(true);
  OnNotify(IDC_FILE_NAME, &LaunchDialog::NameChanged);
  OnNotify(IDC_FILE_LIST, [this](int code) {
    if (selection.FileListNotify(code)) Ok();
  });
  OnNotify(IDC_DIR_LIST, [this](int code) { selection.DirListNotify(code); });
  for (int i = 0; i < kTypeCount; ++i)
    OnNotify(IDC_FIRST_TYPE + i, [this, i](int) { TypeNotify(i); });
  OnCommand(IDC_INFO, &LaunchDialog::Info);
  OnCommand(IDC_HELP, &LaunchDialog::Help);
  OnCommand(CM_SYSTEM_INFO, &LaunchDialog::SystemInfo);
  OnCommand(CM_DRIVE_INFO, &LaunchDialog::DriveInfo);
  OnCommand(CM_ENVIRONMENT, &LaunchDialog::Environment);
  OnCommand(CM_ABOUT, &LaunchDialog::About);
  OnCommand(CM_SETTINGS, &LaunchDialog::Settings);
  OnCommand(CM_EDITORS, &LaunchDialog::Editors);
  OnCommand(CM_INTERNAL_COMMAND, &LaunchDialog::InternalCommand);
}

void LaunchDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  SetIcon(IDI_STARTEL);
  selection.Setup(CommandLine);
  const int type = ValidTypeIndex(ReadSetting(IDS_KEY_TYPE, 0));
  CheckRadioButton(IDC_FIRST_TYPE, IDC_LAST_TYPE, IDC_FIRST_TYPE + type);
  int option = ReadSetting(IDS_KEY_OPTIONS, 0);
  if (option < 0 || option >= kOptionCount) option = 0;
  CheckRadioButton(IDC_FIRST_OPTION, IDC_LAST_OPTION, IDC_FIRST_OPTION + option);
  // The field takes what the start procedure hands over and stores, so nothing is cut unseen.
  LimitText(IDC_PARAMETERS, int(kParameterBuffer - 1));
  SetDlgItemText(IDC_PARAMETERS, ReadSettingText(IDS_KEY_PARAMETERS, "", kParameterBuffer));
  selection.SelectName();
}

bool LaunchDialog::OkProcessing() { return selection.Choose(CommandLine); }

void LaunchDialog::NameChanged(int code) {
  if (code == gui::EN_CHANGE) EnableDlgItem(gui::IDOK, !GetDlgItemText(IDC_FILE_NAME).empty());
}

void LaunchDialog::TypeNotify(int index) {
  // The type's pattern is listed as the Ok button would list it; nothing starts.
  SetDlgItemText(IDC_FILE_NAME, TypeAt(index).listPattern);
  OkProcessing();
}

int LaunchDialog::SelectedType() const {
  // ".EXE" to ".TXT"; the binary button or none at all give the binary type.
  const int type = FirstChecked(*this, IDC_FIRST_TYPE, IDC_FIRST_TYPE + kBinaryType - 1);
  return type < 0 ? kBinaryType : type;
}

int LaunchDialog::ShowCommand() const {
  return ShowCommandOfOption(FirstChecked(*this, IDC_FIRST_OPTION, IDC_LAST_OPTION));
}

void LaunchDialog::Cancel() {
  gui::WinHelp(this, common::HelpFileName(), gui::HELP_QUIT, 0);
  gui::Dialog::Cancel();
}

void LaunchDialog::Help() { gui::WinHelp(this, common::HelpFileName(), gui::HELP_INDEX, 0); }

void LaunchDialog::About() { gui::Dialog(this, IDD_ABOUT).Execute(); }

void LaunchDialog::SystemInfo() { SystemInfoDialog(this).Execute(); }

void LaunchDialog::DriveInfo() { DriveInfoDialog(this).Execute(); }

void LaunchDialog::Environment() { EnvironmentDialog(this).Execute(); }

void LaunchDialog::Settings() { ConfigDialog(this).Execute(); }

void LaunchDialog::Editors() { EditorsDialog(this).Execute(); }

void LaunchDialog::InternalCommand() { InternalCommandDialog(this).Execute(); }

}  // namespace startel
