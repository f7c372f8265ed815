/*
 * The file dialog and the one-line input dialog are worked here as a user would work them, with
 * typed text, keys and double-clicks. Execute blocks until the dialog ends, so each test first
 * puts a function into Hand().answer; it runs while the dialog is up, checks the controls and
 * closes the dialog. Afterwards the test compares Execute's result and the caller's string, which
 * goes in as the starting value and changes only on IDOK. The file dialog tests share a fixture
 * that maps C: to a temporary tree and restores the process's drives and current directory.
 */
#include "platform/gui/dialogs/FileDialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QListWidget>
#include <QRect>
#include <filesystem>
#include <fstream>

#include "platform/dos/DosPath.h"
#include "platform/gui/Edit.h"
#include "platform/gui/dialogs/tests/DialogTestSupport.h"

namespace gui {
namespace {

namespace fs = std::filesystem;
using testing::Hand;
using testing::PressKey;
using testing::TypeText;
using testing::WidgetOf;

// Keeps the order of the list, so a comparison checks the sorting as well as the contents.
std::vector<std::string> Entries(Dialog& dialog, int id) {
  std::vector<std::string> entries;
  for (int i = 0; i < dialog.GetCount(id); ++i) entries.push_back(dialog.GetString(id, i));
  return entries;
}

// The event goes to the list's viewport, which is where Qt item views take mouse input and what
// visualItemRect's coordinates refer to. The row is made current beforehand because no ordinary
// click precedes the double-click. The function returns right after sending it: the dialog may
// have refilled the list by then, and the loop's items would be gone. A text that is not in the
// list fails the test.
void DoubleClickEntry(Dialog& dialog, int id, const std::string& text) {
  auto* list = static_cast<QListWidget*>(WidgetOf(dialog, id));
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text().toStdString() != text) continue;
    list->setCurrentRow(i);
    const QPoint at = list->visualItemRect(list->item(i)).center();
    QMouseEvent press(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    return;
  }
  ADD_FAILURE() << "no entry " << text;
}

// Drive C: is a temporary tree: data\kunden.dbf, data\adr.dbf, data\liesmich.txt,
// data\sub\Rechnung.DBF; the current directory is C:\DATA.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Hand();
    savedCwd = fs::current_path();
    root = fs::temp_directory_path() / ("filedialog-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "sub");
    for (const char* name : {"data/kunden.dbf", "data/adr.dbf", "data/liesmich.txt",
                             "data/sub/Rechnung.DBF"})
      std::ofstream(root / name) << "x";
    // C: is the only drive mapped, so the directory list ends with [-c-] alone.
    setenv("DOSDRIVES", ("C=" + root.string()).c_str(), 1);
    fs::current_path(root / "data");
    dos::ReloadDrives();
  }
  void TearDown() override {
    // The function captured locals of the finished test by reference, so it must not be there for
    // a later dialog to call.
    Hand().answer = nullptr;
    fs::current_path(savedCwd);
    unsetenv("DOSDRIVES");
    dos::ReloadDrives();
    fs::remove_all(root);
  }

  fs::path savedCwd;
  fs::path root;
};

