#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/DosError.h"
#include "platform/dos/FaultInjection.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/testing/Input.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/AboutDialog.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/GridPane.h"
#include "quillet/ui/tests/TableFixture.h"

namespace quillet::test {
namespace {

class SharedTableViewTest : public BrowserTest {
 protected:
  void Repaint(BrowseWindow& w) {
    w.Pane->Invalidate(true);
    uitest::ProcessEvents();
  }
};

// Whatever the user answers to a read error in a repaint, the repaints that follow (the
// question's own closing brings one) do not ask for the same row again.
struct AnswerCase {
  const char* name;
  int answer;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ReadErrorInRepaintTest : public SharedTableViewTest,
                               public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ReadErrorInRepaintTest, AsksOnceForTheRow) {
  BrowseWindow* w = Browse("k.dbf", NumberedTable(3));
  ASSERT_TRUE(w);
  uitest::ProcessEvents();
  w->Table->ForgetReadWindow();
  // A disk that fails every read from now on.
  dos::testing::InjectFault(dos::testing::FaultOp::Read, "k.dbf", dos::kReadError, 0, 1000);
  user->ExpectMessageBox("Fehler beim Lesen - Wiederholen?", GetParam().answer);
  for (int i = 0; i < 3; ++i) Repaint(*w);
  dos::testing::ClearFaults();
  EXPECT_EQ(user->PendingAnswers(), 0u);
  // Once the user moves on, the row is read again.
  w->MoveRow(+1);
  Repaint(*w);
  EXPECT_EQ(w->Editor->GetText(), "2");
}

INSTANTIATE_TEST_SUITE_P(Answers, ReadErrorInRepaintTest,
                         ::testing::Values(AnswerCase{"No", gui::IDNO},
                                           AnswerCase{"Cancel", gui::IDCANCEL}));

TEST_F(SharedTableViewTest, ATableShortenedOutsideIsToldOnceAndShownAsItIsNow) {
  BrowseWindow* w = Browse("k.dbf", NumberedTable(10));
  ASSERT_TRUE(w);
  w->GoToRecord(9);
  uitest::ProcessEvents();
  // Another program keeps the first four records.
  std::string bytes = NumberedTable(4);
  WriteHostFile("k.dbf", bytes);
  w->Table->ForgetReadWindow();
  user->ExpectMessageBox("Die Datei wurde von einem anderen Programm verk\xFC" "rzt!", gui::IDOK);
  for (int i = 0; i < 3; ++i) Repaint(*w);
  EXPECT_EQ(user->PendingAnswers(), 0u);
  EXPECT_EQ(w->Table->RecordCount(), 4);
  EXPECT_EQ(w->CurRow + w->HiddenRecords(), 4) << "the cursor on the last record there is";
  EXPECT_EQ(w->Editor->GetText(), "4");
}

TEST_F(SharedTableViewTest, AChangeRefusedAfterAnotherProgramsAppendIsRepeatedByTheUser) {
  BrowseWindow* w = Browse("k.dbf", NumberedTable(3));
  ASSERT_TRUE(w);
  uitest::ProcessEvents();
  // Another program (no lock) appends a fourth record.
  WriteHostFile("k.dbf", NumberedTable(4));
  uitest::SendText(w->Editor, "X");
  user->ExpectMessageBox("Die Datei wurde von einem anderen Programm ge\xE4" "ndert! Die \xC4" "nderung "
                         "wurde nicht gespeichert - bitte wiederholen.",
                         gui::IDOK);
  uitest::SendKey(w->Editor, sys::VK_DOWN);
  EXPECT_EQ(user->PendingAnswers(), 0u);
  EXPECT_EQ(w->CurRow, 1);
  EXPECT_EQ(w->Table->RecordCount(), 4);
  EXPECT_EQ(StoredField("k.dbf", 1, 0, 1), "1");
  // The user types it again: it is stored, and the other program's record stays.
  uitest::SendText(w->Editor, "X");
  uitest::SendKey(w->Editor, sys::VK_DOWN);
  EXPECT_EQ(w->CurRow, 2);
  EXPECT_EQ(StoredField("k.dbf", 1, 0, 1), "X");
  EXPECT_EQ(StoredField("k.dbf", 4, 0, 1), "4");
}

TEST_F(SharedTableViewTest, AFileReplacedByOneAnotherProgramHoldsIsShownForViewing) {
  BrowseWindow* w = Browse("k.dbf", NumberedTable(3));
  ASSERT_TRUE(w);
  uitest::ProcessEvents();
  // Another program saves the table anew (a new file renamed over it) and keeps it locked.
  WriteHostFile("new.tmp", NumberedTable(4));
  std::filesystem::rename(HostPath("new.tmp"), HostPath("k.dbf"));
  std::unique_ptr<TableFile> other = TableFile::Open("C:\\K.DBF");
  ASSERT_NE(other, nullptr);
  ASSERT_FALSE(other->IsReadOnly());
  uitest::SendText(w->Editor, "X");
  user->ExpectMessageBox("Die Datei wurde von einem anderen Programm ge\xE4" "ndert! Die \xC4" "nderung "
                         "wurde nicht gespeichert - bitte wiederholen.",
                         gui::IDOK);
  uitest::SendKey(w->Editor, sys::VK_DOWN);
  EXPECT_EQ(user->PendingAnswers(), 0u);
  EXPECT_TRUE(w->Table->IsReadOnly());
  EXPECT_TRUE(w->GetCaption().ends_with(" [schreibgesch\xFC" "tzt]")) << w->GetCaption();
  EXPECT_EQ(w->Table->RecordCount(), 4);
  other.reset();
  EXPECT_EQ(ReadHostFile("k.dbf"), NumberedTable(4)) << "nothing written into the other's file";
}

// The editor counts what the field holds: bytes in the table's code page.
struct LimitCase {
  const char* name;
  const char* cpg;     // nothing: an undeclared ASCII table, 850
  const char* shown;   // ANSI, in the editor after typing ÄÖÜäöüßÄ
  std::string stored;  // the field's bytes
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class EditorLimitTest : public SharedTableViewTest,
                        public ::testing::WithParamInterface<LimitCase> {};

TEST_P(EditorLimitTest, TypingStopsWhereTheFieldIsFull) {
  const LimitCase& c = GetParam();
  if (c.cpg) WriteHostFile("k.cpg", c.cpg);
  BrowseWindow* w = Browse("k.dbf", TableBytes({{"NAME", 'C', 8}}, {{{"abc"}}, {{"def"}}}));
  ASSERT_TRUE(w);
  uitest::SendText(w->Editor, "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xC4");
  EXPECT_EQ(w->Editor->GetText(), c.shown);
  uitest::SendKey(w->Editor, sys::VK_DOWN);
  EXPECT_EQ(w->CurRow, 2);
  EXPECT_EQ(StoredField("k.dbf", 1, 0, 8), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EditorLimitTest,
    ::testing::Values(
        LimitCase{"Cp850", nullptr, "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xC4",
                  "\x8E\x99\x9A\x84\x94\x81\xE1\x8E"},
        LimitCase{"Utf8", "UTF-8", "\xC4\xD6\xDC\xE4", "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4"}));


// The About box names the active table's code page and how it was decided.
struct PageInfoCase {
  const char* name;
  const char* cpg;  // beside the table, or nothing
  uint8_t driver;   // header byte 29
  std::string stored;
  const char* shown;
};
void PrintTo(const PageInfoCase& c, std::ostream* os) { *os << c.name; }

class AboutPageTest : public SharedTableViewTest,
                      public ::testing::WithParamInterface<PageInfoCase> {};

TEST_P(AboutPageTest, TheAboutBoxNamesTheCodePage) {
  const PageInfoCase& c = GetParam();
  if (c.cpg) WriteHostFile("k.cpg", c.cpg);
  std::string bytes = TableBytes({{"NAME", 'C', 8}}, {{{c.stored}}});
  bytes[29] = static_cast<char>(c.driver);
  BrowseWindow* w = Browse("k.dbf", bytes);
  ASSERT_TRUE(w);
  std::string table, page;
  user->ExpectDialog([&](gui::Window& window) {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    table = dialog.GetDlgItemText(IDC_ABOUT_TABLE);
    page = dialog.GetDlgItemText(IDC_ABOUT_CODEPAGE);
    dialog.DispatchCommand(gui::IDOK);
  });
  AboutDialog about(w, w->Table);
  about.Execute();
  EXPECT_EQ(user->PendingAnswers(), 0u);
  EXPECT_EQ(table, "k.dbf");
  EXPECT_EQ(page, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, AboutPageTest,
    ::testing::Values(
        PageInfoCase{"Guessed", nullptr, 0x00, "M\x81ller", "Codepage 850 (erkannt)"},
        PageInfoCase{"GuessedAnsi", nullptr, 0x00, "M\xFCller", "Codepage Windows-1252 (erkannt)"},
        PageInfoCase{"Header", nullptr, 0x03, "abc", "Codepage Windows-1252 (laut Dateikopf)"},
        PageInfoCase{"Cpg", "UTF-8", 0x02, "abc", "Codepage UTF-8 (laut .cpg-Datei)"}));

}  // namespace
}  // namespace quillet::test
