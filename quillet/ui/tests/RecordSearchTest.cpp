/*
 * Tests the record search on two levels: SearchStartRecord and FindRecord directly on a TableFile,
 * and SearchRecords, CmSearch and CmSearchNext through a BrowseWindow with scripted dialogs and
 * message boxes. A scan yields a record number counted from 1, or 0 for none, which the window
 * turns into a cursor move or a message. The block tests use a table larger than one read block
 * and hold FindRecord against a plain loop over the records. Expected boxes, dialogs, keys and
 * read faults have to be set up before the call that meets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/dos/FaultInjection.h"
#include "platform/system/CodePage.h"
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

// All rows share one open table, so they can be read against each other: "   12" stands in records
// 1 and 4, which gives 1 ascending and 4 descending.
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
    // The start depends on the cursor's column. With the cursor in the searched field of record 4
    // an ascending search begins at 5; from another column record 4 itself comes first. On the
    // last record ascending, or the first descending, nothing is left to search and the result has
    // to be 0.
    const int32_t start =
        SearchStartRecord(spec, c.fromStart, table->RecordCount(), c.cursorRecord, c.cursorColumn);
    EXPECT_EQ(FindRecord(*table, spec, start), c.found);
  }
}

// A record that cannot be read ends the scan instead of being skipped: Weber stands in record 6,
// behind the damaged record 3, and still 0 comes back.
TEST_F(RecordSearchTest, AReadErrorEndsTheScanWithoutAMatch) {
  std::unique_ptr<TableFile> table = OpenSearchTable();
  ASSERT_TRUE(table);
  SearchSpec spec;
  spec.FieldIndex = kName;
  spec.Comparison = CompareEqual;
  spec.Value = "Weber";
  // Record 3 cannot be read, and the engine's retry question is abandoned.
  const TableHeader& h = table->GetHeader();
  // Two whole records lie between the header and record 3; the extra 1 steps over the deletion
  // flag into the first field.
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
  // CurRow is relative to the hidden records, so the sum is the record number.
  EXPECT_EQ(w->CurRow + w->HiddenRecords(), 4);
  EXPECT_EQ(w->CurColumn, kNr);
  EXPECT_EQ(w->Editor->GetText(), "   12");
  // F3 goes on behind the match, downwards.
  CmSearchNext(*w);
  // From record 4 in the searched column the search starts at 3 and reaches the other "   12" in
  // record 1.
  EXPECT_EQ(w->CurRow + w->HiddenRecords(), 1);
  EXPECT_TRUE(user->MessageBoxes().empty());
}

// The cursor is not in AKTIV, so its own record 5 is searched first. It already holds a true
// value, which leaves the row alone and changes only the column.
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

// A fresh window has no search to repeat. Going through BrowseCommand also checks that the command
// counts as handled although only a message came of it.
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

// The choices left alone in the dialog matter: first field, ascending, whole file. So the match is
// record 2 although the cursor stands on 5; from the cursor downwards no record contains "ab".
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
  // The next search starts at 4 and ends at the last record. It does not wrap round to record 2.
  user->ExpectMessageBox("Wert nicht gefunden!", gui::IDOK);
  CmSearchNext(*w);
  EXPECT_EQ(w->CurRow, 3);
}

// A whole-file search begins at record 1, not at the first scrollable record 51. Only the sum of
// CurRow and HiddenRecords identifies record 7, however the two are split after the move.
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

// Weber is found in record 6, but the cursor cannot leave a cell whose text is refused: April has
// 30 days. The move would change row and column, yet it may beep only once, and the typed text
// stays in the editor.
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


// Tables of several read blocks (117 records each), whose distinct values lie on both sides of
// every block boundary and at both ends. NAME holds ANSI "ü" as OEM 0x81, which sorts below the
// letters as stored but above them as shown.
constexpr int32_t kPerBlock = 117;
// 371 records: three full blocks and a short last one of 20.
constexpr int32_t kBlockRecords = 3 * kPerBlock + 20;

// True on both sides of each block edge and near the ends: records 1, 2, 117, 118, 234, 235, 351,
// 352 and 371.
bool AtBoundary(int32_t k) {
  const int32_t r = k % kPerBlock;
  return r == 0 || r == 1 || k == kBlockRecords || k == 2;
}

// Builds rows in which a wrong step at a block edge changes the result: 99, 20301231 and T occur
// only in boundary records. F1 and F2 supply width; a record takes 1 + 40 + 6 + 8 + 1 + 250 + 250
// = 556 bytes.
std::string BlockTable(sys::TextPage page) {
  std::vector<Row> rows;
  for (int32_t k = 1; k <= kBlockRecords; ++k) {
    const std::string n = std::to_string(k);
    // In ANSI; stored in the page the test gives the table.
    std::string name = AtBoundary(k) ? "\xFC" "ber Rand " + n : (k % 3 ? "mitte " : "Mitte ") + n;
    // Coming last, this overrides the names above even at a boundary: record 235 holds Müller, not
    // über Rand 235.
    if (k % 5 == 0) name = "M\xFCller";
    const std::string stored =
        page == sys::TextPage::Cp850 ? sys::AnsiToOem(name) : sys::AnsiToText(page, name, 40);
    rows.push_back(Row{{stored, AtBoundary(k) ? "99" : std::to_string(k % 50),
                        AtBoundary(k) ? "20301231" : "19990101", AtBoundary(k) ? "T" : "N",
                        std::string(250, 'f'), std::string(250, 'g')},
                       k % 4 == 0});
  }
  return TableBytes({{"NAME", 'C', 40}, {"NR", 'N', 6}, {"DATUM", 'D', 8}, {"AKTIV", 'L', 1},
                     {"F1", 'C', 250}, {"F2", 'C', 250}},
                    rows);
}

// Folds only a to z, so umlauts keep their case: "über Rand" becomes "üBER RAND". A search value
// may therefore write BER in capitals but needs the small ü.
std::string UpperAz(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The search as the rules say it, one record after another through the engine's text.
int32_t ReferenceSearch(TableFile& table, const SearchSpec& spec, int32_t start) {
  const char type = table.Field(spec.FieldIndex)->FieldType;
  // J, T and Y in either case count as true; everything else, an empty text included, counts as
  // false.
  const auto truth = [](const std::string& s) {
    return !s.empty() && std::string("JTYjty").find(s[0]) != std::string::npos;
  };
  // A start outside the table skips the loop and gives 0, the same answer as for a failed read or
  // no match.
  for (int32_t k = start; k >= 1 && k <= table.RecordCount(); k += spec.Ascending ? 1 : -1) {
    std::string text;
    if (!table.ReadRecord(k) || !table.GetField(spec.FieldIndex, text)) return 0;
    bool match = false;
    if (type == 'L') {
      match = (truth(text) == truth(spec.Value)) == (spec.Comparison == CompareEqual);
    } else {
      const std::string a = spec.CaseSensitive ? text : UpperAz(text);
      const std::string b = spec.CaseSensitive ? spec.Value : UpperAz(spec.Value);
      const int c = a.compare(b);  // unsigned bytes
      switch (spec.Comparison) {
        case CompareGreater: match = c > 0; break;
        case CompareGreaterEqual: match = c >= 0; break;
        case CompareEqual: match = c == 0; break;
        case CompareLessEqual: match = c <= 0; break;
        case CompareLess: match = c < 0; break;
        case CompareNotEqual: match = c != 0; break;
        // An empty value is contained in every text, so it matches the first record looked at.
        case CompareContains: match = a.find(b) != std::string::npos; break;
      }
    }
    if (match) return k;
  }
  return 0;
}

struct PageCase {
  const char* name;
  sys::TextPage page;
  const char* cpg;  // nullptr: none, the table is in 850
};

class SearchBlocksTest : public RecordSearchTest, public ::testing::WithParamInterface<PageCase> {};

// Checks FindRecord against ReferenceSearch for each combination of value, comparison, case,
// direction and start. The values are ANSI for all pages, whatever bytes the file holds.
TEST_P(SearchBlocksTest, FindsWhatTheRecordByRecordSearchFinds) {
  const PageCase& c = GetParam();
  WriteHostFile("b.dbf", BlockTable(c.page));
  if (c.cpg) WriteHostFile("b.cpg", c.cpg);
  std::unique_ptr<TableFile> table = TableFile::Open("C:\\B.DBF");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->TextPage(), c.page);
  // 556 × 117 = 65,052, and a 118th record would pass 65,536. If the record width changes,
  // kPerBlock has to follow, or the starts below no longer sit on block edges.
  ASSERT_EQ(table->GetHeader().RecordLength * kPerBlock, 65'052);  // 117 records a block
  // Hits and misses are mixed: über Rand 117 closes the first block, while no record is named über
  // Rand 235. Numbers are padded to the six bytes of NR. The date value "2" sorts between 19990101
  // and 20301231, so greater and less split the table there.
  const std::vector<std::pair<int16_t, std::vector<std::string>>> values = {
      {kName,
       {"\xFC" "ber Rand 117", "\xFC" "BER RAND 235", "m\xFCller", "z", "Mitte 5", "rand 2", "", "mitte 3"}},
      {kNr, {"    99", "    12", "     9"}},
      {kDatum, {"20301231", "2"}},
      {kAktiv, {"T", "n"}},
  };
  const int32_t starts[] = {1,   2,   kPerBlock - 1, kPerBlock, kPerBlock + 1, 2 * kPerBlock,
                            2 * kPerBlock + 1, kBlockRecords - 1, kBlockRecords};
  int compared = 0;
  // The comparison loop relies on codes without a gap from CompareGreater to CompareContains.
  // Logical fields take only equal and not equal, as ReferenceSearch treats any other comparison
  // as not equal.
  for (const auto& [field, texts] : values)
    for (const std::string& value : texts)
      for (int16_t comparison = CompareGreater; comparison <= CompareContains; ++comparison)
        for (bool caseSensitive : {false, true})
          for (bool ascending : {true, false})
            for (int32_t start : starts) {
              if (field == kAktiv && comparison != CompareEqual && comparison != CompareNotEqual) continue;
              SearchSpec spec;
              spec.FieldIndex = field;
              spec.Comparison = comparison;
              spec.Value = value;
              spec.CaseSensitive = caseSensitive;
              spec.Ascending = ascending;
              const int32_t expected = ReferenceSearch(*table, spec, start);
              ASSERT_EQ(FindRecord(*table, spec, start), expected)
                  << "field " << field << " '" << value << "' comparison " << comparison
                  << (caseSensitive ? " with case" : "") << (ascending ? " up" : " down")
                  << " from " << start;
              compared += expected != 0;
            }
  // Only searches with a match are counted, so the test cannot pass merely because both sides keep
  // finding nothing.
  EXPECT_GT(compared, 1000);
}

// The ü is stored differently in each page: 0x81 in 850, 0xFC in 1252, and the two bytes 0xC3 0xBC
// in UTF-8.
INSTANTIATE_TEST_SUITE_P(Pages, SearchBlocksTest,
                         ::testing::Values(PageCase{"Oem850", sys::TextPage::Cp850, nullptr},
                                           PageCase{"Ansi", sys::TextPage::Cp1252, "1252"},
                                           PageCase{"Utf8", sys::TextPage::Utf8, "UTF-8"}),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// A damaged record inside a block: the records before it in the search's order are searched,
// the question comes for it alone, and a retry goes on from it.
TEST_F(RecordSearchTest, AReadErrorInsideABlockAsksForItsRecord) {
  WriteHostFile("b.dbf", BlockTable(sys::TextPage::Cp850));
  std::unique_ptr<TableFile> table = TableFile::Open("C:\\B.DBF");
  ASSERT_TRUE(table);
  const TableHeader& h = table->GetHeader();
  // The 7 lands inside NAME. Record 40, for example, is hit 39 × 556 + 7 = 21,691 bytes behind the
  // header.
  const auto at = [&h](int32_t k) { return int64_t{h.HeaderLength} + int64_t{k - 1} * h.RecordLength + 7; };
  // The bad records are multiples of 5, so their neighbours carry names that occur only once.
  // "Mitte 41" finds the stored "mitte 41" because the search ignores case unless told otherwise.
  struct Case {
    bool ascending;
    int32_t start, bad;
    const char* value;  // the first match is behind the bad record
    int32_t found;
  };
  // 5 × "Müller" up to 60, boundary records "über Rand …".
  const Case cases[] = {
      {true, 1, 40, "Mitte 41", 41},
      {true, 50, 50, "Mitte 51", 51},            // the first record of the search
      {false, kBlockRecords, 300, "Mitte 299", 299},
      {false, 200, 150, "Mitte 149", 149},       // above and below it in one block
      {false, 150, 150, "Mitte 149", 149},
  };
  size_t boxes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    SearchSpec spec;
    spec.FieldIndex = kName;
    spec.Comparison = CompareEqual;
    spec.Value = c.value;
    spec.Ascending = c.ascending;
    // Given up: nothing found, and the records before it were searched.
    dos::testing::InjectBadByte("b.dbf", at(c.bad), dos::kReadError, -1);
    user->ExpectMessageBox("Fehler beim Lesen - Wiederholen?", gui::IDCANCEL);
    EXPECT_EQ(FindRecord(*table, spec, c.start), 0);
    // Now the value of the record just before the bad one in search order. It lies in the same
    // block and has to be found without a question: the count below rises by one for both searches
    // together.
    spec.Value = c.ascending ? "Mitte " + std::to_string(c.bad - 1) : "Mitte " + std::to_string(c.bad + 1);
    if (c.bad != c.start) {
      EXPECT_EQ(FindRecord(*table, spec, c.start), c.ascending ? c.bad - 1 : c.bad + 1);
    }
    EXPECT_EQ(user->MessageBoxes().size(), ++boxes);
    dos::testing::ClearFaults();
    // Once: a retry reads it and goes on.
    spec.Value = c.value;
    dos::testing::InjectBadByte("b.dbf", at(c.bad), dos::kReadError, 1);
    user->ExpectMessageBox("Fehler beim Lesen - Wiederholen?", gui::IDYES);
    EXPECT_EQ(FindRecord(*table, spec, c.start), c.found);
    EXPECT_EQ(user->MessageBoxes().size(), ++boxes);
    dos::testing::ClearFaults();
  }
}

// The key waits in the queue before the search begins, and the only match is the last record, 371.
// Stopping counts as neither match nor miss, so there is no message and no move.
TEST_F(RecordSearchTest, EscapeStopsALongSearchSilently) {
  BrowseWindow* w = Browse("b.dbf", BlockTable(sys::TextPage::Cp850));
  ASSERT_TRUE(w);
  w->GoToRecord(3);
  w->Search.FieldIndex = kName;
  w->Search.Comparison = CompareEqual;
  w->Search.Value = "\xFC" "ber Rand " + std::to_string(kBlockRecords);
  uitest::PostKey(nullptr, sys::VK_ESCAPE);
  SearchRecords(*w, true);
  EXPECT_TRUE(user->MessageBoxes().empty());
  EXPECT_EQ(w->CurRow + w->HiddenRecords(), 3);
  EXPECT_EQ(w->CurColumn, kName);
  // Without the key it goes to the end.
  SearchRecords(*w, true);
  // Reaching 371 also shows that the first search took the key; left in the queue, it would stop
  // this one too.
  EXPECT_EQ(w->CurRow + w->HiddenRecords(), kBlockRecords);
}
}  // namespace
}  // namespace quillet::test
