// The commands of a hex window: changing bytes (102), searching (201, 202), the mark (203),
// going to an offset or the first or last line (204-206), and the check before each search and
// change that the window still shows the file its name leads to.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/IoError.h"
#include "common/WaitCursor.h"
#include "platform/dos/FileIdentity.h"
#include "platform/gui/Application.h"
#include "platform/gui/dialogs/FileDialog.h"
#include "platform/system/Resources.h"
#include "vexel/core/HexLayout.h"
#include "vexel/core/ByteSearch.h"
#include "vexel/core/HexText.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/ByteSearchDialog.h"
#include "vexel/ui/ChangeDialog.h"
#include "vexel/ui/HexFrame.h"
#include "vexel/ui/HexPane.h"
#include "vexel/ui/HexScrollBar.h"
#include "vexel/ui/HexWindow.h"
#include "vexel/ui/VexelMessages.h"

namespace vexel {

namespace {
constexpr unsigned kMessageStyle = gui::MB_ICONEXCLAMATION | gui::MB_OK;
}  // namespace

void HexWindow::InitCommands() {
  OnCommand(CM_CHANGE, &HexWindow::CmChange);
  OnCommand(CM_SEARCH, &HexWindow::CmSearch);
  OnCommand(CM_SEARCH_NEXT, &HexWindow::CmSearchNext);
  OnCommand(CM_CLEAR_MARK, &HexWindow::CmClearMark);
  OnCommand(CM_GOTO_OFFSET, &HexWindow::CmGotoOffset);
  OnCommand(CM_FIRST_LINE, &HexWindow::CmFirstLine);
  OnCommand(CM_LAST_LINE, &HexWindow::CmLastLine);
}

bool HexWindow::FileAsShown() {
  const dos::FileId now = dos::IdentifyFile(Pane->FileName);
  if (now != Pane->Identity()) {
    ShowFileAsItIs(now.valid ? IDS_FILE_REPLACED : IDS_FILE_NOT_FOUND);
    return false;
  }
  // A stream that failed answers -1 and shows nothing; only reopening the file helps it.
  if (Pane->FileStream->Status() == dos::kOk && Pane->FileStream->Size() != Pane->ShownSize()) {
    ShowFileAsItIs(IDS_FILE_CHANGED);
    return false;
  }
  return true;
}

void HexWindow::ShowFileAsItIs(int textId) {
  // Shown first, so that the message stands over the file it speaks of.
  if (!Pane->Reopen()) textId = IDS_FILE_NOT_FOUND;
  LastVertPos = VertBar->GetPosition();
  LastHorzPos = HorzBar->GetPosition();
  UpdateTitle();
  ShowResourceMessage(this, textId, IDS_ATTENTION, kMessageStyle);
}

ByteSearchSpec& HexWindow::Search() const { return static_cast<HexFrame&>(GetFrame()).SearchSpec; }

int HexWindow::OffsetDigits() const { return vexel::OffsetDigits(Pane->FileStream->Size()); }

bool HexWindow::MayWrite() {
  // The user may have given (or taken) the file's write permission meanwhile.
  for (;;) {
    const dos::IoCode code = Pane->CheckWriteAccess();
    UpdateTitle();
    if (code == dos::kOk) return true;
    // The code of this very check: a second one could answer otherwise, even 0.
    if (common::ReportIOError(code, Pane->FileName) != common::IoRetry) return false;
  }
}

void HexWindow::CmChange() {
  if (!FileAsShown() || !MayWrite()) return;
  ChangeTransfer transfer{HexOffsetText(Pane->TopOffset(), OffsetDigits()), true, {}};
  for (;;) {
    ChangeDialog dialog(this, transfer);
    if (dialog.Execute() != gui::IDOK) return;
    int64_t offset = 0;
    if (!ParseHexOffset(transfer.OffsetText, offset) || offset < 0 ||
        offset >= Pane->FileStream->Size()) {
      ShowResourceMessage(this, IDS_BAD_OFFSET, IDS_ERROR, kMessageStyle);
      continue;
    }
    std::vector<uint8_t> bytes(transfer.ValuesText.begin(), transfer.ValuesText.end());
    auto count = static_cast<int16_t>(bytes.size());
    if (!transfer.Ascii && !ParseByteList(bytes, transfer.ValuesText, count)) {
      ShowResourceMessage(this, IDS_BAD_VALUE, IDS_ERROR, kMessageStyle);
      continue;
    }
    // The file may have changed while the dialog was open: the user sees it as it is now, and
    // the dialog comes back with what was typed.
    if (!FileAsShown()) continue;
    Pane->WriteBytes(bytes.data(), count, offset);
    return;
  }
}

void HexWindow::CmSearch() {
  ByteSearchDialog dialog(this, Search(), OffsetDigits());
  if (dialog.Execute() == gui::IDOK) SearchBytes(Search().FromFileStart);
}

void HexWindow::CmSearchNext() {
  if (!Search().Valid) {
    gui::MessageBeep(0);
    ShowResourceMessage(this, IDS_NO_SEARCH, IDS_ERROR, kMessageStyle);
    return;
  }
  SearchBytes(false);
}

void HexWindow::CmClearMark() { Pane->ClearMark(); }

void HexWindow::SearchBytes(bool fromStart) {
  if (!FileAsShown()) return;
  ByteSearchSpec& spec = Search();
  const int64_t first = fromStart || spec.StartOffset < 0 ? 0 : spec.StartOffset;
  std::vector<uint8_t> pattern;
  const bool fold = !spec.HexMode && !spec.CaseSensitive;
  if (spec.HexMode) {
    ParseByteList(pattern, spec.PatternText, spec.PatternLength);
  } else {
    pattern.assign(spec.PatternText.begin(), spec.PatternText.end());
    spec.PatternLength = static_cast<int16_t>(pattern.size());
    if (fold)
      for (uint8_t& b : pattern) b = UpperCaseTable()[b];
  }
  SearchResult result;
  for (;;) {
    const gui::Cursor previous = common::BeginWaitCursor();
    result = SearchFile(*Pane->FileStream, pattern, first, fold);
    common::EndWaitCursor(previous);
    if (result.outcome != SearchResult::Outcome::Failed) break;
    // A file that cannot be read ends the search; it never runs on over zeros.
    if (common::ReportIOError(result.code, Pane->FileName) != common::IoRetry) return;
  }
  if (result.outcome == SearchResult::Outcome::Found) {
    spec.StartOffset = result.position + static_cast<int64_t>(pattern.size());
    Pane->SetMark(result.position, result.position + static_cast<int64_t>(pattern.size()) - 1);
    return;
  }
  ShowResourceMessage(this, IDS_NOT_FOUND, IDS_ATTENTION, kMessageStyle);
  spec.StartOffset = 0;
}

void HexWindow::ScrollToOffset(int64_t offset) {
  VertBar->SetPosition(static_cast<int>(std::clamp<int64_t>(offset / kBytesPerLine / Pane->LinesPerStep, 0, kMaxBarRange)));
  // The next notification of the bar is compared with the position shown now.
  LastVertPos = VertBar->GetPosition();
  Pane->Invalidate();
}

void HexWindow::CmGotoOffset() {
  std::string text = HexOffsetText(Pane->TopOffset(), OffsetDigits());
  for (;;) {
    gui::InputDialog dialog(this, sys::LoadString(IDS_GOTO_CAPTION), sys::LoadString(IDS_GOTO_PROMPT), text,
                            ChangeDialog::kOffsetLimit + 1);
    if (dialog.Execute() != gui::IDOK) return;
    int64_t offset = 0;
    if (!ParseHexOffset(text, offset) || offset < 0 || offset >= Pane->FileStream->Size()) {
      ShowResourceMessage(this, IDS_BAD_OFFSET, IDS_ERROR, kMessageStyle);
      continue;
    }
    ScrollToOffset(offset);
    return;
  }
}

void HexWindow::CmFirstLine() { ScrollToOffset(0); }

void HexWindow::CmLastLine() {
  // The line of the last byte, as the bar's units reach it.
  ScrollToOffset(std::max<int64_t>(Pane->FileStream->Size() - 1, 0));
}

}  // namespace vexel
