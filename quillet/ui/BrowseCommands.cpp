#include "quillet/ui/BrowseCommands.h"

#include <algorithm>
#include <string>

#include "common/DocumentFrame.h"
#include "common/FileExists.h"
#include "common/MenuCommands.h"
#include "common/MessageBoxes.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/Menu.h"
#include "platform/gui/ScrollBar.h"
#include "platform/gui/dialogs/FileDialog.h"
#include "platform/system/CodePage.h"
#include "platform/system/Resources.h"
#include "quillet/engine/TableFile.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/GoToFieldDialog.h"
#include "quillet/ui/GridPane.h"
#include "quillet/ui/RecordMatch.h"
#include "quillet/ui/RecordSearch.h"
#include "quillet/ui/SearchDialog.h"

namespace quillet {

namespace {

constexpr size_t kPromptBuffer = 40;
// Ten characters with the terminator: nine can be typed.
constexpr size_t kNumberBuffer = 10;
// File names keep the host's length; the dialog takes what the host allows.
constexpr size_t kNoNameLimit = 0;
constexpr int32_t kMaxBarRange = 32767;
constexpr int32_t kMinRecordsForFirstVisible = 5;

int32_t CursorRecord(const BrowseWindow& window) {
  return window.CurRow + window.HiddenRecords();
}

void InvalidateAll(BrowseWindow& window, bool erase) {
  window.Invalidate(erase);
  window.Pane->Invalidate(erase);
}

// The bar reaches every scrollable record of the grown table.
void FollowGrownTable(BrowseWindow& window) {
  const int64_t scrollable = int64_t{window.Table->RecordCount()} - window.HiddenRecords();
  window.VertBar->SetRange(1, static_cast<int>(std::clamp<int64_t>(scrollable, 1, kMaxBarRange)));
}

unsigned EnabledIf(bool on) { return on ? gui::MF_ENABLED : gui::MF_GRAYED; }

// The number typed into the input dialog; false for Cancel, beeps for a text that is no number.
bool AskNumber(BrowseWindow& window, const std::string& caption, const std::string& prompt,
               std::string text, int32_t& number) {
  gui::InputDialog dialog(&window, caption, prompt, text, kNumberBuffer);
  if (dialog.Execute() != gui::IDOK) return false;
  if (!ParseNumberText(text, number)) {
    gui::MessageBeep(0);
    return false;
  }
  return true;
}

}  // namespace

bool BrowseCommand(BrowseWindow& window, int id) {
  switch (id) {
    case CM_NEW_RECORD:
      CmNewRecord(window);
      return true;
    case CM_DELETE_RECORD:
      CmDeleteRecord(window);
      return true;
    case CM_SAVE_AS:
      CmSaveAs(window);
      return true;
    case CM_PACK:
      CmPack(window);
      return true;
    case CM_GOTO_RECORD:
      CmGoToRecord(window);
      return true;
    case CM_GOTO_FIELD:
      CmGoToField(window);
      return true;
    case CM_FIRST_VISIBLE:
      CmFirstVisible(window);
      return true;
    case CM_SEARCH:
      CmSearch(window);
      return true;
    case CM_SEARCH_NEXT:
      CmSearchNext(window);
      return true;
    default:
      return false;
  }
}

// After a pack, or another program's change, the records under the cursor are others than
// before, and there may be fewer (or more) than the cursor and the scrollable range reach.
void FollowChangedTable(BrowseWindow& window) {
  const int32_t count = window.Table->RecordCount();
  const bool pastTheEnd = int64_t{CursorRecord(window)} > count;
  if (pastTheEnd) window.CurRow = std::max(1, count - window.HiddenRecords());
  // The editor still holds the cell of the record that was there before the pack; load the
  // record that lies there now, so that nothing of the old one is stored over it.
  if (count == 0)
    window.Editor->SetText(std::string());
  else
    window.PlaceEditor();
  // Limits the range to the new count and keeps the cursor inside; the pending cell is the
  // one just loaded, so storing it writes nothing.
  window.SetHiddenRecords(window.HiddenRecords());
  // Shrinking the range may have left the cursor short of the end; it belongs on the new last
  // record.
  if (pastTheEnd && count > 0) window.MoveRow(count);
  // A file another program replaced may be one it holds the lock of: then it is shown for
  // viewing, and the title says so.
  const std::string& file = window.Table->FileName();
  window.SetCaption(TableTitle(*window.Table, dos::FExpand(file, true).value_or(sys::AnsiUpper(file))));
  window.Editor->SetReadOnly(window.Table->IsReadOnly());
  if (window.GetFrame().GetClient()->GetActiveChild() == &window) BrowseMenuActivate(window, true);
}

void FollowOutsideChange(BrowseWindow& window) {
  if (!window.Pane->TakeTableChange()) return;
  FollowChangedTable(window);
  InvalidateAll(window, true);
}

void CmNewRecord(BrowseWindow& window) {
  TableFile& table = *window.Table;
  const int32_t before = CursorRecord(window);
  const bool hadRecord = before >= 1 && before <= table.RecordCount();
  if (table.AppendBlank()) {
    FollowGrownTable(window);
    window.MoveRow(table.RecordCount());
    // In a table that was empty the cursor was on the new record's row already and did not
    // move: its cell still has to be loaded.
    if (!hadRecord && CursorRecord(window) == table.RecordCount()) window.PlaceEditor();
  }
  FollowOutsideChange(window);
  InvalidateAll(window, true);
}

void CmDeleteRecord(BrowseWindow& window) {
  TableFile& table = *window.Table;
  // The backup's messages come before the record is chosen: their repaints read other records.
  table.PrepareChange();
  if (!table.ReadRecord(CursorRecord(window))) return;
  if (table.IsDeleted() == 1)
    table.UnmarkDeleted();
  else
    table.MarkDeleted();
  FollowOutsideChange(window);
  InvalidateAll(window, false);
}

void CmSaveAs(BrowseWindow& window) {
  if (!window.CommitCell()) return;
  std::string name = window.Table->FileName();
  gui::FileDialog dialog(&window, gui::SD_BWCCFILESAVE, name, kNoNameLimit);
  if (dialog.Execute() != gui::IDOK) return;
  // The name keeps its case on the way to the file, as the frame opens tables; any name of
  // an open table's file is refused, this window's own included.
  const std::string fullName = dos::FExpand(name).value_or(name);
  if (common::FindDocument(window.GetFrame(), fullName)) {
    common::ResourceMessageBox(&window, IDS_ALREADY_LOADED, IDS_ERROR);
    return;
  }
  if (common::FileExists(name) &&
      common::FormatMessageBox(&window, IDS_OVERWRITE, IDS_ATTENTION,
                               gui::MB_YESNO | gui::MB_ICONEXCLAMATION, {name}) != gui::IDYES)
    return;
  if (!window.Table->SaveAs(fullName)) {
    FollowOutsideChange(window);
    return;
  }
  // The copy may be writable where the table was open for viewing only.
  window.SetCaption(TableTitle(*window.Table, sys::AnsiUpper(fullName)));
  window.Editor->SetReadOnly(window.Table->IsReadOnly());
  BrowseMenuActivate(window, true);
}

void CmPack(BrowseWindow& window) {
  if (!window.CommitCell()) return;
  // A failed pack has been reported and leaves the table as it was.
  if (window.Table->Pack()) FollowChangedTable(window);
  FollowOutsideChange(window);
  InvalidateAll(window, true);
}

void CmGoToRecord(BrowseWindow& window) {
  int32_t number = 0;
  if (!AskNumber(window, sys::LoadString(IDS_GOTO_RECORD_CAPTION, kPromptBuffer),
                 sys::LoadString(IDS_GOTO_RECORD_PROMPT, kPromptBuffer), std::string(), number))
    return;
  window.GoToRecord(number);
}

void CmGoToField(BrowseWindow& window) {
  int16_t index = 0;
  GoToFieldDialog dialog(&window, window.Table->GetFields(), index);
  if (dialog.Execute() == gui::IDOK) window.GoToColumn(index);
}

void CmFirstVisible(BrowseWindow& window) {
  const std::string text = sys::LoadString(IDS_FIRST_VISIBLE, kPromptBuffer);
  int32_t number = 0;
  if (!AskNumber(window, text, text, std::to_string(window.HiddenRecords() + 1), number)) return;
  // Any number below 1 means no hidden records; stepping below INT32_MIN would overflow.
  window.SetHiddenRecords(number > 0 ? number - 1 : 0);
}

void CmSearch(BrowseWindow& window) {
  SearchDialog dialog(&window, window.Table->GetFields(), window.Search);
  if (dialog.Execute() == gui::IDOK) SearchRecords(window, window.Search.WholeFile);
}

void CmSearchNext(BrowseWindow& window) {
  if (window.Search.FieldIndex < 0) {
    common::ResourceMessageBox(&window, IDS_NO_SEARCH, IDS_ATTENTION);
    return;
  }
  SearchRecords(window, false);
}

void BrowseMenuActivate(BrowseWindow& window, bool active) {
  const unsigned flags = EnabledIf(active);
  if (gui::Menu* menu = window.GetFrame().GetMenu()) {
    menu->EnableMenuItem(POS_EDIT_MENU, gui::MF_BYPOSITION | flags);
    menu->EnableMenuItem(POS_DATA_MENU, gui::MF_BYPOSITION | flags);
  }
  common::EnableMenuCommands({CM_GOTO_RECORD, CM_SEARCH, CM_SEARCH_NEXT, CM_SAVE_AS}, flags);
  // A table open for viewing only takes no new records and no pack.
  common::EnableMenuCommands({CM_NEW_RECORD, CM_PACK},
                             EnabledIf(active && !window.Table->IsReadOnly()));
}

void BrowseMenuPopup(BrowseWindow& window) {
  gui::Menu* menu = window.GetFrame().GetMenu();
  if (!menu) return;
  TableFile& table = *window.Table;
  menu->EnableMenuItem(CM_FIRST_VISIBLE,
                       gui::MF_BYCOMMAND |
                           EnabledIf(table.RecordCount() >= kMinRecordsForFirstVisible));
  if (window.CurRow >= 1 && table.ReadRecord(CursorRecord(window))) {
    menu->EnableMenuItem(CM_DELETE_RECORD, gui::MF_BYCOMMAND | EnabledIf(!table.IsReadOnly()));
    menu->CheckMenuItem(CM_DELETE_RECORD, gui::MF_BYCOMMAND | (table.IsDeleted() == 1
                                                                   ? gui::MF_CHECKED
                                                                   : gui::MF_UNCHECKED));
    menu->EnableMenuItem(CM_EDITUNDO, gui::MF_BYCOMMAND | EnabledIf(window.Editor->CanUndo()));
    menu->EnableMenuItem(CM_EDITPASTE, gui::MF_BYCOMMAND |
                                           EnabledIf(gui::IsClipboardFormatAvailable(gui::CF_TEXT)));
    int start = 0;
    int end = 0;
    window.Editor->GetSelection(start, end);
    common::EnableMenuCommands({CM_EDITCOPY}, EnabledIf(start != end));
    // The cell of a table open for viewing only can be copied, not changed.
    common::EnableMenuCommands({CM_EDITCUT, CM_EDITDELETE},
                               EnabledIf(start != end && !table.IsReadOnly()));
    if (table.IsReadOnly()) menu->EnableMenuItem(CM_EDITPASTE, gui::MF_BYCOMMAND | gui::MF_GRAYED);
  } else {
    menu->EnableMenuItem(CM_DELETE_RECORD, gui::MF_BYCOMMAND | gui::MF_GRAYED);
    menu->EnableMenuItem(CM_EDITUNDO, gui::MF_BYCOMMAND | gui::MF_GRAYED);
  }
  window.GetFrame().DrawMenuBar();
}

}  // namespace quillet
