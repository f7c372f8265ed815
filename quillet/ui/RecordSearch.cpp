/*
 * Runs a search over a table and takes the browse window's cursor to the hit. SearchRecords works
 * out the start record, lets FindRecord scan under a wait cursor and acts on its answer: a record
 * number from 1 up, 0 for none, or kSearchStopped. FindRecord pairs one RecordMatcher with
 * RecordBlocks, which supplies the records block by block.
 */
#include "quillet/ui/RecordSearch.h"

#include <string>

#include "quillet/engine/TableFile.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/BrowseWindow.h"
#include "common/MessageBoxes.h"
#include "common/WaitCursor.h"
#include "platform/gui/BusyWatch.h"
#include "quillet/engine/RecordBlocks.h"
#include "quillet/ui/RecordMatch.h"

namespace quillet {

int32_t SearchStartRecord(const SearchSpec& spec, bool fromStart, int32_t recordCount,
                          int32_t cursorRecord, int16_t cursorColumn) {
  const int32_t step = spec.Ascending ? 1 : -1;
  if (fromStart) return spec.Ascending ? 1 : recordCount;
  // Ascending from record 5, a cursor in the searched column starts at 6, in another column at 5.
  int64_t start = cursorRecord;
  if (cursorColumn == spec.FieldIndex) start += step;
  // Only 0 or RecordCount + 1 can come out of the step; both end the scan at once.
  return static_cast<int32_t>(start);
}

int32_t FindRecord(TableFile& table, const SearchSpec& spec, int32_t start,
                   const std::function<bool()>& stopWanted) {
  const FieldDescriptor* field = table.Field(spec.FieldIndex);
  if (!field) return 0;
  const RecordMatcher matcher(spec, *field, table.TextPage());
  RecordBlocks blocks(table, start, spec.Ascending);
  const size_t length = table.GetHeader().RecordLength;
  while (blocks.Next()) {
    // The place counts from the block's lowest record in both directions: with Low 101, place 4 is
    // record 105.
    const int32_t at = matcher.FirstMatch(blocks.Record(blocks.Low()), length,
                                          blocks.High() - blocks.Low() + 1, spec.Ascending);
    if (at >= 0) return blocks.Low() + at;
    // Asked after the comparison, so a match in the block just read wins over a stop.
    if (stopWanted && stopWanted()) return kSearchStopped;
  }
  return 0;
}

void SearchRecords(BrowseWindow& window, bool fromStart) {
  TableFile& table = *window.Table;
  const SearchSpec& spec = window.Search;
  if (table.RecordCount() == 0 || spec.FieldIndex < 0 || !table.Field(spec.FieldIndex)) return;
  // CurRow counts from behind the hidden records; the sum is the record number in the table.
  const int32_t start = SearchStartRecord(spec, fromStart, table.RecordCount(),
                                          window.CurRow + window.HiddenRecords(),
                                          window.CurColumn);
  const gui::Cursor previous = common::BeginWaitCursor();
  int32_t found = 0;
  {
    // The braces end the watch before the cursor is restored and before a message box can open.
    gui::BusyWatch watch;
    found = FindRecord(table, spec, start, [&watch] { return watch.StopWanted(); });
  }
  common::EndWaitCursor(previous);
  if (found == kSearchStopped) return;
  if (found == 0) {
    common::ResourceMessageBox(&window, IDS_NOT_FOUND, IDS_ATTENTION);
    return;
  }
  // Both moves store the pending cell; an invalid one is answered with one beep, not two.
  if (!window.CommitCell()) return;
  window.GoToRecord(found);
  window.GoToColumn(spec.FieldIndex);
}

}  // namespace quillet
