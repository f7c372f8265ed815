#include "quillet/ui/RecordSearch.h"

#include <string>

#include "quillet/engine/TableFile.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/BrowseWindow.h"
#include "common/MessageBoxes.h"
#include "quillet/ui/RecordMatch.h"

namespace quillet {

int32_t SearchStartRecord(const SearchSpec& spec, bool fromStart, int32_t recordCount,
                          int32_t cursorRecord, int16_t cursorColumn) {
  const int32_t step = spec.Ascending ? 1 : -1;
  if (fromStart) return spec.Ascending ? 1 : recordCount;
  int64_t start = cursorRecord;
  if (cursorColumn == spec.FieldIndex) start += step;
  // Only 0 or RecordCount + 1 can come out of the step; both end the scan at once.
  return static_cast<int32_t>(start);
}

int32_t FindRecord(TableFile& table, const SearchSpec& spec, int32_t start) {
  const FieldDescriptor* field = table.Field(spec.FieldIndex);
  if (!field) return 0;
  const RecordMatcher matcher(spec, field->FieldType);
  const int64_t step = spec.Ascending ? 1 : -1;
  const int64_t count = table.RecordCount();
  std::string text;
  for (int64_t record = start; record >= 1 && record <= count; record += step) {
    const auto recNo = static_cast<int32_t>(record);
    if (!table.ReadRecord(recNo) || !table.GetField(spec.FieldIndex, text)) return 0;
    if (matcher.Matches(text)) return recNo;
  }
  return 0;
}

void SearchRecords(BrowseWindow& window, bool fromStart) {
  TableFile& table = *window.Table;
  const SearchSpec& spec = window.Search;
  if (table.RecordCount() == 0 || spec.FieldIndex < 0 || !table.Field(spec.FieldIndex)) return;
  const int32_t start = SearchStartRecord(spec, fromStart, table.RecordCount(),
                                          window.CurRow + window.HiddenRecords(),
                                          window.CurColumn);
  const int32_t found = FindRecord(table, spec, start);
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
