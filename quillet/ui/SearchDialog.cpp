/*
 * Lets the user edit a SearchSpec in a dialog and names field types for display. SetupWindow fills
 * the controls from the spec, AdjustToType restricts the comparisons whenever the selected field
 * changes, and CanClose checks the value and writes everything back. The list position of a field
 * doubles as its index in Fields, and a comparison's value is its radio button's distance from the
 * first one, so both orders must be kept.
 */
#include "quillet/ui/SearchDialog.h"

#include "platform/gui/Application.h"
#include "platform/system/Resources.h"
#include "quillet/resources/QuilletIds.h"
#include "common/MessageBoxes.h"
#include "quillet/ui/RecordMatch.h"

namespace quillet {

namespace {

// Thirteen characters and the terminator.
constexpr size_t kTypeNameBuffer = 14;
constexpr size_t kMaxValue = 255;
constexpr int kLastComparison = IDC_SEARCH_CONTAINS;
// The buttons between the first and the last get their ids from the enumeration, so ids and values
// have to run in step: ">=" has the value 1 and the id one above ">".
constexpr int IDC_SEARCH_GREATER_EQUAL = IDC_SEARCH_GREATER + CompareGreaterEqual;
constexpr int IDC_SEARCH_EQUAL = IDC_SEARCH_GREATER + CompareEqual;
constexpr int IDC_SEARCH_LESS_EQUAL = IDC_SEARCH_GREATER + CompareLessEqual;
constexpr int IDC_SEARCH_LESS = IDC_SEARCH_GREATER + CompareLess;
constexpr int IDC_SEARCH_NOT_EQUAL = IDC_SEARCH_GREATER + CompareNotEqual;

// Expects a capital; CanClose folds the value first. F and N are accepted as well, and the matcher
// takes both for not true.
bool IsLogicalLetter(char c) {
  return c == 'F' || c == 'J' || c == 'N' || c == 'T' || c == 'Y';
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string FieldTypeName(char fieldType) {
  // Any type without a case below keeps this general name.
  int id = IDS_TYPE_OTHER;
  switch (fieldType) {
    case 'C':
      id = IDS_TYPE_CHARACTER;
      break;
    case 'D':
      id = IDS_TYPE_DATE;
      break;
    case 'L':
      id = IDS_TYPE_LOGICAL;
      break;
    case 'M':
      id = IDS_TYPE_MEMO;
      break;
    case 'N':
      id = IDS_TYPE_NUMERIC;
      break;
    default:
      break;
  }
  return sys::LoadString(id, kTypeNameBuffer);
}

// Fields and spec are held by reference and must outlive the dialog.
SearchDialog::SearchDialog(gui::Window* parent, const FieldList& fields, SearchSpec& spec)
    : gui::Dialog(parent, IDD_SEARCH), Fields(fields), Spec(spec) {
  OnNotify(IDC_SEARCH_FIELD, &SearchDialog::FieldNotify);
}

void SearchDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  for (const FieldDescriptor& field : Fields) AddString(IDC_SEARCH_FIELD, field.Name);
  // Without an earlier search the index is -1, and the first field is offered.
  SetCurSel(IDC_SEARCH_FIELD, Spec.FieldIndex < 0 ? 0 : Spec.FieldIndex);
  // A comparison out of range checks no button here.
  if (Spec.Comparison >= CompareGreater && Spec.Comparison <= CompareContains)
    CheckDlgButton(IDC_SEARCH_GREATER + Spec.Comparison, gui::BST_CHECKED);
  LimitText(IDC_SEARCH_VALUE, static_cast<int>(kMaxValue));
  SetDlgItemText(IDC_SEARCH_VALUE, Spec.Value);
  CheckDlgButton(Spec.WholeFile ? IDC_SEARCH_WHOLE_FILE : IDC_SEARCH_FROM_CURSOR,
                 gui::BST_CHECKED);
  CheckDlgButton(Spec.Ascending ? IDC_SEARCH_ASCENDING : IDC_SEARCH_DESCENDING, gui::BST_CHECKED);
  CheckDlgButton(IDC_SEARCH_CASE, Spec.CaseSensitive ? gui::BST_CHECKED : gui::BST_UNCHECKED);
  // Has to come last: it reads the selected field and the checked button, both set above, and may
  // move the check to a comparison the type allows.
  AdjustToType();
}

void SearchDialog::FieldNotify(int code) {
  if (code == gui::CBN_SELCHANGE) AdjustToType();
}

void SearchDialog::AdjustToType() {
  const int selection = GetCurSel(IDC_SEARCH_FIELD);
  const FieldDescriptor* field = selection < 0 ? nullptr : Fields.Find(selection);
  if (!field) {
    EnableDlgItem(IDC_SEARCH_CASE, false);
    return;
  }
  const char type = field->FieldType;
  SetDlgItemText(IDC_SEARCH_TYPE, FieldTypeName(type));
  const bool logical = type == 'L';
  // A logical field knows only "=" and "<>". A ">" left over from another field becomes "=", while
  // "<>" is kept.
  if (logical && !IsDlgButtonChecked(IDC_SEARCH_NOT_EQUAL))
    CheckRadioButton(IDC_SEARCH_GREATER, kLastComparison, IDC_SEARCH_EQUAL);
  for (int id : {IDC_SEARCH_GREATER, IDC_SEARCH_GREATER_EQUAL, IDC_SEARCH_LESS_EQUAL,
                 IDC_SEARCH_LESS})
    EnableDlgItem(id, !logical);
  const bool character = type == 'C';
  // "$" is for character fields alone; a date or number field falls back to ">". A logical field
  // has been moved to "=" by the step above.
  if (!character && IsDlgButtonChecked(IDC_SEARCH_CONTAINS))
    CheckRadioButton(IDC_SEARCH_GREATER, kLastComparison, IDC_SEARCH_GREATER);
  EnableDlgItem(IDC_SEARCH_CONTAINS, character);
  EnableDlgItem(IDC_SEARCH_CASE, character);
}

// All checks come before the first write to Spec, so a refused value leaves the previous search as
// it was.
bool SearchDialog::CanClose() {
  const int selection = GetCurSel(IDC_SEARCH_FIELD);
  const FieldDescriptor* field = selection < 0 ? nullptr : Fields.Find(selection);
  if (!field) {
    gui::MessageBeep(0);
    FocusDlgItem(IDC_SEARCH_FIELD);
    return false;
  }
  std::string value = GetDlgItemText(IDC_SEARCH_VALUE, kMaxValue + 1);
  bool valid = true;
  // The number itself is dropped, for the spec keeps the text as typed. Character, date and memo
  // values pass unchecked, even when empty.
  if (field->FieldType == 'N') {
    int32_t number = 0;
    valid = ParseNumberText(value, number);
  } else if (field->FieldType == 'L') {
    // The folded letter is what gets stored: "j" is kept as "J".
    value = UpperAscii(value);
    valid = value.size() == 1 && IsLogicalLetter(value[0]);
  }
  if (!valid) {
    gui::MessageBeep(0);
    common::ResourceMessageBox(this, IDS_INVALID_VALUE, IDS_ERROR);
    FocusDlgItem(IDC_SEARCH_VALUE);
    return false;
  }
  Spec.FieldIndex = static_cast<int16_t>(selection);
  Spec.Value = value;
  // Reverses the sum in SetupWindow: the fourth button gives 3, "<=". If none is checked, the
  // earlier comparison stands.
  for (int id = IDC_SEARCH_GREATER; id <= kLastComparison; ++id) {
    if (IsDlgButtonChecked(id)) {
      Spec.Comparison = static_cast<int16_t>(id - IDC_SEARCH_GREATER);
      break;
    }
  }
  Spec.WholeFile = IsDlgButtonChecked(IDC_SEARCH_WHOLE_FILE) != 0;
  Spec.Ascending = IsDlgButtonChecked(IDC_SEARCH_ASCENDING) != 0;
  Spec.CaseSensitive = IsDlgButtonChecked(IDC_SEARCH_CASE) != 0;
  return true;
}

}  // namespace quillet
