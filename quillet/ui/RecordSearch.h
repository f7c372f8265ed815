#pragma once

#include <cstdint>
#include <functional>

#include "quillet/ui/SearchSpec.h"

namespace quillet {

class BrowseWindow;
class TableFile;

/// The first record a search looks at: from the start, record 1 ascending or the last record
/// descending; else the cursor's record, one step on when the cursor stands in the searched
/// field, so that a repeated search finds the next match.
int32_t SearchStartRecord(const SearchSpec& spec, bool fromStart, int32_t recordCount,
                          int32_t cursorRecord, int16_t cursorColumn);

/// What FindRecord answers when `stopWanted` said so.
constexpr int32_t kSearchStopped = -1;

/// Scans the table from `start` in the spec's direction and answers the first matching record;
/// 0 when none matches before either end, or when a read fails (the engine has reported it).
/// Deleted records are searched like any other. The records are read in blocks and compared
/// as stored; `stopWanted` is asked after each block.
int32_t FindRecord(TableFile& table, const SearchSpec& spec, int32_t start,
                   const std::function<bool()>& stopWanted = {});

/// Searches the window's table with its Search and moves the cursor to the matching cell, or
/// says "Wert nicht gefunden!". Nothing happens without records or without a search. The
/// hourglass shows meanwhile; Escape stops the search, which then says nothing.
void SearchRecords(BrowseWindow& window, bool fromStart);

}  // namespace quillet
