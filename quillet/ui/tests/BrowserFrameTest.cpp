/*
 * Runs the whole application over a temporary folder mapped as a DOS drive and checks what the
 * frame does: opening tables from arguments and dialogs, menu states, settings, help, and ending
 * the program. A test first writes the files it needs, then calls Start, then acts through
 * commands or keys and reads the result from windows, menus or the host files. Answers to dialogs
 * and message boxes are queued before the step that raises them. Derived fixtures add links, a
 * second drive letter or names differing in case, to show that a table is identified by its host
 * file and not by the name used.
 */
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/dos/DosPath.h"
#include "platform/gui/Menu.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/StandardDialogs.h"
#include "platform/system/Module.h"
#include "platform/system/WinExec.h"
#include "platform/testing/Input.h"
#include "platform/testing/ScriptedUser.h"
#include "quillet/engine/tests/PeerPrograms.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/resources/QuilletResources.h"
#include "quillet/ui/BrowserClient.h"
#include "quillet/ui/BrowserFrame.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/QuilletApp.h"
#include "quillet/ui/QuilletHost.h"
#include "quillet/ui/tests/TableFixture.h"

namespace quillet::test {
namespace {

// Quillet as it starts: its application object with arguments, its frame and menu, over a
// temporary drive C: that is also the current directory and holds the program.
class BrowserFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's.
    char pattern[] = "/tmp/quillet-frame-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    // The drive map is taken from the environment when the drives are reloaded, so the variable
    // must be set first, and drive and folder can be chosen only after that.
    setenv("DOSDRIVES", ("C=" + root).c_str(), 1);
    dos::ReloadDrives();
    ASSERT_EQ(dos::SetCurrentDrive('C'), dos::kOk);
    ASSERT_EQ(dos::ChangeDir("C:\\"), dos::kOk);
    // The settings and help files are expected beside this program name: quillet.ini in the root
    // folder and C:\QUILLET.HLP.
    sys::SetModuleFileNameForTesting("C:\\QUILLET.EXE");
    RegisterQuilletResources();
    gui::RegisterStandardDialogs();
    SetEngineHost(&host);
    const std::string table = TableBytes({{"NAME", 'C', 10}}, {{{"Anna"}}});
    for (const char* name : {"adr.dbf", "kunden.dbf"}) Write(name, table);
  }
  void TearDown() override {
    // The scripted user was built on the application and goes first. The engine loses its host
    // only after the application and its tables are gone, and the folder is removed last, when no
    // window can still write to it.
    user.reset();
    app.reset();
    SetEngineHost(nullptr);
    sys::SetModuleFileNameForTesting("");
    // With an error code remove_all reports a failure instead of throwing. It removes a symbolic
    // link itself and does not follow it.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Arguments are opened during the start, so a message box they cause must have its answer ready
  // by then. beforeShow runs at the one suitable moment: the scripted user exists, the main window
  // does not yet.
  void Start(std::vector<std::string> args = {}, std::function<void()> beforeShow = {}) {
    app = std::make_unique<QuilletApp>(std::move(args));
    user = std::make_unique<uitest::ScriptedUser>(*app);
    if (beforeShow) beforeShow();
    app->InitMainWindow();
    ASSERT_TRUE(app->CreateMainWindow());
    frame = dynamic_cast<BrowserFrame*>(app->GetMainWindow());
    ASSERT_TRUE(frame);
    uitest::ProcessEvents();
  }
  // The name is a host name whose case is kept, and an existing file is replaced. Several tests
  // rely on this to place kunden.dbf and KUNDEN.DBF side by side.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root + "/" + name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, so a missing file fails the comparisons
  // on its content rather than stopping the test.
  std::string Read(const std::string& name) {
    std::ifstream in(root + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The tests index this list in the order the tables were opened, so the first argument's window
  // is at 0. It is fetched anew each time, because closing a window shifts the rest.
  std::vector<gui::MdiChild*> Children() { return frame->GetClient()->GetMdiChildren(); }
  int State(unsigned idOrPosition, unsigned flags) {
    return frame->GetMenu()->GetMenuState(idOrPosition, flags);
  }
  bool Checked(unsigned id) { return (State(id, gui::MF_BYCOMMAND) & gui::MF_CHECKED) != 0; }
  // Takes a position as well as an id, since a popup such as the Window menu is addressed by its
  // place in the menu bar.
  bool Grayed(unsigned idOrPosition, unsigned flags) {
    return (State(idOrPosition, flags) & gui::MF_GRAYED) != 0;
  }

  std::string root;
  QuilletHost host;
  std::unique_ptr<QuilletApp> app;
  std::unique_ptr<uitest::ScriptedUser> user;
  // Not owned: it points to the application's main window. A test that ends the program must ask
  // the application for its window afterwards and leave this pointer alone.
  BrowserFrame* frame = nullptr;
};

TEST_F(BrowserFrameTest, TwoArgumentsNamingOneTableOpenOneWindow) {
  Start({"adr", "ADR.DBF"});
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_EQ(Children()[0]->GetCaption(), "C:\\ADR.DBF");
}

TEST_F(BrowserFrameTest, ANameWithoutExtensionGetsDbfAndItsFullUpperCasePathAsTitle) {
  ASSERT_EQ(dos::ChangeDir("C:\\"), dos::kOk);
  std::filesystem::create_directory(root + "/daten");
  Write("daten/kunden.dbf", Read("kunden.dbf"));
  ASSERT_EQ(dos::ChangeDir("C:\\DATEN"), dos::kOk);
  Start({"kunden"});
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_EQ(Children()[0]->GetCaption(), "C:\\DATEN\\KUNDEN.DBF");
  std::string name = "..\\daten\\.\\Kunden.dbf";
  // OpenTable takes its argument by reference and replaces it with the full path, so callers pass
  // a variable of their own. From C:\DATEN the two dots lead to C:\, and "daten\." leads back
  // again.
  frame->OpenTable(name);
  EXPECT_EQ(name, "C:\\DATEN\\KUNDEN.DBF");
  EXPECT_EQ(Children().size(), 1u) << "a table is never shown twice";
}

TEST_F(BrowserFrameTest, AReadOnlyTableIsMarkedInItsTitleAndStillShownOnce) {
  ASSERT_EQ(chmod((root + "/kunden.dbf").c_str(), 0444), 0);
  // The mark makes the title differ from the bare path, yet the second argument must still find
  // the window that is already open.
  Start({"kunden", "KUNDEN.DBF"});
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_EQ(Children()[0]->GetCaption(), "C:\\KUNDEN.DBF [schreibgesch\xFCtzt]");
}

TEST_F(BrowserFrameTest, AnArgumentThatIsNoTableIsReportedAndTheNextOneStillOpens) {
  // Forty zero digits make no dBase header. The refusal must not end the start: the argument
  // behind it still gets its window.
  Write("kaputt.dbf", std::string(40, '\x30'));
  Start({"kaputt", "kunden"},
        [this] { user->ExpectMessageBox("Dies ist keine dBase-III+-Datei!", gui::IDOK); });
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_EQ(Children()[0]->GetCaption(), "C:\\KUNDEN.DBF");
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_TRUE(user->MessageBoxes()[0].overMainWindow) << "the frame shows beneath the box";
}

// Without a settings file backups are on. A toggle is written at once, so the file can be read
// right after the command, first with 0 and then with 1.
TEST_F(BrowserFrameTest, BackupsCheckMarkWithoutIniAndAfterAToggle) {
  Start();
  EXPECT_TRUE(Checked(CM_BACKUPS));
  frame->DispatchCommand(CM_BACKUPS);
  EXPECT_FALSE(Checked(CM_BACKUPS));
  EXPECT_NE(Read("quillet.ini").find("[Konfiguration]"), std::string::npos);
  EXPECT_NE(Read("quillet.ini").find("Sicherungskopien anlegen=0"), std::string::npos);
  frame->DispatchCommand(CM_BACKUPS);
  EXPECT_TRUE(Checked(CM_BACKUPS));
  EXPECT_NE(Read("quillet.ini").find("Sicherungskopien anlegen=1"), std::string::npos);
}

// The check mark and the toggle treat a value other than 0 and 1 differently: 2 shows no mark, yet
// the toggle takes it as on and writes 0, not 1.
TEST_F(BrowserFrameTest, BackupsValueTwoShowsNoCheckMarkAndTogglesToZero) {
  Write("quillet.ini", "[Konfiguration]\nSicherungskopien anlegen=2\n");
  Start();
  EXPECT_FALSE(Checked(CM_BACKUPS));
  frame->DispatchCommand(CM_BACKUPS);
  EXPECT_FALSE(Checked(CM_BACKUPS));
  EXPECT_NE(Read("quillet.ini").find("Sicherungskopien anlegen=0"), std::string::npos);
}

TEST_F(BrowserFrameTest, WindowMenuIsGrayedWhileNoTableIsOpen) {
  Start();
  EXPECT_TRUE(Grayed(POS_WINDOW_MENU, gui::MF_BYPOSITION));
  std::string a = "adr", k = "kunden";
  frame->OpenTable(a);
  EXPECT_FALSE(Grayed(POS_WINDOW_MENU, gui::MF_BYPOSITION));
  frame->OpenTable(k);
  ASSERT_EQ(Children().size(), 2u);
  // The list shrinks with the first close, so index 0 names the other window the second time. The
  // menu must stay usable until that one is gone too.
  ASSERT_TRUE(Children()[0]->CloseWindow());
  uitest::ProcessEvents();
  EXPECT_FALSE(Grayed(POS_WINDOW_MENU, gui::MF_BYPOSITION));
  ASSERT_TRUE(Children()[0]->CloseWindow());
  uitest::ProcessEvents();
  EXPECT_TRUE(Children().empty());
  EXPECT_TRUE(Grayed(POS_WINDOW_MENU, gui::MF_BYPOSITION));
}

// The count goes 0, 1, 2, 1, 0. The command is usable while it is above zero, so restoring one of
// two icons must not gray it.
TEST_F(BrowserFrameTest, ArrangeIconsFollowsMinimizeAndRestore) {
  Start({"adr", "kunden"});
  ASSERT_EQ(Children().size(), 2u);
  EXPECT_TRUE(Grayed(CM_ARRANGEICONS, gui::MF_BYCOMMAND));
  Children()[0]->Show(sys::SW_SHOWMINIMIZED);
  uitest::ProcessEvents();
  EXPECT_EQ(frame->IconCount, 1);
  EXPECT_FALSE(Grayed(CM_ARRANGEICONS, gui::MF_BYCOMMAND));
  Children()[1]->Show(sys::SW_SHOWMINIMIZED);
  uitest::ProcessEvents();
  Children()[0]->Show(sys::SW_RESTORE);
  uitest::ProcessEvents();
  EXPECT_EQ(frame->IconCount, 1);
  EXPECT_FALSE(Grayed(CM_ARRANGEICONS, gui::MF_BYCOMMAND));
  // Closing the window that is still an icon takes its icon away.
  ASSERT_TRUE(Children()[1]->CloseWindow());
  uitest::ProcessEvents();
  EXPECT_EQ(frame->IconCount, 0);
  EXPECT_TRUE(Grayed(CM_ARRANGEICONS, gui::MF_BYCOMMAND));
}

TEST_F(BrowserFrameTest, FileOpenOfAShownTableActivatesItsWindow) {
  Start({"adr", "kunden"});
  ASSERT_EQ(Children().size(), 2u);
  // The table opened last is the active one, so adr starts inactive and a later change must come
  // from the dialog.
  gui::MdiChild* adr = Children()[0];
  ASSERT_FALSE(adr->IsActiveChild());
  // The script is queued first because the command opens the dialog, and the script then fills in
  // the name and presses OK.
  user->ExpectDialog([](gui::Window& window) {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    dialog.SetDlgItemText(gui::ID_FNAME, "adr.dbf");
    dialog.Ok();
  });
  frame->DispatchCommand(CM_OPEN);
  uitest::ProcessEvents();
  EXPECT_EQ(Children().size(), 2u);
  EXPECT_TRUE(adr->IsActiveChild());
}

TEST_F(BrowserFrameTest, HelpAndAbout) {
  Start();
  frame->DispatchCommand(CM_HELP_INDEX);
  ASSERT_EQ(user->HelpCalls().size(), 1u);
  EXPECT_EQ(user->HelpCalls()[0].file, "C:\\QUILLET.HLP");
  EXPECT_EQ(user->HelpCalls()[0].command, gui::HELP_INDEX);
  std::string caption;
  // The lambda writes to a local variable by reference, which works because the dialog is answered
  // before DispatchCommand returns.
  user->ExpectDialog([&caption](gui::Window& dialog) {
    caption = dialog.GetCaption();
    dialog.DispatchCommand(gui::IDOK);
  });
  frame->DispatchCommand(CM_ABOUT);
  // The literal is split because a hex escape takes in every hex digit that follows: joined, "b"
  // and "e" of "ber" would become part of the character code.
  EXPECT_EQ(caption, "\xDC" "ber Quillet");
  // Agreeing to close is what sends the quit request to the help, hence a second help call. The
  // refusing case further down expects none.
  EXPECT_TRUE(frame->CanClose());
  ASSERT_EQ(user->HelpCalls().size(), 2u);
  EXPECT_EQ(user->HelpCalls()[1].command, gui::HELP_QUIT);
}

TEST_F(BrowserFrameTest, ClosingABrowseWindowStoresThePendingCell) {
  Start({"adr"});
  auto* w = dynamic_cast<BrowseWindow*>(Children().at(0));
  ASSERT_TRUE(w);
  uitest::SendText(w->Editor, "Berta");
  ASSERT_TRUE(w->CloseWindow());
  uitest::ProcessEvents();
  // The first field starts at byte 66: 32 bytes of header, 32 for one field descriptor, one
  // terminator and one deletion flag.
  EXPECT_EQ(Read("adr.dbf").substr(32 + 32 + 1 + 1, 10), "Berta     ");
}

TEST_F(BrowserFrameTest, EndingTheProgramStoresThePendingCellsAndAnInvalidOneKeepsItOpen) {
  Write("zahl.dbf", TableBytes({{"N", 'N', 5, 1}}, {{{"1"}}}));
  Start({"adr", "zahl"});
  ASSERT_EQ(Children().size(), 2u);
  auto* adr = dynamic_cast<BrowseWindow*>(Children()[0]);
  auto* zahl = dynamic_cast<BrowseWindow*>(Children()[1]);
  ASSERT_TRUE(adr && zahl);
  adr->Editor->SetText("Berta");
  uitest::SendText(zahl->Editor, "1,5");
  // The invalid cell refuses for the whole program: one beep, its window active, its text
  // unchanged. The help must not be told to quit either, since the program goes on.
  EXPECT_FALSE(frame->CanClose());
  EXPECT_EQ(user->Beeps(), 1);
  EXPECT_TRUE(zahl->IsActiveChild());
  EXPECT_EQ(zahl->Editor->GetText(), "1,5");
  EXPECT_TRUE(user->HelpCalls().empty()) << "the help stays while the program stays";
  zahl->Editor->SetText("2.5");
  // With both cells valid the same question stores them. 2.5 fills a numeric field of width 5 with
  // one decimal as "  2.5".
  EXPECT_TRUE(frame->CanClose());
  EXPECT_EQ(Read("adr.dbf").substr(32 + 32 + 1 + 1, 10), "Berta     ");
  EXPECT_EQ(Read("zahl.dbf").substr(32 + 32 + 1 + 1, 5), "  2.5");
}

// A termination signal leaves nobody to correct a value, so the rule differs from a normal end: an
// invalid cell is given up and the tables close all the same. Its window is opened first, to show
// that it does not keep the next table from being stored.
TEST_F(BrowserFrameTest, SigtermStoresThePendingCellsAndClosesTheTablesWithoutAsking) {
  Write("zahl.dbf", TableBytes({{"N", 'N', 5}}, {{{"1"}}}));
  Start({"zahl", "adr"});
  ASSERT_EQ(Children().size(), 2u);
  auto* zahl = dynamic_cast<BrowseWindow*>(Children()[0]);
  auto* adr = dynamic_cast<BrowseWindow*>(Children()[1]);
  ASSERT_TRUE(adr && zahl);
  uitest::SendText(zahl->Editor, "1,5");  // fails its check: stays unstored, holds nothing up
  // F2 appends a record to a table of one, which puts the cursor in row 2. The typed name
  // therefore depends on both the record and the raised count reaching the file.
  uitest::SendKey(adr->Editor, sys::VK_F2);
  ASSERT_EQ(adr->CurRow, 2);
  uitest::SendText(adr->Editor, "Berta");
  std::raise(SIGTERM);
  uitest::ProcessEvents();
  EXPECT_EQ(app->GetMainWindow(), nullptr) << "the program ended";
  const std::string bytes = Read("adr.dbf");
  // Byte 4 is the lowest byte of the record count in a dBase header. The new name starts at 77:
  // the 65 bytes before the data, 11 of the first record and a deletion flag.
  EXPECT_EQ(bytes[4], '\x02') << "the header counts the appended record";
  EXPECT_EQ(bytes.substr(32 + 32 + 1 + 11 + 1, 10), "Berta     ");
  EXPECT_EQ(Read("zahl.dbf").substr(32 + 32 + 1 + 1, 5), "    1");
}

// An invalid cell in a minimized window could not be seen or corrected, so the refusal has to
// restore and activate that window as well.
TEST_F(BrowserFrameTest, EndingTheProgramRestoresTheIconWhoseCellIsInvalid) {
  Write("zahl.dbf", TableBytes({{"N", 'N', 5}}, {{{"1"}}}));
  Start({"adr", "zahl"});
  ASSERT_EQ(Children().size(), 2u);
  auto* zahl = dynamic_cast<BrowseWindow*>(Children()[1]);
  ASSERT_TRUE(zahl);
  uitest::SendText(zahl->Editor, "1,5");
  zahl->Show(sys::SW_SHOWMINIMIZED);
  uitest::ProcessEvents();
  ASSERT_TRUE(zahl->IsIconic());
  EXPECT_FALSE(frame->CanClose());
  uitest::ProcessEvents();
  EXPECT_FALSE(zahl->IsIconic());
  EXPECT_TRUE(zahl->IsActiveChild());
  EXPECT_EQ(zahl->Editor->GetText(), "1,5");
  EXPECT_EQ(Read("zahl.dbf").substr(32 + 32 + 1 + 1, 5), "    1");
  // Closing the icon alone, or all windows, shows it as well.
  for (const bool all : {false, true}) {
    zahl->Show(sys::SW_SHOWMINIMIZED);
    uitest::ProcessEvents();
    ASSERT_TRUE(zahl->IsIconic());
    if (all)
      frame->DispatchCommand(gui::CM_CLOSECHILDREN);
    else
      zahl->CloseWindow();
    uitest::ProcessEvents();
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_FALSE(zahl->IsIconic()) << all;
  }
}

TEST_F(BrowserFrameTest, TheMdiKeysAreNotCellMoves) {
  // Two columns are needed here: taken as a cell move, the Tab in Ctrl+Tab would carry CurColumn
  // from 0 to 1.
  Write("zwei.dbf", TableBytes({{"A", 'C', 4}, {"B", 'C', 4}}, {{{"a", "b"}}}));
  Start({"adr", "zwei"});
  ASSERT_EQ(Children().size(), 2u);
  auto* zwei = dynamic_cast<BrowseWindow*>(Children()[1]);
  ASSERT_TRUE(zwei && zwei->IsActiveChild());
  auto* adr = dynamic_cast<BrowseWindow*>(Children()[0]);
  ASSERT_TRUE(adr);
  // Each key goes to the next window, and neither moves the cell cursor of the one it left.
  uitest::SendKey(zwei->Editor, sys::VK_TAB, gui::MOD_CONTROL);
  uitest::ProcessEvents();
  EXPECT_TRUE(adr->IsActiveChild());
  EXPECT_EQ(zwei->CurColumn, 0);
  uitest::SendKey(adr->Editor, sys::VK_F6, gui::MOD_CONTROL);
  uitest::ProcessEvents();
  EXPECT_TRUE(zwei->IsActiveChild());
  EXPECT_EQ(adr->CurColumn, 0);
  EXPECT_EQ(zwei->CurColumn, 0);
}

TEST_F(BrowserFrameTest, TheEditMenuCommandsReachTheCellEditor) {
  Start({"adr"});
  auto* w = dynamic_cast<BrowseWindow*>(Children().at(0));
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Editor->GetText(), "Anna");
  // The cell's text is selected when the editor is placed, so Cut without any selection made here
  // takes all of it and Undo brings it back.
  frame->DispatchCommand(CM_EDITCUT);
  EXPECT_EQ(w->Editor->GetText(), "");
  frame->DispatchCommand(CM_EDITUNDO);
  EXPECT_EQ(w->Editor->GetText(), "Anna");
  // With two characters selected, Delete removes just these and leaves "na". The file still holds
  // the full name because the cursor has not left the cell.
  w->Editor->SetSelection(0, 2);
  frame->DispatchCommand(CM_EDITDELETE);
  EXPECT_EQ(w->Editor->GetText(), "na");
  EXPECT_NE(Read("adr.dbf").find("Anna"), std::string::npos) << "stored only when left";
}


// Both names lead to one host file: "daten" holds the table, "link" is a symbolic link to
// "daten", "hart.dbf" a second hard link of the table, and drive D: maps "daten" again.
class OneTableTwoNamesTest : public BrowserFrameTest {
 protected:
  void SetUp() override {
    // The base fixture creates the folder and the first drive map. The map is then set again with
    // D: added, and drive and folder are chosen anew after the reload.
    BrowserFrameTest::SetUp();
    std::filesystem::create_directory(root + "/daten");
    Write("daten/kunden.dbf", TableBytes({{"NAME", 'C', 10}}, {{{"Anna"}}}));
    std::filesystem::create_directory_symlink(root + "/daten", root + "/link");
    std::filesystem::create_hard_link(root + "/daten/kunden.dbf", root + "/daten/hart.dbf");
    setenv("DOSDRIVES", ("C=" + root + ";D=" + root + "/daten").c_str(), 1);
    dos::ReloadDrives();
    ASSERT_EQ(dos::SetCurrentDrive('C'), dos::kOk);
    ASSERT_EQ(dos::ChangeDir("C:\\"), dos::kOk);
  }
  // Record n's NAME as the file holds it: 32 header bytes, one descriptor, the terminator,
  // records of a flag and 10 bytes.
  std::string StoredName(int n) {
    const std::string bytes = Read("daten/kunden.dbf");
    // For n = 2 this gives 65 + 11 + 1 = 77. A record beyond the end of the file yields an empty
    // string, so a lost record fails as a mismatch.
    const size_t at = 65 + static_cast<size_t>(n - 1) * 11 + 1;
    return at + 10 <= bytes.size() ? bytes.substr(at, 10) : "";
  }
};

// Two DOS names for one host file. The title belongs to the name opened first.
struct TwoNamesCase {
  const char* label;
  const char* first;
  const char* second;
  const char* title;
};

// Googletest finds this overload by argument type and prints the label. Without it a failure would
// show the bytes of the struct.
void PrintTo(const TwoNamesCase& c, std::ostream* os) { *os << c.label; }

class OneWindowUnderTwoNames : public OneTableTwoNamesTest,
                               public ::testing::WithParamInterface<TwoNamesCase> {};

TEST_P(OneWindowUnderTwoNames, ShowsOneWindowAndAppendsThroughBothNamesLoseNoRecord) {
  const TwoNamesCase& c = GetParam();
  Start({c.first, c.second});
  ASSERT_EQ(Children().size(), 1u);
  auto* w = dynamic_cast<BrowseWindow*>(Children()[0]);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetCaption(), c.title);
  // A record appended after each name was opened: both names reach this one window.
  std::string name = c.first;
  // The first pass reaches the window by the first name, the second by the other. Each appends a
  // record with F2, and leaving for the second new record is what stores the first.
  for (const char* text : {"Erster", "Zweiter"}) {
    frame->OpenTable(name);
    uitest::ProcessEvents();
    ASSERT_EQ(Children().size(), 1u) << name;
    EXPECT_TRUE(w->IsActiveChild());
    uitest::SendKey(w->Editor, sys::VK_F2);
    uitest::SendText(w->Editor, text);
    // OpenTable has overwritten the variable with a full path, so the next name is assigned
    // afresh.
    name = c.second;
  }
  frame->DispatchCommand(gui::CM_CLOSECHILDREN);
  uitest::ProcessEvents();
  ASSERT_TRUE(Children().empty());
  const std::string bytes = Read("daten/kunden.dbf");
  EXPECT_EQ(bytes[4], '\x03') << "the header counts every record";
  // Three records of 11 bytes follow the 65 bytes before the data, and one end-of-file byte closes
  // the table: 99 in all. Two windows with record counts of their own would have put both new
  // records in the same place.
  EXPECT_EQ(bytes.size(), 65u + 3 * 11 + 1);
  EXPECT_EQ(StoredName(1), "Anna      ");
  EXPECT_EQ(StoredName(2), "Erster    ");
  EXPECT_EQ(StoredName(3), "Zweiter   ");
  // And as another dBase reader sees it.
  if (const std::string& why = quillet::testing::PeerUnusable("pydbf"); !why.empty())
    GTEST_SKIP() << "python3-dbf does not read the table back: " << why;
  // Error output goes to the same file as the result, so a failing reader's message appears in the
  // report of the expectation below.
  const std::string line = "/usr/bin/python3 '" QUILLET_DBF_READER "' '" + root +
                           "/daten/kunden.dbf' >'" + root + "/gelesen.txt' 2>&1";
  EXPECT_EQ(std::system(line.c_str()), 0) << Read("gelesen.txt");
  EXPECT_EQ(Read("gelesen.txt"), "3\nAnna|live\nErster|live\nZweiter|live\n");
}

// LinkFirst shows that the title keeps the path as it was given, C:\LINK\KUNDEN.DBF, and is not
// resolved to the real folder, although the comparison of tables sees through the link.
INSTANTIATE_TEST_SUITE_P(
    Names, OneWindowUnderTwoNames,
    ::testing::Values(
        TwoNamesCase{"SymlinkedFolder", "daten\\kunden.dbf", "link\\kunden.dbf",
                     "C:\\DATEN\\KUNDEN.DBF"},
        TwoNamesCase{"LinkFirst", "link\\kunden", "C:\\DATEN\\KUNDEN.DBF", "C:\\LINK\\KUNDEN.DBF"},
        TwoNamesCase{"HardLink", "daten\\kunden.dbf", "daten\\hart.dbf", "C:\\DATEN\\KUNDEN.DBF"},
        TwoNamesCase{"SecondDriveLetter", "D:\\kunden", "daten\\kunden.dbf", "D:\\KUNDEN.DBF"}),
    [](const auto& info) { return std::string(info.param.label); });

struct SaveAsCase {
  const char* label;
  const char* source;  // the window whose table is saved
  const char* target;  // a name of the open table daten\kunden.dbf, as typed
};

void PrintTo(const SaveAsCase& c, std::ostream* os) { *os << c.label; }


class SaveAsOntoAnOpenTable : public OneTableTwoNamesTest,
                              public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAsOntoAnOpenTable, IsRefusedUnderAnyOfItsNames) {
  const SaveAsCase& c = GetParam();
  Start({"daten\\kunden.dbf", "adr"});
  ASSERT_EQ(Children().size(), 2u);
  std::string source = c.source;
  // The source is already shown, so this opens nothing new but activates its window. Save As works
  // on the active window, which is why that one is picked next.
  frame->OpenTable(source);
  auto* w = dynamic_cast<BrowseWindow*>(frame->GetClient()->GetActiveChild());
  ASSERT_TRUE(w);
  const std::string title = w->GetCaption();
  const std::string table = Read("daten/kunden.dbf");
  user->ExpectDialog([&c](gui::Window& window) {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    dialog.SetDlgItemText(gui::ID_FNAME, c.target);
    dialog.Ok();
  });
  user->ExpectMessageBox("Eine Datei mit dem neuen Namen ist bereits geladen!", gui::IDOK);
  frame->DispatchCommand(CM_SAVE_AS);
  uitest::ProcessEvents();
  // No answer left over means that both the dialog and the refusal really appeared. Without this
  // check a command that did nothing would pass the comparisons below.
  EXPECT_EQ(user->PendingAnswers(), 0u);
  EXPECT_EQ(w->GetCaption(), title);
  EXPECT_EQ(Read("daten/kunden.dbf"), table);
  // Equal content alone would not reveal a table that had been replaced by an identical copy. The
  // link and the count of two show that the files themselves were left in place.
  EXPECT_TRUE(std::filesystem::is_symlink(root + "/link"));
  EXPECT_EQ(std::filesystem::hard_link_count(root + "/daten/kunden.dbf"), 2u);
}

