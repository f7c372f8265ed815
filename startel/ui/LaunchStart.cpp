// LaunchDialog: the start procedure behind Ok, Enter and a double-clicked file.
#include "common/IoError.h"
#include "common/MessageBoxes.h"
#include "common/ProfileFiles.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/system/WinExec.h"
#include "startel/core/FileTypes.h"
#include "startel/resources/StartelIds.h"
#include "startel/ui/LaunchDialog.h"
#include "startel/ui/ProgramStart.h"
#include "startel/ui/Settings.h"

namespace startel {

namespace {

constexpr unsigned kFirstSuccess = 32;
constexpr unsigned kFileNotFound = 2;
constexpr unsigned kStopOk = gui::MB_ICONSTOP | gui::MB_OK;
constexpr size_t kParameterBuffer = 200;

void ReportStartError(gui::Window* owner, unsigned code) {
  gui::MessageBeep(0);
  common::ResourceMessageBox(owner, StartErrorTextId(code), IDS_START_ERROR_CAPTION, kStopOk);
}

// Drive and directory of a full path without the trailing backslash: "c:\tools", "c:".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool LaunchDialog::CanClose() {
  if (!OkProcessing()) return false;
  const std::string file = CommandLine;
  const int show = ShowCommand();

  if (SettingOn(IDS_KEY_PATH_LAST, 0)) {
    const std::string dir = DirectoryOf(file);
    if (CheckDirectory(dir, true) != 0) return false;
    WriteSettingText(IDS_KEY_PATH, dir);
  }
  if (SettingOn(IDS_KEY_TYPE_LAST, 0)) WriteSetting(IDS_KEY_TYPE, int16_t(TypeIndexOfFile(file)));

  std::string command;
  if (!FindAssociation(file, command)) {
    common::FormatMessageBox(this, IDS_NO_PROGRAM_FOR, IDS_START_ERROR_CAPTION, kStopOk, {file});
    return false;
  }
  // A terminal program gets the DOS window, as a DOS program got one.
  command = ProgramCommand(file, command);
  const std::string parameters = GetDlgItemText(IDC_PARAMETERS, kParameterBuffer);
  if (!parameters.empty()) command += " " + parameters;
  CommandLine = command;
  if (SettingOn(IDS_KEY_PARAMETERS_LAST, 0)) WriteSettingText(IDS_KEY_PARAMETERS, parameters);
  if (SettingOn(IDS_KEY_OPTIONS_LAST, 0))
    WriteSetting(IDS_KEY_OPTIONS, int16_t(OptionOfShowCommand(show)));

  // A quote inside the path would split it into other arguments: refused, never split.
  const unsigned result =
      file.find('"') != std::string::npos ? kFileNotFound : sys::WinExec(CommandLine, show);
  if (result < kFirstSuccess) {
    ReportStartError(this, result);
    return false;
  }
  if (!SettingOn(IDS_KEY_CLOSE_AFTER_START, 1)) return false;
  gui::WinHelp(this, common::HelpFileName(), gui::HELP_QUIT, 0);
  return true;
}

}  // namespace startel
