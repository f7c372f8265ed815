// The commands of a hex window: changing bytes (102) and searching (201, 202) and the mark (203).
#include <cstdint>
#include <string>
#include <vector>

#include "common/IoError.h"
#include "common/WaitCursor.h"
#include "platform/gui/Application.h"
#include "vexel/core/ByteSearch.h"
#include "vexel/core/HexText.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/ByteSearchDialog.h"
#include "vexel/ui/ChangeDialog.h"
#include "vexel/ui/HexFrame.h"
#include "vexel/ui/HexPane.h"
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
  if (!MayWrite()) return;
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
    result = SearchFile(Pane->FileName, pattern, first, fold);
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

}  // namespace vexel
