#pragma once

#include <array>
#include <cstdint>

#include "quillet/resources/QuilletIds.h"

namespace quillet {

class BrowseWindow;

/// The commands a browse window answers through BrowseCommand.
inline constexpr std::array<uint16_t, 9> kBrowseCommands = {
    CM_NEW_RECORD, CM_DELETE_RECORD, CM_SAVE_AS,      CM_PACK,       CM_GOTO_RECORD,
    CM_GOTO_FIELD, CM_FIRST_VISIBLE, CM_SEARCH,       CM_SEARCH_NEXT,
};

/// Runs the handler of one of kBrowseCommands; false for any other id.
bool BrowseCommand(BrowseWindow& window, int id);

/// F2: appends a blank record and puts the cursor on it, in the same field.
void CmNewRecord(BrowseWindow& window);
/// Shift+F2: marks the cursor's record deleted, or unmarks it; the cell is not stored first.
void CmDeleteRecord(BrowseWindow& window);
/// Copies the table to a name chosen in the save-as dialog and goes on with the copy.
void CmSaveAs(BrowseWindow& window);
/// Removes the records marked deleted.
void CmPack(BrowseWindow& window);
/// Ctrl+G: the cursor to a record number typed in the input dialog.
void CmGoToRecord(BrowseWindow& window);
/// Ctrl+F: the cursor to a field chosen by name.
void CmGoToField(BrowseWindow& window);
/// The first record the vertical bar reaches, typed in the input dialog.
void CmFirstVisible(BrowseWindow& window);
/// The search dialog, then the search.
void CmSearch(BrowseWindow& window);
/// F3: the last search again, from the cursor.
void CmSearchNext(BrowseWindow& window);

/// The cursor, the editor and the vertical range follow a table whose records are others than
/// before (a pack, or another program's change the table followed).
void FollowChangedTable(BrowseWindow& window);
/// After a write the table refused because another program had changed the file: the window
/// shows the file as it is now.
void FollowOutsideChange(BrowseWindow& window);

/// The frame's table menus and commands follow the activation of a browse window.
void BrowseMenuActivate(BrowseWindow& window, bool active);
/// Before a menu of the frame opens: the commands that depend on the cursor's record and on
/// the cell editor.
void BrowseMenuPopup(BrowseWindow& window);

}  // namespace quillet
