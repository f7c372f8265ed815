// The in-place editor of a browse window: loading the cursor cell and storing it.
#include <optional>

#include "platform/gui/Application.h"
#include "platform/system/CodePage.h"
#include "quillet/ui/BrowseCommands.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/CellValues.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/GridPane.h"

namespace quillet {

namespace {
constexpr int kDateEditLength = 10;  // DD.MM.YYYY
}  // namespace

void BrowseWindow::MoveEditorToCell() {
  if (static_cast<size_t>(CurColumn) >= Pane->ColumnWidths.size()) return;
  const int x = ColumnX(CurColumn);
  int w = Pane->ColumnWidths[static_cast<size_t>(CurColumn)];
  if (x + w > PaneRight()) w = PaneRight() - x;
  const int32_t y = RowY(CurRow);
  // The editor covers the cell's whole text height, from the row's top to just above its grid
  // line: the font's accents and descenders need all of it, and the text then stands exactly
  // where the grid painted it.
  Editor->MoveWindow(gui::Rect::FromSize(x, y, w, Pane->LineHeight - 1), false);
}

void BrowseWindow::PlaceEditor() {
  const FieldDescriptor* field = Table->Field(CurColumn);
  if (!field) return;
  MoveEditorToCell();

  const int32_t record = CurRow + Pane->HiddenRecords;
  std::string text;
  CellLoaded = false;
  Pane->ForgetUnreadable();
  const bool read = Table->ReadRecord(record);
  if (!read && record >= 1 && record <= Table->RecordCount()) Pane->MarkUnreadable(record);
  if (!read || !Table->GetField(CurColumn, field, text)) {
    // The previous cell's text must not stay: leaving this cell would store it here.
    Editor->SetText({});
    Editor->LimitText(0);
    return;
  }
  int limit = field->Length;
  if (field->FieldType == 'D') {
    limit = kDateEditLength;
    text = DateDisplayForm(text);
  } else if (field->FieldType == 'M') {
    limit = 0;
  }
  // The limit first: a text longer than the old limit would be cut. In a table whose page
  // takes more than a byte for some characters (UTF-8), typing stops where the field's bytes
  // are full, as it stops at its characters in the others.
  Editor->LimitText(limit);
  Editor->LimitBytes(field->FieldType == 'C' && Table->TextPage() == sys::TextPage::Utf8
                         ? std::optional<sys::TextPage>(Table->TextPage())
                         : std::nullopt,
                     field->Length);
  Editor->SetText(text);
  LoadedText = Editor->GetText();
  Editor->SelectAll();
  Editor->Invalidate(true);
  CellLoaded = true;
}

bool BrowseWindow::CommitCell() {
  const int32_t record = CurRow + Pane->HiddenRecords;
  // No record under the cursor (an empty table, or one shortened by a pack): nothing to store,
  // so that the window can still be moved in and closed.
  if (record < 1 || record > Table->RecordCount()) return true;
  // A cell that could not be loaded has nothing of its own in the editor.
  if (!CellLoaded) return true;
  std::string text = Editor->GetText();
  // A cell passed over unchanged is not checked or written again: a value another program
  // stored ("?" in a logical field, digits not aligned) would otherwise trap the cursor or be
  // rewritten, and characters without an ANSI form would lose their DOS bytes.
  if (text == LoadedText) return true;
  const FieldDescriptor* field = Table->Field(CurColumn);
  if (!field) return true;
  if (text.size() > kMaxFieldText) text.resize(kMaxFieldText);
  std::string stored = text;
  bool valid = true;
  switch (field->FieldType) {
    case 'N':
      // Numbers stand right-aligned in fixed-point form with the field's decimal places, where
      // other dBase tools (and the search, which compares stored text) expect them.
      valid = CheckNumeric(text, stored) &&
              FormatNumber(stored, field->Length, field->Decimals, stored);
      break;
    case 'L':
      valid = CheckLogical(text, stored);
      break;
    case 'D':
      valid = ParseDate(text, stored);
      break;
    case 'M':
      // A memo cell shows its block number, which is never changed.
      return true;
    case 'C':
      // A pasted text the field's bytes cannot hold would lose its end without a word.
      valid = !Editor->ExceedsBytes(text);
      break;
    default:
      break;
  }
  if (!valid) {
    gui::MessageBeep(0);
    return false;
  }
  // The backup's messages come before the record is chosen: their repaints read other records.
  Table->PrepareChange();
  if (!Table->ReadRecord(record)) return false;
  if (Table->PutField(*field, stored)) return true;
  // Refused because another program changed the file: the window shows it as it is now, and
  // the user repeats the change there.
  FollowOutsideChange(*this);
  return false;
}

}  // namespace quillet
