#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/dos/FaultInjection.h"
#include "platform/testing/Input.h"
#include "quillet/engine/TableFile.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/BrowseCommands.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/RecordMatch.h"
#include "quillet/ui/RecordSearch.h"
#include "quillet/ui/tests/CommandTestSupport.h"

namespace quillet::test {
namespace {

constexpr int16_t kName = 0, kNr = 1, kDatum = 2, kAktiv = 3;

struct ScanCase {
  const char* name;
  int16_t field;
  int16_t comparison;
  const char* value;
  bool caseSensitive;
  bool ascending;
  bool fromStart;
  int32_t cursorRecord;
  int16_t cursorColumn;
  int32_t found;  // 0: none
};

// The scan over the table file, start record and direction included.
const ScanCase kScanCases[] = {
    {"NumberUnpaddedMissesPadded", kNr, CompareEqual, "12", false, true, true, 1, 0, 0},
    {"NumberAsStored", kNr, CompareEqual, "   12", false, true, true, 1, 0, 1},
    {"NumberAsStoredDescending", kNr, CompareEqual, "   12", false, false, true, 1, 0, 4},
    {"ContainsWithoutCase", kName, CompareContains, "ab", false, true, true, 1, 0, 2},
    {"ContainsWithCase", kName, CompareContains, "ab", true, true, true, 1, 0, 3},
    {"UmlautAsShown", kName, CompareEqual, "m\xFCller", false, true, true, 1, 0, 4},
    {"DateDotted", kDatum, CompareEqual, "29.02.1996", false, true, true, 1, 0, 0},
    {"DateStored", kDatum, CompareEqual, "19960229", false, true, true, 1, 0, 1},
    {"LogicalTrue", kAktiv, CompareEqual, "T", false, true, true, 1, 0, 1},
    {"LogicalFalse", kAktiv, CompareEqual, "N", false, true, true, 1, 0, 2},
    {"LogicalUnequal", kAktiv, CompareNotEqual, "J", false, true, true, 1, 0, 2},
    // The cursor in the searched field: the search goes on behind it.
    {"LogicalNextFromCursor", kAktiv, CompareEqual, "T", false, true, false, 1, kAktiv, 4},
    {"LogicalNextAgain", kAktiv, CompareEqual, "T", false, true, false, 4, kAktiv, 5},
    // The cursor in another field: its own record counts.
    {"OwnRecordCounts", kName, CompareContains, "ab", false, true, false, 3, kNr, 3},
    // Records above the cursor are never looked at ascending.
    {"NeverAbove", kName, CompareContains, "ab", false, true, false, 4, kNr, 0},
    {"DescendingFromCursor", kName, CompareContains, "ab", false, false, false, 6, kNr, 3},
    {"DescendingInFieldSkipsOwn", kName, CompareContains, "ab", false, false, false, 3, kName, 2},
    {"DescendingWholeFileFromLast", kAktiv, CompareEqual, "T", false, false, true, 1, 0, 5},
    {"LastRecordInFieldEnds", kName, CompareNotEqual, "", false, true, false, 6, kName, 0},
    {"FirstRecordInFieldEndsDescending", kName, CompareNotEqual, "", false, false, false, 1, kName,
     0},
    {"LessFindsTheFirstSmaller", kName, CompareLess, "N", false, true, true, 1, 0, 1},
};

class RecordSearchTest : public BrowserTest {
 protected:
  std::unique_ptr<TableFile> OpenSearchTable() {
    WriteHostFile("s.dbf", SearchTable());
    return TableFile::Open("C:\\S.DBF");
  }
};

TEST_F(RecordSearchTest, ScansFromTheStartRecordInTheDirection) {
  std::unique_ptr<TableFile> table = OpenSearchTable();
  ASSERT_TRUE(table);
  for (const ScanCase& c : kScanCases) {
    SCOPED_TRACE(c.name);
    SearchSpec spec;
    spec.FieldIndex = c.field;
    spec.Comparison = c.comparison;
    spec.Value = c.value;
    spec.CaseSensitive = c.caseSensitive;
    spec.Ascending = c.ascending;
    const int32_t start =
        SearchStartRecord(spec, c.fromStart, table->RecordCount(), c.cursorRecord, c.cursorColumn);
    EXPECT_EQ(FindRecord(*table, spec, start), c.found);
  }
}

TEST_F(RecordSearchTest, AReadErrorEndsTheScanWithoutAMatch) {
  std::unique_ptr<TableFile> table = OpenSearchTable();
  ASSERT_TRUE(table);
  SearchSpec spec;
  spec.FieldIndex = kName;
  spec.Comparison = CompareEqual;
  spec.Value = "Weber";
  // Record 3 cannot be read, and the engine's retry question is abandoned.
  const TableHeader& h = table->GetHeader();
  dos::testing::InjectBadByte("s.dbf", int64_t{h.HeaderLength} + 2 * h.RecordLength + 1, 101, -1);
  user->ExpectMessageBox("Fehler beim Schreiben - Wiederholen?", gui::IDCANCEL);
  EXPECT_EQ(FindRecord(*table, spec, 1), 0);
  dos::testing::ClearFaults();
  EXPECT_EQ(FindRecord(*table, spec, 1), 6);
}

TEST_F(RecordSearchTest, AMatchMovesTheCursorToItsCell) {
  BrowseWindow* w = Browse("s.dbf", SearchTable());
  ASSERT_TRUE(w);
  w->Search.FieldIndex = kNr;
  w->Search.Comparison = CompareEqual;
  w->Search.Value = "   12";
  w->Search.Ascending = false;
  SearchRecords(*w, true);
  EXPECT_EQ(w->CurRow + w->HiddenRecords(), 4);
  EXPECT_EQ(w->CurColumn, kNr);
  EXPECT_EQ(w->Editor->GetText(), "   12");
  // F3 goes on behind the match, downwards.
  CmSearchNext(*w);
  EXPECT_EQ(w->CurRow + w->HiddenRecords(), 1);
  EXPECT_TRUE(user->MessageBoxes().empty());
}

TEST_F(RecordSearchTest, AMatchInTheCursorsRecordMovesOnlyTheColumn) {
  BrowseWindow* w = Browse("s.dbf", SearchTable());
  ASSERT_TRUE(w);
  w->GoToRecord(5);
  ASSERT_EQ(w->CurRow, 5);
  w->Search.FieldIndex = kAktiv;
  w->Search.Comparison = CompareEqual;
  w->Search.Value = "J";
  SearchRecords(*w, false);
  EXPECT_EQ(w->CurRow, 5);
  EXPECT_EQ(w->CurColumn, kAktiv);
}

TEST_F(RecordSearchTest, NoMatchSaysSoAndLeavesTheCursor) {
  BrowseWindow* w = Browse("s.dbf", SearchTable());
  ASSERT_TRUE(w);
  w->GoToRecord(2);
  w->Search.FieldIndex = kNr;
  w->Search.Comparison = CompareEqual;
  w->Search.Value = "12";  // stored as "   12": no match
  user->ExpectMessageBox("Wert nicht gefunden!", gui::IDOK);
  SearchRecords(*w, true);
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].caption, std::optional<std::string>("Achtung!"));
  EXPECT_EQ(user->MessageBoxes()[0].style, gui::MB_ICONEXCLAMATION | gui::MB_OK);
  EXPECT_EQ(w->CurRow, 2);
  EXPECT_EQ(w->CurColumn, kName);
}