// The last case types a bare "hart.dbf", which exists in daten but not in C:\. It names the open
// table only when taken from the folder of the table being saved.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsOntoAnOpenTable,
    ::testing::Values(SaveAsCase{"OtherWindowThroughLink", "adr", "c:\\link\\kunden.dbf"},
                      SaveAsCase{"OtherWindowHardLink", "adr", "C:\\DATEN\\HART.DBF"},
                      SaveAsCase{"OtherWindowSecondDrive", "adr", "D:\\KUNDEN.DBF"},
                      SaveAsCase{"OwnWindowThroughLink", "daten\\kunden", "C:\\LINK\\KUNDEN.DBF"},
                      SaveAsCase{"OwnWindowHardLink", "daten\\kunden", "hart.dbf"}),
    [](const auto& info) { return std::string(info.param.label); });

// Arguments given to the program and the first cell expected in each resulting window. The cell
// tells the tables apart, as their titles are equal.
struct CaseNameCase {
  const char* label;
  std::vector<std::string> args;
  std::vector<std::string> firstCells;  // of each window, in order
};

void PrintTo(const CaseNameCase& c, std::ostream* os) { *os << c.label; }

class SideBySideInTwoCases : public BrowserFrameTest,
                             public ::testing::WithParamInterface<CaseNameCase> {};