TEST_F(FileDialogTest, ListsTypedPatternsChangesDirectoryAndAnswersTheLowerCasePath) {
  std::string path = "*.dbf";
  FileDialog dialog(nullptr, SD_BWCCFILEOPEN, path, 80);
  // Dialog texts are in the ANSI code page, where \xF6 is the o umlaut. The literal is split
  // because "ff" would otherwise be read as more digits of the hex escape.
  EXPECT_EQ(dialog.GetCaption(), "Datei \xF6" "ffnen");
  Hand().answer = [&](Window&) {
    EXPECT_EQ(Entries(dialog, ID_FLIST), (std::vector<std::string>{"adr.dbf", "kunden.dbf"}));
    EXPECT_EQ(Entries(dialog, ID_DLIST), (std::vector<std::string>{"[..]", "[sub]", "[-c-]"}));
    EXPECT_EQ(dialog.GetDlgItemText(ID_FPATH), "c:\\data");

    // A typed pattern is listed; the dialog stays.
    dialog.SetDlgItemText(ID_FNAME, "*.txt");
    dialog.FocusDlgItem(ID_FNAME);
    PressKey(Qt::Key_Return);
    ASSERT_FALSE(dialog.IsModalEnded());
    EXPECT_EQ(Entries(dialog, ID_FLIST), std::vector<std::string>{"liesmich.txt"});

    // A typed directory changes into it and keeps the pattern.
    dialog.SetDlgItemText(ID_FNAME, "SUB");
    // SUB finds the host directory "sub" whatever its case. The name field gets its *.txt back,
    // and as sub holds only Rechnung.DBF, the file list is empty.
    PressKey(Qt::Key_Return);
    ASSERT_FALSE(dialog.IsModalEnded());
    EXPECT_EQ(dialog.GetDlgItemText(ID_FPATH), "c:\\data\\sub");
    EXPECT_EQ(dialog.GetDlgItemText(ID_FNAME), "*.txt");
    EXPECT_TRUE(Entries(dialog, ID_FLIST).empty());

    // A double-clicked directory changes into it.
    DoubleClickEntry(dialog, ID_DLIST, "[..]");
    EXPECT_EQ(dialog.GetDlgItemText(ID_FPATH), "c:\\data");

    // A name without extension takes the starting pattern's; a double-clicked file is chosen.
    dialog.SetDlgItemText(ID_FNAME, "sub\\*.dbf");
    // Directory and pattern typed together take effect in one step: the dialog goes into sub and
    // lists *.dbf there.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Entries(dialog, ID_FLIST), std::vector<std::string>{"Rechnung.DBF"});
    DoubleClickEntry(dialog, ID_FLIST, "Rechnung.DBF");
  };
  EXPECT_EQ(dialog.Execute(), IDOK);
  // The list shows the name as it is on disk, while the answer is in lower case. The directory
  // chosen in the dialog stays current after it closes.
  EXPECT_EQ(path, "c:\\data\\sub\\rechnung.dbf");
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\data\\sub");
}

