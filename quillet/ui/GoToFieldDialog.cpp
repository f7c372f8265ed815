/*
 * Fills a list with the table's field names and shows the type of the selected one. ShowType runs
 * once at set-up and again on each selection change; CanClose alone writes the caller's index.
 */
#include "quillet/ui/GoToFieldDialog.h"

#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/SearchDialog.h"

namespace quillet {

// Both references are kept, so the field list and the index must outlive the dialog.
GoToFieldDialog::GoToFieldDialog(gui::Window* parent, const FieldList& fields,
                                 int16_t& fieldIndex)
    : gui::Dialog(parent, IDD_GOTOFIELD), Fields(fields), FieldIndex(fieldIndex) {
  OnNotify(IDC_GOTO_FIELD, &GoToFieldDialog::FieldNotify);
}

void GoToFieldDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  for (const FieldDescriptor& field : Fields) AddString(IDC_GOTO_FIELD, field.Name);
  // Always the first field, wherever the cursor stands.
  SetCurSel(IDC_GOTO_FIELD, 0);
  ShowType();
}

void GoToFieldDialog::FieldNotify(int code) {
  if (code == gui::CBN_SELCHANGE) ShowType();
}

void GoToFieldDialog::ShowType() {
  const int selection = GetCurSel(IDC_GOTO_FIELD);
  const FieldDescriptor* field = selection < 0 ? nullptr : Fields.Find(selection);
  SetDlgItemText(IDC_GOTO_TYPE, field ? FieldTypeName(field->FieldType) : std::string());
}

bool GoToFieldDialog::CanClose() {
  const int selection = GetCurSel(IDC_GOTO_FIELD);
  if (selection < 0) return false;
  // Names were added in field order, so the list position serves as the field index.
  FieldIndex = static_cast<int16_t>(selection);
  return true;
}

}  // namespace quillet