TEST_F(RecordSearchTest, SearchNextBeforeAnySearchAsksForOne) {
  BrowseWindow* w = Browse("s.dbf", SearchTable());
  ASSERT_TRUE(w);
  user->ExpectMessageBox("Kein Suchbegriff angegeben!", gui::IDOK);
  EXPECT_TRUE(BrowseCommand(*w, CM_SEARCH_NEXT));
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].caption, std::optional<std::string>("Achtung!"));
  EXPECT_EQ(w->CurRow, 1);
}

TEST_F(RecordSearchTest, AnEmptyTableIsNotSearched) {
  BrowseWindow* w = Browse("e.dbf", TableBytes({{"NAME", 'C', 10}}, {}));
  ASSERT_TRUE(w);
  w->Search.FieldIndex = 0;
  w->Search.Comparison = CompareNotEqual;
  SearchRecords(*w, true);  // no "Wert nicht gefunden!" either
  EXPECT_TRUE(user->MessageBoxes().empty());
}

TEST_F(RecordSearchTest, TheSearchDialogsOkSearchesFromTheStart) {
  BrowseWindow* w = Browse("s.dbf", SearchTable());
  ASSERT_TRUE(w);
  w->GoToRecord(5);
  user->ExpectDialog([](gui::Window& window) {
    gui::Dialog& d = AsDialog(window);
    d.SetDlgItemText(IDC_SEARCH_VALUE, "ab");
    d.CheckRadioButton(IDC_SEARCH_GREATER, IDC_SEARCH_CONTAINS, IDC_SEARCH_CONTAINS);
    Press(d, gui::IDOK);
  });
  CmSearch(*w);
  EXPECT_EQ(w->CurRow, 2);
  EXPECT_EQ(w->CurColumn, kName);
  EXPECT_EQ(w->Search.Value, "ab");
  EXPECT_EQ(w->Search.Comparison, CompareContains);
  // F3 finds the next one, then no more.
  CmSearchNext(*w);
  EXPECT_EQ(w->CurRow, 3);
  user->ExpectMessageBox("Wert nicht gefunden!", gui::IDOK);
  CmSearchNext(*w);
  EXPECT_EQ(w->CurRow, 3);
}

TEST_F(RecordSearchTest, TheSearchReachesRecordsBeforeTheFirstScrollable) {
  BrowseWindow* w = Browse("n.dbf", NumberedTable(100));
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->SetHiddenRecords(50));
  w->Search.FieldIndex = 0;
  w->Search.Comparison = CompareEqual;
  w->Search.Value = "7";
  SearchRecords(*w, true);
  EXPECT_EQ(w->CurRow + w->HiddenRecords(), 7);
  EXPECT_EQ(w->Editor->GetText(), "7");
}

TEST_F(RecordSearchTest, AMatchWithAnInvalidCellPendingBeepsOnceAndStays) {
  BrowseWindow* w = Browse("s.dbf", SearchTable());
  ASSERT_TRUE(w);
  w->GoToColumn(kDatum);
  uitest::SendText(w->Editor, "31.4.1992");
  w->Search.FieldIndex = kName;
  w->Search.Comparison = CompareEqual;
  w->Search.Value = "Weber";
  SearchRecords(*w, true);
  EXPECT_EQ(user->Beeps(), 1);
  EXPECT_EQ(w->CurRow, 1);
  EXPECT_EQ(w->CurColumn, kDatum);
  EXPECT_EQ(w->Editor->GetText(), "31.4.1992");
  EXPECT_TRUE(user->MessageBoxes().empty());
}

}  // namespace
}  // namespace quillet::test
