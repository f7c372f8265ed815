/*
 * Drives the record commands of a browse window and checks three things after them: the cursor and
 * cell editor, the menu and scroll bar, and the bytes in the table file. A test opens a window on
 * a prepared table, types into the cell editor and runs a command directly, by its id or by its
 * key. Typed text stays pending in the editor until the cell is left or a command stores it, and
 * many tests turn on when that happens. Answers to dialogs and message boxes are queued before the
 * command that opens them, and menu states are refreshed before they are read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/gui/MdiClient.h"
#include "platform/gui/Menu.h"
#include "platform/gui/ScrollBar.h"
#include "platform/gui/dialogs/StandardDialogs.h"
#include "platform/testing/Input.h"
#include "quillet/engine/TableFile.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/resources/QuilletResources.h"
#include "quillet/ui/BrowseCommands.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/GridPane.h"
#include "quillet/ui/tests/CommandTestSupport.h"

namespace quillet::test {
namespace {

// Header 32 + 2 descriptors of 32 + the terminator; records of 1 + 10 + 5 bytes.
constexpr size_t kHeaderLength = 32 + 2 * 32 + 1;
constexpr size_t kRecordLength = 16;

// Records 2 and 4 are marked deleted, so packing leaves Anna, Carl and Emil as records 1 to 3. NR
// is numeric, which lets tests make a cell invalid by typing a letter into column 1.
std::string FiveNames() {
  return TableBytes({{"NAME", 'C', 10}, {"NR", 'N', 5}},
                    {{{"Anna", "1"}},
                     {{"Berta", "2"}, true},
                     {{"Carl", "3"}},
                     {{"Dora", "4"}, true},
                     {{"Emil", "5"}}});
}

class RecordCommandsTest : public BrowserTest {
 protected:
  // CurRow counts within the scrollable range, which begins behind the hidden records. With 10
  // hidden records, row 10 is record 20.
  static int32_t Record(const BrowseWindow& w) { return w.CurRow + w.HiddenRecords(); }
  static int BarMaximum(const BrowseWindow& w) {
    int minimum = 0, maximum = 0;
    w.VertBar->GetRange(minimum, maximum);
    return maximum;
  }
  gui::Menu& FrameMenu() { return *frame->GetMenu(); }
  // Reads the state the menu holds at the moment. Tests that depend on the current record or
  // selection call BrowseMenuPopup first, or they would see the state of an earlier refresh.
  bool Grayed(unsigned id) { return (FrameMenu().GetMenuState(id, gui::MF_BYCOMMAND) & gui::MF_GRAYED) != 0; }
  bool Checked(unsigned id) { return (FrameMenu().GetMenuState(id, gui::MF_BYCOMMAND) & gui::MF_CHECKED) != 0; }
  // Popups such as the edit and data menus are looked up by their position in the menu bar, as
  // they have no command id.
  bool PopupGrayed(int position) {
    return (FrameMenu().GetMenuState(position, gui::MF_BYPOSITION) & gui::MF_GRAYED) != 0;
  }
  /// The save-as dialog's answer: the name typed, then Ok.
  static auto SaveAsName(const std::string& name) {
    // The name is captured by copy because the answer runs later, while the command has its dialog
    // open, and the string passed in may be a temporary that is gone by then.
    return [name](gui::Window& window) {
      gui::Dialog& d = AsDialog(window);
      EXPECT_EQ(d.GetCaption(), "Datei speichern unter");
      d.SetDlgItemText(gui::ID_FNAME, name);
      Press(d, gui::IDOK);
      EXPECT_TRUE(d.IsModalEnded()) << name;
    };
  }
};

TEST_F(RecordCommandsTest, NewRecordPutsTheCursorOnItInTheSameField) {
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  w->GoToRecord(2);
  w->GoToColumn(1);
  uitest::SendText(w->Editor, "22");
  EXPECT_TRUE(BrowseCommand(*w, CM_NEW_RECORD));
  EXPECT_EQ(w->Table->RecordCount(), 6);
  EXPECT_EQ(Record(*w), 6);
  EXPECT_EQ(w->CurColumn, 1);
  // The new record's number field is blank over its full width of 5, and the editor shows those
  // blanks.
  EXPECT_EQ(w->Editor->GetText(), "     ");
  EXPECT_EQ(BarMaximum(*w), 6) << "the bar reaches the new record";
  EXPECT_EQ(StoredField("k.dbf", 2, 10, 5), "   22") << "the pending cell went to its record";
  const std::string bytes = ReadHostFile("k.dbf");
  // The file is 97 header bytes, 6 records of 16 and one end mark, 194 in all. The new record
  // starts at byte 177, and its blank first byte means that it is not marked deleted.
  ASSERT_EQ(bytes.size(), kHeaderLength + 6 * kRecordLength + 1);
  EXPECT_EQ(bytes.substr(kHeaderLength + 5 * kRecordLength), std::string(16, ' ') + "\x1a");
}

// With no records there was no cell to load when the window opened. The command has to load one
// for the new record, so that typing and leaving the cell with Tab store into record 1.
TEST_F(RecordCommandsTest, NewRecordInAnEmptyTableLoadsItsCell) {
  BrowseWindow* w = Browse("e.dbf", TableBytes({{"NAME", 'C', 10}, {"NR", 'N', 5}}, {}));
  ASSERT_TRUE(w);
  CmNewRecord(*w);
  EXPECT_EQ(w->Table->RecordCount(), 1);
  EXPECT_EQ(Record(*w), 1);
  uitest::SendText(w->Editor, "Neu");
  uitest::SendKey(w->Editor, sys::VK_TAB);
  EXPECT_EQ(StoredField("e.dbf", 1, 0, 10), "Neu       ");
}

// The 61st record does not fit into the pane with the others, so the top row has to move, and the
// scroll bar's position must move with it.
TEST_F(RecordCommandsTest, NewRecordBelowThePaneScrollsToIt) {
  BrowseWindow* w = Browse("n.dbf", NumberedTable(60));
  ASSERT_TRUE(w);
  CmNewRecord(*w);
  EXPECT_EQ(Record(*w), 61);
  EXPECT_EQ(BarMaximum(*w), 61);
  EXPECT_GT(w->TopRow(), 1);
  EXPECT_EQ(w->VertBar->GetPosition(), w->TopRow());
}

// A letter in the number field keeps the cursor from leaving the cell, yet the record is appended
// all the same. The count and the scroll range grow to 6 while the cursor stays on record 1 and
// one beep tells the user.
TEST_F(RecordCommandsTest, NewRecordWithAnInvalidCellAppendsButStays) {
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  w->GoToColumn(1);
  uitest::SendText(w->Editor, "x");
  CmNewRecord(*w);
  EXPECT_EQ(w->Table->RecordCount(), 6);
  EXPECT_EQ(Record(*w), 1);
  EXPECT_EQ(user->Beeps(), 1);
  EXPECT_EQ(BarMaximum(*w), 6) << "the new record can be reached once the cell is fixed";
}

TEST_F(RecordCommandsTest, DeleteTwiceLeavesTheRecordAsItWas) {
  const std::string original = FiveNames();
  BrowseWindow* w = Browse("k.dbf", original);
  ASSERT_TRUE(w);
  w->GoToRecord(3);
  BrowseMenuPopup(*w);
  EXPECT_FALSE(Checked(CM_DELETE_RECORD));
  EXPECT_TRUE(BrowseCommand(*w, CM_DELETE_RECORD));
  // Only the flag byte of record 3 was written.
  const std::string marked = ReadHostFile("k.dbf");
  // Equal sizes are required first, because the loop below indexes both strings by the length of
  // the original.
  ASSERT_EQ(marked.size(), original.size());
  // Two records precede record 3, so its flag byte lies at 97 + 2 * 16 = 129.
  const size_t flag = kHeaderLength + 2 * kRecordLength;
  for (size_t i = 0; i < original.size(); ++i)
    if (i != flag) {
      ASSERT_EQ(marked[i], original[i]) << "byte " << i;
    }
  EXPECT_EQ(marked[flag], '*');
  BrowseMenuPopup(*w);
  EXPECT_FALSE(Grayed(CM_DELETE_RECORD));
  EXPECT_TRUE(Checked(CM_DELETE_RECORD));

  CmDeleteRecord(*w);
  // The second call takes the mark away again, and the whole file must equal the original, not
  // just the flag byte.
  EXPECT_EQ(ReadHostFile("k.dbf"), original);
  BrowseMenuPopup(*w);
  EXPECT_FALSE(Checked(CM_DELETE_RECORD));
}

TEST_F(RecordCommandsTest, DeleteDoesNotStoreThePendingCell) {
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  w->GoToRecord(2);  // marked deleted in the file
  uitest::SendText(w->Editor, "Neu");
  CmDeleteRecord(*w);
  // Offset -1 is the flag byte in front of the fields, so these 11 bytes are the flag and the
  // name. The blank flag shows that the command removed the mark the record had from the start.
  EXPECT_EQ(StoredField("k.dbf", 2, -1, 11), " Berta     ") << "unmarked, the name as it was";
  EXPECT_EQ(w->Editor->GetText(), "Neu");
}

TEST_F(RecordCommandsTest, SaveAsIsRefusedOntoAnyLoadedTable) {
  BrowseWindow* first = Browse("k.dbf", FiveNames());
  BrowseWindow* second = Browse("l.dbf", NumberedTable(3));
  ASSERT_TRUE(first && second);
  const std::string before = ReadHostFile("l.dbf");
  const std::string title = first->GetCaption();
  // The names cover another window's table, the window's own table in different case, and a name
  // without drive or folder that has to be completed before it is compared.
  for (const char* name : {"c:\\l.dbf", "C:\\K.DBF", "l.dbf"}) {
    SCOPED_TRACE(name);
    // The list of boxes keeps growing over the loop, so one more than before means that the
    // refusal was the single box and no question about overwriting came with it.
    const size_t boxes = user->MessageBoxes().size();
    user->ExpectDialog(SaveAsName(name));
    user->ExpectMessageBox("Eine Datei mit dem neuen Namen ist bereits geladen!", gui::IDOK);
    EXPECT_TRUE(BrowseCommand(*first, CM_SAVE_AS));
    ASSERT_EQ(user->MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(user->MessageBoxes().back().caption, std::optional<std::string>("Fehler!"));
  }
  EXPECT_EQ(ReadHostFile("l.dbf"), before);
  EXPECT_EQ(first->GetCaption(), title);
}

// The frame's titles are upper case and the dialog answers lower case; an umlaut must not
// let the name of an open table slip through, or the copy would be written over it.
TEST_F(RecordCommandsTest, SaveAsRefusesALoadedNameWithUmlauts) {
  WriteHostFile("b\xC3\xA4r.dbf", FiveNames());  // bär.dbf on the host
  // The table is opened under an upper case name in ANSI, where the umlaut is the one byte C4,
  // while the host file has the lower case letter as the two UTF-8 bytes C3 A4. The caption is
  // then set by hand, since this test does not open its window through Browse.
  std::unique_ptr<TableFile> table = TableFile::Open("C:\\B\xC4R.DBF");
  ASSERT_TRUE(table);
  auto* w = new BrowseWindow(*frame, std::move(table));
  ASSERT_TRUE(frame->GetClient()->CreateChild(w));
  w->SetCaption("C:\\B\xC4R.DBF");
  user->ExpectDialog(SaveAsName("b\xE4r.dbf"));
  user->ExpectMessageBox("Eine Datei mit dem neuen Namen ist bereits geladen!", gui::IDOK);
  CmSaveAs(*w);
  EXPECT_EQ(ReadHostFile("b\xC3\xA4r.dbf"), FiveNames());
}

// Answers the question first with No and then with Yes. No must leave the target file and the
// window's title alone; Yes must replace the file and move the window over to it.
TEST_F(RecordCommandsTest, SaveAsAsksBeforeOverwritingAFile) {
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  WriteHostFile("alt.dbf", "old bytes");
  const std::string title = w->GetCaption();
  user->ExpectDialog(SaveAsName("alt.dbf"));
  // The literal is split after FC because the b and e that follow are hexadecimal digits and would
  // otherwise be read as part of the escape.
  user->ExpectMessageBox("Datei c:\\alt.dbf \xFC" "berschreiben?", gui::IDNO);
  CmSaveAs(*w);
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].caption, std::optional<std::string>("Achtung!"));
  EXPECT_EQ(user->MessageBoxes()[0].style, gui::MB_YESNO | gui::MB_ICONEXCLAMATION);
  EXPECT_EQ(ReadHostFile("alt.dbf"), "old bytes");
  EXPECT_EQ(w->GetCaption(), title);

  user->ExpectDialog(SaveAsName("alt.dbf"));
  user->ExpectMessageBox(gui::IDYES);
  CmSaveAs(*w);
  // Equal size means that all five records were copied, those marked deleted included: saving
  // under a new name does not pack.
  EXPECT_EQ(ReadHostFile("alt.dbf").size(), FiveNames().size());
  EXPECT_EQ(w->GetCaption(), "C:\\ALT.DBF");
  // The window goes on with the new file.
  uitest::SendText(w->Editor, "Neu");
  // Moving down leaves the cell and so stores it. The text must reach the new file while the old
  // one still says Anna.
  uitest::SendKey(w->Editor, sys::VK_DOWN);
  EXPECT_EQ(StoredField("alt.dbf", 1, 0, 10), "Neu       ");
  EXPECT_EQ(StoredField("k.dbf", 1, 0, 10), "Anna      ");
}

// The typed name must already be in the copy, although the cell was not left before the command
// ran.
TEST_F(RecordCommandsTest, SaveAsStoresThePendingCellFirst) {
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  uitest::SendText(w->Editor, "Zora");
  user->ExpectDialog(SaveAsName("neu.dbf"));
  CmSaveAs(*w);
  EXPECT_TRUE(user->MessageBoxes().empty()) << "a new name asks nothing";
  EXPECT_EQ(StoredField("neu.dbf", 1, 0, 10), "Zora      ");
  EXPECT_EQ(w->GetCaption(), "C:\\NEU.DBF");

  // An invalid cell stops the command before the dialog.
  w->GoToColumn(1);
  uitest::SendText(w->Editor, "x");
  // No dialog answer is queued here: the beep has to come from the refused cell, before the
  // command gets as far as asking for a name.
  CmSaveAs(*w);
  EXPECT_EQ(user->Beeps(), 1);
}

TEST_F(RecordCommandsTest, AReadOnlyTableOpensForViewingUntilSavedUnderAnotherName) {
  WriteHostFile("k.dbf", FiveNames());
  // Mode 0444 lets the file be read but not written, so it has to be filled before the mode is
  // set.
  ASSERT_EQ(chmod(HostPath("k.dbf").c_str(), 0444), 0);
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetCaption(), "C:\\k.dbf [schreibgesch\xFCtzt]");
  w->Activate();
  uitest::ProcessEvents();
  BrowseMenuPopup(*w);
  // Commands that would change the table are grayed. Saving under another name, searching and
  // moving to a record stay available, as they leave this file alone.
  for (unsigned id : {CM_NEW_RECORD, CM_DELETE_RECORD, CM_PACK, CM_EDITPASTE})
    EXPECT_TRUE(Grayed(id)) << id;
  for (unsigned id : {CM_SAVE_AS, CM_SEARCH, CM_GOTO_RECORD}) EXPECT_FALSE(Grayed(id)) << id;
  uitest::SendText(w->Editor, "Zora");
  EXPECT_EQ(w->Editor->GetText(), "Anna") << "the cell takes no typing";
  // The commands reached by their keys change nothing either.
  for (unsigned id : {CM_NEW_RECORD, CM_DELETE_RECORD, CM_PACK}) BrowseCommand(*w, id);
  // Leaving a cell would store pending text, so the key gives a wrongly accepted edit its chance
  // to reach the file before the comparison.
  uitest::SendKey(w->Editor, sys::VK_DOWN);
  EXPECT_EQ(ReadHostFile("k.dbf"), FiveNames());
  EXPECT_EQ(w->Table->RecordCount(), 5);

  user->ExpectDialog(SaveAsName("neu.dbf"));
  CmSaveAs(*w);
  EXPECT_EQ(w->GetCaption(), "C:\\NEU.DBF");
  BrowseMenuPopup(*w);
  // The copy can be written, so the same window must offer its editing commands again and drop the
  // read-only note from its title.
  for (unsigned id : {CM_NEW_RECORD, CM_DELETE_RECORD, CM_PACK}) EXPECT_FALSE(Grayed(id)) << id;
  w->GoToRecord(1);
  uitest::SendText(w->Editor, "Zora");
  uitest::SendKey(w->Editor, sys::VK_DOWN);
  EXPECT_EQ(StoredField("neu.dbf", 1, 0, 10), "Zora      ");
  EXPECT_EQ(ReadHostFile("k.dbf"), FiveNames());
}

// Starts on record 5, which is past the end once three records are left, so the cursor is drawn
// back to record 3. That record is Emil, the former fifth. Moving up afterwards must store nothing
// wrong, which the three stored names confirm.
TEST_F(RecordCommandsTest, PackKeepsTheCursorOnARecordAndItsCellUntouched) {
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  w->GoToRecord(5);
  EXPECT_TRUE(BrowseCommand(*w, CM_PACK));
  ASSERT_EQ(w->Table->RecordCount(), 3);
  EXPECT_EQ(Record(*w), 3) << "the new last record";
  EXPECT_EQ(w->Editor->GetText(), "Emil");
  EXPECT_EQ(BarMaximum(*w), 3);
  uitest::SendKey(w->Editor, sys::VK_UP);
  EXPECT_EQ(Record(*w), 2);
  EXPECT_EQ(w->Editor->GetText(), "Carl");
  EXPECT_EQ(StoredField("k.dbf", 1, 0, 10), "Anna      ");
  EXPECT_EQ(StoredField("k.dbf", 2, 0, 10), "Carl      ");
  EXPECT_EQ(StoredField("k.dbf", 3, 0, 10), "Emil      ");
}

// The cursor keeps its number, not its record: Carl moves up to 2 and Emil comes to lie at 3. The
// editor has to be reloaded, or leaving the cell would write Carl's name into Emil's record.
TEST_F(RecordCommandsTest, PackLoadsTheCellThatNowLiesUnderTheCursor) {
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  w->GoToRecord(3);  // Carl, who becomes record 2
  CmPack(*w);
  EXPECT_EQ(Record(*w), 3);
  EXPECT_EQ(w->Editor->GetText(), "Emil");
  uitest::SendKey(w->Editor, sys::VK_UP);
  EXPECT_EQ(StoredField("k.dbf", 3, 0, 10), "Emil      ") << "nothing of Carl stored over Emil";
}

// Both records are marked, so none is left. The cell editor must then be empty, committing it must
// succeed although there is no record to store into, and a new record must make the window usable
// again.
TEST_F(RecordCommandsTest, PackOfEveryRecordLeavesAnEmptyUsableWindow) {
  BrowseWindow* w = Browse("d.dbf", TableBytes({{"NAME", 'C', 10}},
                                               {{{"a"}, true}, {{"b"}, true}}));
  ASSERT_TRUE(w);
  w->GoToRecord(2);
  CmPack(*w);
  EXPECT_EQ(w->Table->RecordCount(), 0);
  EXPECT_EQ(w->Editor->GetText(), "");
  EXPECT_TRUE(w->CommitCell());
  BrowseMenuPopup(*w);
  EXPECT_TRUE(Grayed(CM_DELETE_RECORD));
  EXPECT_TRUE(Grayed(CM_EDITUNDO));
  CmNewRecord(*w);
  EXPECT_EQ(w->Table->RecordCount(), 1);
  EXPECT_EQ(Record(*w), 1);
}

TEST_F(RecordCommandsTest, PackBehindTheScrollableRangeMovesTheRange) {
  std::vector<Row> rows;
  // Records 21 to 40 are marked deleted, so the 25 hidden records set below are more than the 20
  // that remain after packing.
  for (int i = 1; i <= 40; ++i) rows.push_back({{std::to_string(i)}, i > 20});
  BrowseWindow* w = Browse("n.dbf", TableBytes({{"NR", 'C', 6}}, rows));
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->SetHiddenRecords(25));
  w->GoToRecord(35);
  CmPack(*w);
  ASSERT_EQ(w->Table->RecordCount(), 20);
  // The hidden part has to shrink, or no record would be left to scroll through. If 10 stay
  // hidden, record 20 is row 10 and the bar ends at 10.
  EXPECT_LE(w->HiddenRecords(), 10);
  EXPECT_EQ(Record(*w), 20) << "the cursor lay past the end: it goes to the new last record";
  EXPECT_EQ(w->Editor->GetText(), "20");
  // The bottom edge of the cursor's row must lie inside the pane, so the last record is fully
  // visible.
  EXPECT_LE(w->RowY(w->CurRow) + w->Pane->LineHeight, w->Pane->GetClientRect().bottom);
  EXPECT_EQ(BarMaximum(*w), 20 - w->HiddenRecords());
}

// Unlike a new record, packing depends on the cell being stored first. When the cell is refused
// the file stays byte for byte the same, with records 2 and 4 still in it.
TEST_F(RecordCommandsTest, PackWithAnInvalidCellDoesNothing) {
  const std::string original = FiveNames();
  BrowseWindow* w = Browse("k.dbf", original);
  ASSERT_TRUE(w);
  w->GoToColumn(1);
  uitest::SendText(w->Editor, "x");
  CmPack(*w);
  EXPECT_EQ(w->Table->RecordCount(), 5);
  EXPECT_EQ(ReadHostFile("k.dbf"), original);
}

// An empty selection leaves nothing to cut, copy or delete. Selecting the first two letters of
// Anna enables the three commands at the next refresh.
TEST_F(RecordCommandsTest, CutCopyAndDeleteFollowTheSelection) {
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  w->Editor->SetSelection(0, 0);
  BrowseMenuPopup(*w);
  for (unsigned id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITDELETE}) EXPECT_TRUE(Grayed(id)) << id;
  w->Editor->SetSelection(0, 2);
  BrowseMenuPopup(*w);
  for (unsigned id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITDELETE}) EXPECT_FALSE(Grayed(id)) << id;
}

TEST_F(RecordCommandsTest, UndoFollowsTheEditor) {
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  BrowseMenuPopup(*w);
  // A freshly loaded cell must not count as an edit, so there is nothing to undo until a key is
  // typed.
  EXPECT_TRUE(Grayed(CM_EDITUNDO));
  uitest::SendText(w->Editor, "x");
  BrowseMenuPopup(*w);
  EXPECT_FALSE(Grayed(CM_EDITUNDO));
}

// Tests both sides of the limit: four records are too few, and the fifth, added by the command
// itself, enables the item.
TEST_F(RecordCommandsTest, FirstVisibleRecordNeedsFiveRecords) {
  BrowseWindow* w = Browse("n.dbf", NumberedTable(4));
  ASSERT_TRUE(w);
  BrowseMenuPopup(*w);
  EXPECT_TRUE(Grayed(CM_FIRST_VISIBLE));
  CmNewRecord(*w);
  BrowseMenuPopup(*w);
  EXPECT_FALSE(Grayed(CM_FIRST_VISIBLE));
}

TEST_F(RecordCommandsTest, TheMenusFollowTheActiveWindow) {
  BrowseWindow* first = Browse("k.dbf", FiveNames());
  BrowseWindow* second = Browse("n.dbf", NumberedTable(3));
  ASSERT_TRUE(first && second);
  const unsigned commands[] = {CM_NEW_RECORD, CM_GOTO_RECORD, CM_SEARCH, CM_SEARCH_NEXT, CM_PACK,
                               CM_SAVE_AS};
  // Calls the menu code directly, without switching windows, so that graying and enabling can be
  // checked one after the other.
  BrowseMenuActivate(*first, false);
  EXPECT_TRUE(PopupGrayed(POS_EDIT_MENU));
  EXPECT_TRUE(PopupGrayed(POS_DATA_MENU));
  for (unsigned id : commands) EXPECT_TRUE(Grayed(id)) << id;
  BrowseMenuActivate(*second, true);
  EXPECT_FALSE(PopupGrayed(POS_EDIT_MENU));
  EXPECT_FALSE(PopupGrayed(POS_DATA_MENU));
  for (unsigned id : commands) EXPECT_FALSE(Grayed(id)) << id;
}

// Activation through the MDI client, as the user switches windows.
TEST_F(RecordCommandsTest, SwitchingWindowsKeepsTheMenusEnabled) {
  BrowseWindow* first = Browse("k.dbf", FiveNames());
  BrowseWindow* second = Browse("n.dbf", NumberedTable(3));
  ASSERT_TRUE(first && second);
  first->Activate();
  uitest::ProcessEvents();
  EXPECT_TRUE(first->IsActiveChild());
  EXPECT_FALSE(PopupGrayed(POS_DATA_MENU));
  EXPECT_FALSE(Grayed(CM_PACK));
  // Switching deactivates one window and activates another. If the graying for the first took
  // effect last, the menus would stay gray with a table window in front.
  second->Activate();
  uitest::ProcessEvents();
  EXPECT_FALSE(PopupGrayed(POS_DATA_MENU));
  EXPECT_FALSE(Grayed(CM_SAVE_AS));
}

// The accelerators of the frame reach the window's commands through the focused cell editor.
TEST_F(RecordCommandsTest, TheKeysReachTheCommands) {
  app->SetAccelerators(MainAccelerators());
  BrowseWindow* w = Browse("k.dbf", FiveNames());
  ASSERT_TRUE(w);
  // The keys are sent to the cell editor and have to pass from there to the frame's accelerators,
  // so the editor needs the focus.
  w->Editor->SetFocus();
  uitest::SendKey(w->Editor, sys::VK_F2);
  EXPECT_EQ(w->Table->RecordCount(), 6);
  EXPECT_EQ(Record(*w), 6);
  uitest::SendKey(w->Editor, sys::VK_F2, gui::MOD_SHIFT);
  // Shift+F2 marks the record that F2 has just added, which is why the flag of record 6 is read.
  EXPECT_EQ(StoredField("k.dbf", 6, -1, 1), "*");
  // No search has been made yet, so F3 has no term to repeat and reports that.
  user->ExpectMessageBox("Kein Suchbegriff angegeben!", gui::IDOK);
  uitest::SendKey(w->Editor, sys::VK_F3);
  user->ExpectDialog(TypeIntoInput("3"));
  uitest::SendKey(w->Editor, 'G', gui::MOD_CONTROL);
  EXPECT_EQ(Record(*w), 3);
  user->ExpectDialog([](gui::Window& window) {
    gui::Dialog& d = AsDialog(window);
    // The second entry of the field list is chosen, and the cursor, so far in column 0, must land
    // in column 1.
    d.SetCurSel(IDC_GOTO_FIELD, 1);
    Press(d, gui::IDOK);
  });
  uitest::SendKey(w->Editor, 'F', gui::MOD_CONTROL);
  EXPECT_EQ(w->CurColumn, 1);
  // An empty queue proves that the message box and both dialogs really appeared.
  EXPECT_EQ(user->PendingAnswers(), 0u);
}

}  // namespace
}  // namespace quillet::test
