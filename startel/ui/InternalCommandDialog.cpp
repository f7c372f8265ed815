/*
 * Offers the interpreter's internal commands in a list and runs the selected one on Ok. The list
 * position is the common key: added to the first string number it gives the name, and added to the
 * first help number the help text. Both resource ranges must therefore stay consecutive and in the
 * same order.
 */
#include "startel/ui/InternalCommandDialog.h"

#include "platform/system/Resources.h"
#include "platform/system/WinExec.h"
#include "startel/resources/StartelIds.h"
#include "startel/ui/ProgramStart.h"

namespace startel {

namespace {

constexpr int kCommands = 101, kParameters = 102, kHelpText = 103;
// Valid positions are 0 to 19; InternalCommandLine does not check its argument, so callers keep to
// this range.
constexpr int kCommandCount = 20;
constexpr size_t kNameBuffer = 50;

}  // namespace

std::string InternalCommandLine(int position, const std::string& parameters) {
  // The command line is not cut: a cut would run another command.
  std::string line = kInDosWindow + sys::LoadString(IDS_FIRST_COMMAND + position, kNameBuffer);
  if (!parameters.empty()) line += " " + parameters;
  return line;
}

InternalCommandDialog::InternalCommandDialog(gui::Window* parent)
    : gui::Dialog(parent, IDD_INTERNAL_COMMAND) {
  OnNotify(kCommands, gui::LBN_SELCHANGE, &InternalCommandDialog::ShowHelp);
}

void InternalCommandDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  // Entries are appended in resource order; sorting them would break the link between position and
  // command.
  for (int i = 0; i < kCommandCount; ++i)
    InsertString(kCommands, -1, sys::LoadString(IDS_FIRST_COMMAND + i, kNameBuffer));
  SetCurSel(kCommands, 0);
  ShowHelp();
}

void InternalCommandDialog::ShowHelp() {
  const int position = GetCurSel(kCommands);
  if (position < 0) return;
  const std::vector<uint8_t>* text =
      sys::FindCustom(RT_COMMAND_HELP, IDR_FIRST_COMMAND_HELP + position);
  if (!text) return;
  std::string help(text->begin(), text->end());
  // The text ends at its first zero byte, or at the end of the resource when it holds none.
  help.resize(help.find('\0') == std::string::npos ? help.size() : help.find('\0'));
  SetDlgItemText(kHelpText, help);
}

bool InternalCommandDialog::CanClose() {
  // Without a selection the position is negative, and the dialog closes without running a command.
  const int position = GetCurSel(kCommands);
  // A failed start is not reported: the dialog closes either way.
  if (position >= 0)
    sys::WinExec(InternalCommandLine(position, GetDlgItemText(kParameters)), sys::SW_SHOWNORMAL);
  return true;
}

}  // namespace startel
