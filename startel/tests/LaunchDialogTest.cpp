/*
 * Exercises the launcher's main dialog through its own controls, with a scripted user recording
 * beeps, message boxes, help calls and program starts. Each test first puts files and, where
 * needed, an ini in place and only then calls Start, because the first listing and the checked
 * buttons come from what exists at that moment. After that the tests work on launch, either by
 * setting the name field and asking OkProcessing for a verdict, or by clicking, moving the focus
 * and sending list notifications. OkProcessing only decides whether a file is chosen, so these
 * tests can check that no program was started.
 */
#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/testing/Input.h"
#include "startel/resources/StartelIds.h"
#include "startel/tests/StartelFixture.h"

namespace startel::test {
namespace {

using LaunchDialogTest = StartelTest;

// Copies a list box in display order, so a comparison checks the sorting as well as the contents.
// An empty list gives an empty vector.
std::vector<std::string> Entries(gui::Dialog& dialog, int id) {
  std::vector<std::string> entries;
  for (int i = 0; i < dialog.GetCount(id); ++i) entries.push_back(dialog.GetString(id, i));
  return entries;
}

// Returns the lowest checked id of an inclusive range, or 0 when none is checked. It stops at the
// first hit, so a second checked button in the same group would go unnoticed.
int CheckedOf(gui::Dialog& dialog, int first, int last) {
  for (int id = first; id <= last; ++id)
    if (dialog.IsDlgButtonChecked(id)) return id;
  return 0;
}

TEST_F(LaunchDialogTest, WithoutAnIniItStartsInTheRootWithExeNormalAndNoParameters) {
  Write("setup.exe", "MZ");
  Write("liesmich.txt", "x");
  ASSERT_EQ(dos::ChangeDir("C:\\DATEN"), dos::kOk);
  Start();
  EXPECT_EQ(launch->GetCaption(), "Datei ausf\xFChren");
  EXPECT_EQ(launch->GetClassName(), "BorDlgStartel");
  ASSERT_NE(launch->GetMenu(), nullptr);
  EXPECT_EQ(launch->GetDlgItemText(IDC_DIRECTORY), "c:\\");
  // liesmich.txt is missing here because the start pattern *.exe filters the file list. The
  // directory list below is not filtered by it and ends with the drive.
  EXPECT_EQ(Entries(*launch, IDC_FILE_LIST), std::vector<std::string>{"setup.exe"});
  EXPECT_EQ(Entries(*launch, IDC_DIR_LIST),
            (std::vector<std::string>{"[daten]", "[prog]", "[win]", "[-c-]"}));
  EXPECT_EQ(launch->GetDlgItemText(IDC_FILE_NAME), "*.exe");
  EXPECT_EQ(CheckedOf(*launch, IDC_FIRST_TYPE, IDC_LAST_TYPE), IDC_FIRST_TYPE);
  EXPECT_EQ(CheckedOf(*launch, IDC_FIRST_OPTION, IDC_LAST_OPTION), IDC_FIRST_OPTION);
  EXPECT_EQ(launch->GetDlgItemText(IDC_PARAMETERS), "");
  EXPECT_TRUE(launch->IsDlgItemEnabled(gui::IDOK));
  // Ok follows the name field at each change: empty disables it, one character enables it again.
  launch->SetDlgItemText(IDC_FILE_NAME, "");
  EXPECT_FALSE(launch->IsDlgItemEnabled(gui::IDOK));
  launch->SetDlgItemText(IDC_FILE_NAME, "x");
  EXPECT_TRUE(launch->IsDlgItemEnabled(gui::IDOK));
  EXPECT_TRUE(user->ProgramStarts().empty());
}

TEST_F(LaunchDialogTest, StoredSettingsGiveTheStartState) {
  Write("daten/kunden.dbf", "x");
  // The stored numbers are zero-based offsets into the button groups, so Typ=5 checks
  // IDC_FIRST_TYPE + 5 and its pattern lists only the dbf file.
  Ini("Pfad=C:\\DATEN\\\nTyp=5\nStart-Optionen=3\nParameter=-v eins\n");
  Start();
  EXPECT_EQ(launch->GetDlgItemText(IDC_DIRECTORY), "c:\\daten");
  EXPECT_EQ(Entries(*launch, IDC_FILE_LIST), std::vector<std::string>{"kunden.dbf"});
  EXPECT_EQ(CheckedOf(*launch, IDC_FIRST_TYPE, IDC_LAST_TYPE), IDC_FIRST_TYPE + 5);
  EXPECT_EQ(CheckedOf(*launch, IDC_FIRST_OPTION, IDC_LAST_OPTION), IDC_FIRST_OPTION + 3);
  EXPECT_EQ(launch->GetDlgItemText(IDC_PARAMETERS), "-v eins");
}

TEST_F(LaunchDialogTest, AStoredPathThatCannotBeEnteredAndIndexesOutOfRangeAreIgnored) {
  // One index lies above its group and one below it, so both ends of the range check are covered.
  // Each falls back to the first button.
  Ini("Pfad=C:\\GIBTESNICHT\nTyp=9\nStart-Optionen=-1\n");
  Start();
  EXPECT_EQ(launch->GetDlgItemText(IDC_DIRECTORY), "c:\\");
  EXPECT_EQ(CheckedOf(*launch, IDC_FIRST_TYPE, IDC_LAST_TYPE), IDC_FIRST_TYPE);
  EXPECT_EQ(CheckedOf(*launch, IDC_FIRST_OPTION, IDC_LAST_OPTION), IDC_FIRST_OPTION);
  // A bad stored path is dropped silently; the user is not asked about it at the start.
  EXPECT_TRUE(user->MessageBoxes().empty());
}

// What Ok does with the name field before anything starts.
TEST_F(LaunchDialogTest, OkProcessingListsChangesDirectoriesOrChoosesAFile) {
  Write("daten/a.hlp", "x");
  Write("daten/b.hlp", "x");
  Write("daten/sub/s.exe", "MZ");
  Start();
  // The rows share one dialog and depend on their order, since each starts in the directory the
  // previous one left. "daten" enters c:\daten, "sub\" goes one deeper, and ".." with the focus in
  // the directory list comes back up. Inserting or moving a row changes what the later ones
  // resolve against.
  const struct {
    const char* typed;
    bool focusInDirList;
    bool chosen;
    const char* result;     // CommandLine when chosen
    const char* directory;  // the listed directory afterwards
    const char* nameField;  // when not chosen
    int beeps;
  } cases[] = {
      {"daten", false, false, "", "c:\\daten", "*.exe", 0},
      {"*.hlp", false, false, "", "c:\\daten", "*.hlp", 0},
      {"sub\\", false, false, "", "c:\\daten\\sub", "*.hlp", 0},
      {"..", true, false, "", "c:\\daten", "*.*", 0},
      {"readme", false, true, "c:\\daten\\readme.exe", "c:\\daten", nullptr, 0},
      {"fehlt\\*.*", false, false, "", "c:\\daten", "fehlt\\*.*", 1},
      {"Q:\\*.*", false, false, "", "c:\\daten", "Q:\\*.*", 1},
      {"C:\\DATEN\\B.HLP", false, true, "c:\\daten\\b.hlp", "c:\\daten", nullptr, 0},
  };
  for (const auto& c : cases) {
    // The beep counter runs on over all rows, so each row compares the difference with its own
    // start value.
    const int beeps = user->Beeps();
    // The focus has to be set before Ok is processed, because the result may depend on it: the
    // ".." row runs from the directory list and leaves *.* in the name field.
    launch->FocusDlgItem(c.focusInDirList ? IDC_DIR_LIST : IDC_FILE_NAME);
    launch->SetDlgItemText(IDC_FILE_NAME, c.typed);
    EXPECT_EQ(launch->OkProcessing(), c.chosen) << c.typed;
    if (c.chosen) {
      EXPECT_EQ(launch->GetCommandLine(), c.result) << c.typed;
    }
    EXPECT_EQ(launch->GetDlgItemText(IDC_DIRECTORY), c.directory) << c.typed;
    // A refused directory keeps the typed text in the field and beeps once, so the user can
    // correct it. An accepted one leaves only the pattern.
    if (c.nameField) {
      EXPECT_EQ(launch->GetDlgItemText(IDC_FILE_NAME), c.nameField) << c.typed;
    }
    EXPECT_EQ(user->Beeps() - beeps, c.beeps) << c.typed;
  }
  EXPECT_TRUE(user->ProgramStarts().empty());
}

// A type button lists its pattern and starts nothing; a name without extension still takes
// the extension of the type the window started with.
TEST_F(LaunchDialogTest, TypeButtonsOnlyList) {
  Write("daten/notiz.txt", "x");
  Write("daten/prog.exe", "MZ");
  Ini("Pfad=C:\\DATEN\n");
  Start();
  // Button offset 6 is the txt type, the same index that TypeIndexOfFile gives for a .txt file.
  gui::Window* txt = launch->GetItem(IDC_FIRST_TYPE + 6);
  uitest::Click(*txt, {5, 5});
  uitest::ProcessEvents();
  EXPECT_TRUE(launch->IsDlgButtonChecked(IDC_FIRST_TYPE + 6));
  EXPECT_EQ(Entries(*launch, IDC_FILE_LIST), std::vector<std::string>{"notiz.txt"});
  EXPECT_EQ(launch->GetDlgItemText(IDC_FILE_NAME), "*.txt");
  EXPECT_TRUE(launch->IsWindowVisible());
  EXPECT_TRUE(user->ProgramStarts().empty());
  // The groups are apart: the start option stays.
  EXPECT_TRUE(launch->IsDlgButtonChecked(IDC_FIRST_OPTION));
  // No file called readme exists here, so the name gets an extension added. It is .exe although
  // the txt button is now checked.
  launch->SetDlgItemText(IDC_FILE_NAME, "readme");
  ASSERT_TRUE(launch->OkProcessing());
  EXPECT_EQ(launch->GetCommandLine(), "c:\\daten\\readme.exe");
}

TEST_F(LaunchDialogTest, ListsLoseTheirSelectionWithTheFocus) {
  Write("a.exe", "MZ");
  Start();
  launch->FocusDlgItem(IDC_FILE_LIST);
  launch->SetCurSel(IDC_FILE_LIST, 0);
  // Moving on to the other list must clear the first one, so that at most one of the two shows a
  // selection.
  launch->FocusDlgItem(IDC_DIR_LIST);
  launch->SetCurSel(IDC_DIR_LIST, 1);
  uitest::ProcessEvents();
  EXPECT_EQ(launch->GetCurSel(IDC_FILE_LIST), -1);
  // An edit field takes the focus this time: the selection also goes when the focus leaves for
  // something other than a list.
  launch->FocusDlgItem(IDC_PARAMETERS);
  uitest::ProcessEvents();
  EXPECT_EQ(launch->GetCurSel(IDC_DIR_LIST), -1);
}

TEST_F(LaunchDialogTest, ProgramsWithoutExtensionAreListedAndKeepTheirName) {
  // Both files lack an extension, but only the one made as a program belongs in a list filtered by
  // *.exe.
  WriteProgram("daten/werkzeug");
  Write("daten/README", "x");
  Ini("Pfad=C:\\DATEN\n");
  Start();
  EXPECT_EQ(Entries(*launch, IDC_FILE_LIST), std::vector<std::string>{"werkzeug"});
  launch->SetDlgItemText(IDC_FILE_NAME, "werkzeug");
  ASSERT_TRUE(launch->OkProcessing());
  EXPECT_EQ(launch->GetCommandLine(), "c:\\daten\\werkzeug");
  // README exists on disk, so the typed name is taken as it stands and gets no .exe. Compare the
  // tests above, where a missing readme becomes readme.exe.
  launch->SetDlgItemText(IDC_FILE_NAME, "readme");
  ASSERT_TRUE(launch->OkProcessing());
  EXPECT_EQ(launch->GetCommandLine(), "c:\\daten\\readme");
}

TEST_F(LaunchDialogTest, DoubleClickingADirectoryChangesIntoIt) {
  Start();
  const std::vector<std::string> dirs = Entries(*launch, IDC_DIR_LIST);
  // The position is looked up by text, so the test does not depend on how many directories sort
  // before it.
  const int index = int(std::find(dirs.begin(), dirs.end(), "[daten]") - dirs.begin());
  launch->SetCurSel(IDC_DIR_LIST, index);
  // The selection was set by code, so the list's notifications are sent by hand, in the order a
  // real double click gives: first the change, then the double click. The first puts the directory
  // plus the current pattern into the name field, and the second enters that directory.
  launch->ChildNotify(IDC_DIR_LIST, gui::LBN_SELCHANGE);
  EXPECT_EQ(launch->GetDlgItemText(IDC_FILE_NAME), "daten\\*.exe");
  launch->ChildNotify(IDC_DIR_LIST, gui::LBN_DBLCLK);
  EXPECT_EQ(launch->GetDlgItemText(IDC_DIRECTORY), "c:\\daten");
  // The change goes beyond the display: the current directory of the emulated drive moves as well.
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\daten");
}

// Beside the scroll bar every 8.3 name is whole; a longer host name may end in an ellipsis. A
// name holding a newline shows on one row with '?' and is still chosen as it is.
TEST_F(LaunchDialogTest, NamesInTheFileListAreWholeBesideTheScrollBarAndOnOneRow) {
  // W and M are the widest letters, so names made of them are the worst case for the column width.
  const std::vector<std::string> shortNames = {"BUCHUNG.DBF", "DOSPROG.EXE",  "LIESMICH.TXT",
                                               "WWWWWWWW.WWW", "MMMMMMMM.MMM", "A.TXT"};
  for (const std::string& name : shortNames) Write("daten/" + name, "x");
  // These extra files make the list longer than its box, which brings up the scroll bar that
  // narrows the rows. Typ=7 below lists files of every extension.
  for (int i = 0; i < 20; ++i) Write("daten/f" + std::to_string(i), "x");
  Write("daten/eine-sehr-lange-datei-mit-namen.txt", "x");
  Write("daten/zwei\nzeilen.txt", "x");
  Ini("Pfad=C:\\DATEN\nTyp=7\n");
  Start();
  uitest::ProcessEvents();
  const uitest::ShownList list = uitest::ShowList(*launch->GetItem(IDC_FILE_LIST));
  ASSERT_FALSE(list.rows.empty());
  ASSERT_TRUE(list.scrollBar);
  const int rowHeight = list.rows[0].height;
  int seen = 0;
  // Shown rows and list entries share one index, so row i is the picture of entry i.
  for (size_t i = 0; i < list.rows.size(); ++i) {
    const uitest::ShownRow& row = list.rows[i];
    EXPECT_EQ(row.height, rowHeight) << row.text;
    if (std::find(shortNames.begin(), shortNames.end(), launch->GetString(IDC_FILE_LIST, int(i))) !=
        shortNames.end()) {
      ++seen;
      EXPECT_TRUE(row.whole) << "cut: " << row.text;
    }
  }
  // Without this count the loop would also pass if a short name were missing from the list.
  EXPECT_EQ(seen, int(shortNames.size()));
  const std::vector<std::string> entries = Entries(*launch, IDC_FILE_LIST);
  const auto twoLines = std::find(entries.begin(), entries.end(), "zwei\nzeilen.txt");
  ASSERT_NE(twoLines, entries.end());
  // Only the drawn text has the question mark; the entry found above still holds the real newline,
  // so choosing it names the right file.
  EXPECT_EQ(list.rows[size_t(twoLines - entries.begin())].text, "zwei?zeilen.txt");
}

TEST_F(LaunchDialogTest, AbbruchTellsTheHelpToQuitAndEnds) {
  Start();
  // The help was not opened in this test, yet exactly one quit call is expected on leaving.
  launch->Cancel();
  EXPECT_FALSE(launch->IsWindowVisible());
  ASSERT_EQ(user->HelpCalls().size(), 1u);
  EXPECT_EQ(user->HelpCalls()[0].command, gui::HELP_QUIT);
  EXPECT_EQ(user->HelpCalls()[0].file, "C:\\PROG\\STARTEL.HLP");
}

}  // namespace
}  // namespace startel::test