// kunden.dbf and KUNDEN.DBF are two tables: a name reaches the one the DOS view finds for it,
// its exact case first. Both windows bear the title of the name in upper case.
TEST_P(SideBySideInTwoCases, ANameOpensTheFileOfItsOwnCase) {
  // The fixture's kunden.dbf holds "Anna" and this one "Zora". They can stand side by side only on
  // a host file system that distinguishes case.
  Write("KUNDEN.DBF", TableBytes({{"NAME", 'C', 10}}, {{{"Zora"}}}));
  Start(GetParam().args);
  ASSERT_EQ(Children().size(), GetParam().firstCells.size());
  for (size_t i = 0; i < Children().size(); ++i) {
    auto* w = dynamic_cast<BrowseWindow*>(Children()[i]);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Editor->GetText(), GetParam().firstCells[i]) << i;
    EXPECT_EQ(w->GetCaption(), "C:\\KUNDEN.DBF");
  }
}

// In the last case three arguments give two windows: "kunden" and "kunden.dbf" mean the same file,
// while "KUNDEN" reaches the other one.
INSTANTIATE_TEST_SUITE_P(
    Names, SideBySideInTwoCases,
    ::testing::Values(CaseNameCase{"LowerName", {"kunden.dbf"}, {"Anna"}},
                      CaseNameCase{"UpperName", {"KUNDEN.DBF"}, {"Zora"}},
                      CaseNameCase{"LowerWithoutExtension", {"kunden"}, {"Anna"}},
                      CaseNameCase{"UpperWithoutExtension", {"KUNDEN"}, {"Zora"}},
                      CaseNameCase{"Both", {"KUNDEN", "kunden", "kunden.dbf"}, {"Zora", "Anna"}}),
    [](const auto& info) { return std::string(info.param.label); });

