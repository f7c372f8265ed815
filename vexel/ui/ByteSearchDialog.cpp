/*
 * Lets the user edit the program-wide search and writes it back only when every entry is valid.
 * SetupWindow fills the controls from the spec, click handlers keep the enabled state in step with
 * the choices, and CanClose checks and stores. A refused entry keeps the dialog open with the
 * previous search settings still in place.
 */
#include "vexel/ui/ByteSearchDialog.h"

#include <cstdint>
#include <string>
#include <vector>

#include "vexel/core/HexText.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/VexelMessages.h"

namespace vexel {

ByteSearchDialog::ByteSearchDialog(gui::Window* parent, ByteSearchSpec& spec, int offsetDigits)
    : gui::Dialog(parent, IDD_SEARCH), spec(spec), offsetDigits(offsetDigits) {
  OnNotify(IDC_SEARCH_FROM_START, gui::BN_CLICKED, &ByteSearchDialog::FromStartClicked);
  // Upper and lower case matter only for characters, so the case box is off while hex values are
  // searched.
  OnNotify(IDC_SEARCH_ASCII, gui::BN_CLICKED, [this] { EnableDlgItem(IDC_SEARCH_CASE, true); });
  OnNotify(IDC_SEARCH_HEX, gui::BN_CLICKED, [this] { EnableDlgItem(IDC_SEARCH_CASE, false); });
}

void ByteSearchDialog::EnableOffset(bool enable) {
  for (int id : {IDC_SEARCH_OFFSET_LABEL, IDC_SEARCH_OFFSET, IDC_SEARCH_OFFSET_HEX}) EnableDlgItem(id, enable);
}

void ByteSearchDialog::FromStartClicked() {
  EnableOffset(IsDlgButtonChecked(IDC_SEARCH_FROM_START) != gui::BST_CHECKED);
}

void ByteSearchDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  SetDlgItemText(IDC_SEARCH_OFFSET, HexOffsetText(spec.StartOffset, offsetDigits));
  EnableOffset(!spec.FromFileStart);
  CheckDlgButton(IDC_SEARCH_FROM_START, spec.FromFileStart ? gui::BST_CHECKED : gui::BST_UNCHECKED);
  CheckRadioButton(IDC_SEARCH_ASCII, IDC_SEARCH_HEX, spec.HexMode ? IDC_SEARCH_HEX : IDC_SEARCH_ASCII);
  EnableDlgItem(IDC_SEARCH_CASE, !spec.HexMode);
  // Without a valid search there is no pattern to offer again.
  if (!spec.Valid) spec.PatternText.clear();
  SetDlgItemText(IDC_SEARCH_VALUES, spec.PatternText);
  CheckDlgButton(IDC_SEARCH_CASE, spec.CaseSensitive ? gui::BST_CHECKED : gui::BST_UNCHECKED);
}

bool ByteSearchDialog::CanClose() {
  const bool fromStart = IsDlgButtonChecked(IDC_SEARCH_FROM_START) == gui::BST_CHECKED;
  int64_t offset = 0;
  // An offset that is switched off is not parsed, so whatever stands in the field cannot block OK;
  // the offset then stays 0.
  if (!fromStart && !ParseHexOffset(GetDlgItemText(IDC_SEARCH_OFFSET, kTextLimit + 1), offset)) {
    ShowResourceMessage(this, IDS_BAD_OFFSET, IDS_ERROR, gui::MB_ICONEXCLAMATION | gui::MB_OK);
    return false;
  }
  const std::string typed = GetDlgItemText(IDC_SEARCH_VALUES, kTextLimit + 1);
  const bool hex = IsDlgButtonChecked(IDC_SEARCH_HEX) == gui::BST_CHECKED;
  // At most 1024 characters are asked for, so the length fits into 16 bits. For hex values
  // ParseByteList replaces it with the number of bytes.
  auto length = static_cast<int16_t>(typed.size());
  if (hex) {
    // Parsing turns the text into upper case; the copy keeps what the user typed for the spec.
    std::string scratch = typed;
    std::vector<uint8_t> bytes;
    if (!ParseByteList(bytes, scratch, length)) {
      ShowResourceMessage(this, IDS_BAD_VALUE, IDS_ERROR, gui::MB_ICONEXCLAMATION | gui::MB_OK);
      return false;
    }
  }
  spec.PatternLength = length;
  spec.StartOffset = offset;
  spec.FromFileStart = fromStart;
  spec.HexMode = hex;
  spec.CaseSensitive = IsDlgButtonChecked(IDC_SEARCH_CASE) == gui::BST_CHECKED;
  spec.PatternText = typed;
  spec.Valid = true;
  return true;
}

}  // namespace vexel