// A typed name takes the starting pattern's extension. A new name keeps the case it was typed
// in unless it has no lower-case letter; an existing file is named in lower case.
TEST_F(FileDialogTest, ATypedNameGetsTheDefaultExtensionAndKeepsItsTypedCase) {
  struct Case {
    const char* typed;
    const char* chosen;
  };
  // "Neu" has a lower-case letter and keeps its capital; "NEU" has none and becomes "neu".
  // "neu.DBF" brings its own extension, so nothing is appended and nothing changed. "Kunden"
  // becomes "Kunden.dbf", which exists on disk as kunden.dbf, so it is lowered. The directory part
  // comes out in lower case in each row.
  const Case cases[] = {
      {"Neu", "c:\\data\\Neu.dbf"},
      {"MixCase", "c:\\data\\MixCase.dbf"},
      {"NEU", "c:\\data\\neu.dbf"},
      {"neu.DBF", "c:\\data\\neu.DBF"},
      {"Kunden", "c:\\data\\kunden.dbf"},
      {"KUNDEN.DBF", "c:\\data\\kunden.dbf"},
      {"SUB\\Anders", "c:\\data\\sub\\Anders.dbf"},
      {"Sub\\RECHNUNG", "c:\\data\\sub\\rechnung.dbf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Execute overwrites the string, so each row starts again from the pattern that supplies the
    // default extension. The current directory is not reset: the last row finds Sub only because
    // choosing SUB\Anders left C:\DATA current.
    std::string path = "*.dbf";
    FileDialog dialog(nullptr, SD_BWCCFILESAVE, path, 80);
    Hand().answer = [&](Window&) {
      dialog.SetDlgItemText(ID_FNAME, c.typed);
      PressKey(Qt::Key_Return);
    };
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(path, c.chosen);
  }
}

TEST_F(FileDialogTest, AResultLongerThanTheBufferIsRefusedNotCut) {
  std::string path = "*.dbf";
  // One of the 16 characters is for the terminator, which leaves 15. "c:\data\" takes 8, so
  // adr.dbf with 7 just fits, while kunden.dbf with 10 would need 18.
  FileDialog dialog(nullptr, SD_BWCCFILEOPEN, path, 16);  // "c:\data\" + 7 characters fit
  Hand().answer = [&](Window&) {
    // The counter is not reset between dialogs, so the test compares with its value from before
    // the key press.
    const int beeps = Hand().beeps;
    dialog.SetDlgItemText(ID_FNAME, "kunden.dbf");
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(dialog.IsModalEnded());
    EXPECT_EQ(Hand().beeps, beeps + 1);
    dialog.SetDlgItemText(ID_FNAME, "adr.dbf");
    PressKey(Qt::Key_Return);
  };
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(path, "c:\\data\\adr.dbf");
}

TEST_F(FileDialogTest, AFileNameToStartWithIsOfferedInItsDirectory) {
  // The starting value is split: its directory is the one listed and its last part goes into the
  // name field in lower case. After a cancel the string still has its capitals.
  std::string path = "C:\\DATA\\SUB\\RECHNUNG.DBF";
  FileDialog dialog(nullptr, SD_BWCCFILESAVE, path, 80);
  Hand().answer = [&](Window&) {
    EXPECT_EQ(dialog.GetDlgItemText(ID_FNAME), "rechnung.dbf");
    EXPECT_EQ(Entries(dialog, ID_FLIST), std::vector<std::string>{"Rechnung.DBF"});
    dialog.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(path, "C:\\DATA\\SUB\\RECHNUNG.DBF");
}

// Lower-casing README.BIN would open readme.bin beside it: the chosen name keeps its case.
TEST_F(FileDialogTest, AChosenNameKeepsItsCaseWhenLowerCaseNamesAnotherFile) {
  for (const char* name : {"README.BIN", "readme.bin"}) std::ofstream(root / "data" / name) << "x";
  std::string path = "*.bin";
  FileDialog dialog(nullptr, SD_BWCCFILEOPEN, path, 80);
  Hand().answer = [&](Window&) {
    DoubleClickEntry(dialog, ID_FLIST, "README.BIN");
  };
  EXPECT_EQ(dialog.Execute(), IDOK);
  // Not even the drive letter is lowered here. Resolving the answer must lead back to the very
  // host file that was clicked.
  EXPECT_EQ(path, "C:\\data\\README.BIN");
  EXPECT_EQ(dos::ResolvePath(path).host, (root / "data" / "README.BIN").string());
}

TEST(InputDialogTest, TakesAtMostOneCharacterLessThanTheBuffer) {
  std::string buffer;
  // A size of 10 leaves nine characters and a terminator, so the last three of the twelve typed
  // digits are not accepted.
  InputDialog dialog(nullptr, "Gehe zu Satznummer", "&Satznummer:", buffer, 10);
  Hand().answer = [&](Window&) {
    EXPECT_EQ(dialog.GetDlgItemText(ID_PROMPT), "&Satznummer:");
    EXPECT_TRUE(WidgetOf(dialog, ID_INPUT)->hasFocus());
    TypeText(QStringLiteral("123456789012"));
    EXPECT_EQ(dialog.GetDlgItemText(ID_INPUT), "123456789");
    PressKey(Qt::Key_Return);
  };
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(dialog.GetCaption(), "Gehe zu Satznummer");
  EXPECT_EQ(buffer, "123456789");
}

TEST(InputDialogTest, CancelLeavesTheBuffer) {
  std::string buffer = "42";
  InputDialog dialog(nullptr, "Erster sichtbarer Satz", "Erster sichtbarer Satz", buffer, 10);
  Hand().answer = [&](Window&) {
    EXPECT_EQ(dialog.GetDlgItemText(ID_INPUT), "42");
    // The field is changed before Escape, so an unchanged buffer shows that the edit was thrown
    // away and not merely absent.
    TypeText(QStringLiteral("7"));
    PressKey(Qt::Key_Escape);
  };
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(buffer, "42");
}

}  // namespace
}  // namespace gui