struct SaveAsCaseCase {
  const char* label;
  const char* typed;     // the name typed into the dialog
  const char* replaced;  // the host file that gets the copy
  const char* kept;      // the one beside it that keeps its bytes
};

void PrintTo(const SaveAsCaseCase& c, std::ostream* os) { *os << c.label; }

class SaveAsBesideItsOtherCase : public BrowserFrameTest,
                                 public ::testing::WithParamInterface<SaveAsCaseCase> {};

// The file asked about is the file replaced: the typed name reaches its own case first.
TEST_P(SaveAsBesideItsOtherCase, ReplacesTheFileOfTheTypedCase) {
  const SaveAsCaseCase& c = GetParam();
  Write("KUNDEN.DBF", TableBytes({{"NAME", 'C', 10}}, {{{"Zora"}}}));
  Write("quelle.dbf", TableBytes({{"NAME", 'C', 10}}, {{{"Quelle"}}}));
  // Taken before the save, as the reference for the file that must stay untouched.
  const std::string kept = Read(c.kept);
  Start({"quelle"});
  ASSERT_EQ(Children().size(), 1u);
  user->ExpectDialog([&c](gui::Window& window) {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    dialog.SetDlgItemText(gui::ID_FNAME, c.typed);
    dialog.Ok();
  });
  // Yes to the question whether to replace the file. No text is given here, so the answer does not
  // depend on the wording.
  user->ExpectMessageBox(gui::IDYES);
  frame->DispatchCommand(CM_SAVE_AS);
  uitest::ProcessEvents();
  EXPECT_EQ(user->PendingAnswers(), 0u);
  // The title is in upper case for either target and cannot tell which file was written, so the
  // bytes of both files are compared next.
  EXPECT_EQ(Children()[0]->GetCaption(), "C:\\KUNDEN.DBF");
  EXPECT_EQ(Read(c.replaced), Read("quelle.dbf"));
  EXPECT_EQ(Read(c.kept), kept);
}

// The two cases mirror each other, so replacing the same file regardless of the typed case would
// fail one of them.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsBesideItsOtherCase,
    ::testing::Values(SaveAsCaseCase{"Lower", "kunden.dbf", "kunden.dbf", "KUNDEN.DBF"},
                      SaveAsCaseCase{"Upper", "KUNDEN.DBF", "KUNDEN.DBF", "kunden.dbf"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quillet::test
