/*
 * Moves the transfer's texts and mode into the controls and back again. Nothing is checked here:
 * HexWindow::CmChange parses the result and, after a bad entry, opens a new dialog on the same
 * transfer.
 */
#include "vexel/ui/ChangeDialog.h"

#include "vexel/resources/VexelIds.h"

namespace vexel {

ChangeDialog::ChangeDialog(gui::Window* parent, ChangeTransfer& transfer)
    : gui::Dialog(parent, IDD_CHANGE), transfer(transfer) {}

void ChangeDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  LimitText(IDC_CHANGE_OFFSET, kOffsetLimit);
  LimitText(IDC_CHANGE_VALUES, kValuesLimit);
  SetDlgItemText(IDC_CHANGE_OFFSET, transfer.OffsetText);
  SetDlgItemText(IDC_CHANGE_VALUES, transfer.ValuesText);
  CheckRadioButton(IDC_CHANGE_ASCII, IDC_CHANGE_HEX, transfer.Ascii ? IDC_CHANGE_ASCII : IDC_CHANGE_HEX);
}

bool ChangeDialog::CanClose() {
  transfer.OffsetText = GetDlgItemText(IDC_CHANGE_OFFSET, kOffsetLimit + 1);
  transfer.ValuesText = GetDlgItemText(IDC_CHANGE_VALUES, kValuesLimit + 1);
  // One button decides for both, as hex is simply the case where ASCII is not checked.
  transfer.Ascii = IsDlgButtonChecked(IDC_CHANGE_ASCII) == gui::BST_CHECKED;
  return true;
}

}  // namespace vexel
