/*
 * Drives the frame window through opening files, refusing duplicates, menu states, help and
 * closing. The fixture lays out one folder that two drive letters reach, with one file that
 * several names lead to, so the tests can tell a file from its name. Answers to message boxes and
 * dialogs are queued on user before the action that brings them up. The tests then read back the
 * open windows, the recorded boxes and the menu.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/AnsiText.h"
#include "platform/dos/FaultInjection.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/Menu.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/StandardDialogs.h"
#include "platform/testing/Input.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/tests/VexelFixture.h"

namespace vexel::test {
namespace {

class HexFrameTest : public VexelTest {
 protected:
  void SetUp() override {
    VexelTest::SetUp();
    Write("a.bin", "Anna");
    Write("b.bin", "Berta");
    std::filesystem::create_directory(HostPath("daten"));
    std::filesystem::create_symlink(HostPath("a.bin"), HostPath("link.bin"));
    // A symbolic link differs from a.bin in its path until it is resolved, while a hard link is a
    // second directory entry for the same file and has no path to resolve. Recognising both takes
    // a comparison of the files themselves.
    std::filesystem::create_hard_link(HostPath("a.bin"), HostPath("hart.bin"));
    // A second letter for the same folder.
    setenv("DOSDRIVES", ("C=" + root + ";D=" + root).c_str(), 1);
    // The new DOSDRIVES must be taken in before a drive is chosen. Bare and relative names such as
    // a.bin and .\a.bin then start from C:\, which is why the captions below begin with it.
    dos::ReloadDrives();
    ASSERT_EQ(dos::SetCurrentDrive('C'), dos::kOk);
    ASSERT_EQ(dos::ChangeDir("C:\\"), dos::kOk);
  }
};

// The args are opened in order; windows counts those left open, and messages lists the boxes in
// the order they are answered.
struct OpenCase {
  const char* label;
  std::vector<std::string> args;
  size_t windows;
  std::vector<std::string> messages;
};

const char kAlreadyLoaded[] = "Datei darf nur einmal geladen werden!";
const char kNotFound[] = "Datei nicht gefunden";

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the case.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.label; }

class OpenRulesTest : public HexFrameTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenRulesTest, OneWindowPerHostFile) {
  const OpenCase& c = GetParam();
  // The boxes come up while Start is still opening the files, so their answers are queued in its
  // callback and not after it returns.
  Start(c.args, [this, &c] {
    for (const std::string& text : c.messages) user->ExpectMessageBox(text, gui::IDOK);
  });
  EXPECT_EQ(Windows().size(), c.windows);
  ASSERT_EQ(user->MessageBoxes().size(), c.messages.size());
  for (const auto& box : user->MessageBoxes()) {
    // The text decides the rest of the box: a duplicate is an error with the stop icon, a missing
    // file only a warning with the exclamation mark.
    const bool duplicate = box.text == kAlreadyLoaded;
    EXPECT_EQ(box.caption.value_or(""), duplicate ? "Fehler!" : "Achtung!");
    EXPECT_EQ(box.style, duplicate ? gui::MB_ICONSTOP | gui::MB_OK : gui::MB_ICONEXCLAMATION | gui::MB_OK);
    EXPECT_EQ(box.owner, frame);
    EXPECT_TRUE(box.overMainWindow) << "the frame shows beneath the box";
  }
}

// A refused or missing argument does not end the list. In CaseVariantThenLink the first name opens
// the window and the other two are refused one by one, giving one window and two boxes; in
// MissingThenExisting a.bin still opens after the box for fehlt.bin.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenRulesTest,
    ::testing::Values(
        OpenCase{"SameNameTwice", {"a.bin", "a.bin"}, 1, {kAlreadyLoaded}},
        OpenCase{"CaseVariant", {"a.bin", "A.BIN"}, 1, {kAlreadyLoaded}},
        OpenCase{"BareNameAndFullPath", {"a.bin", "C:\\A.BIN"}, 1, {kAlreadyLoaded}},
        OpenCase{"OtherSpelling", {"C:\\DATEN\\..\\a.bin", ".\\a.bin"}, 1, {kAlreadyLoaded}},
        OpenCase{"SymbolicLink", {"link.bin", "a.bin"}, 1, {kAlreadyLoaded}},
        OpenCase{"HardLink", {"a.bin", "hart.bin"}, 1, {kAlreadyLoaded}},
        OpenCase{"SecondDriveLetter", {"D:\\a.bin", "a.bin"}, 1, {kAlreadyLoaded}},
        OpenCase{"CaseVariantThenLink", {"a.bin", "A.BIN", "link.bin"}, 1,
                 {kAlreadyLoaded, kAlreadyLoaded}},
        OpenCase{"MissingThenExisting", {"fehlt.bin", "a.bin"}, 1, {kNotFound}},
        OpenCase{"ADirectoryIsNoFile", {"daten", "b.bin"}, 1, {kNotFound}},
        OpenCase{"TwoFiles", {"a.bin", "b.bin"}, 2, {}}),
    [](const auto& info) { return std::string(info.param.label); });

struct NewFileCase {
  const char* label;
  // What happens to a.bin, below the drive's root folder, while it is shown.
  std::function<void(const std::filesystem::path& root)> change;
};

void PrintTo(const NewFileCase& c, std::ostream* os) { *os << c.label; }

class NameOfAShownWindow : public HexFrameTest, public ::testing::WithParamInterface<NewFileCase> {};

// A window's name stays taken while the window is open, whatever lies under the name now.
TEST_P(NameOfAShownWindow, IsRefusedWhateverFileLiesUnderIt) {
  Start({"a.bin"});
  ASSERT_EQ(Windows().size(), 1u);
  GetParam().change(root);
  user->ExpectMessageBox(kAlreadyLoaded, gui::IDOK);
  frame->OpenFile("a.bin");
  uitest::ProcessEvents();
  EXPECT_EQ(Windows().size(), 1u);
  // No answer left over proves that the box really came up; the window count alone would also fit
  // an open that failed silently.
  EXPECT_EQ(user->PendingAnswers(), 0u);
  EXPECT_EQ(Windows()[0]->GetCaption(), "C:\\a.bin");
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameOfAShownWindow,
    ::testing::Values(
        NewFileCase{"Unchanged", [](const std::filesystem::path&) {}},
        NewFileCase{"ReplacedByRename",
                    [](const std::filesystem::path& root) {
                      // The temporary stream is closed at the end of this statement, so the text
                      // is on disk before the rename puts a different file under the shown name.
                      std::ofstream(root / "neu.bin") << "Neu";
                      std::filesystem::rename(root / "neu.bin", root / "a.bin");
                    }},
        NewFileCase{"Removed",
                    [](const std::filesystem::path& root) { std::filesystem::remove(root / "a.bin"); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HexFrameTest, TheTitleIsTheFullNameAndAReadOnlyFileOpensForViewing) {
  std::filesystem::permissions(HostPath("b.bin"), std::filesystem::perms::owner_read);
  Start({"a.bin", "b.bin"});
  ASSERT_EQ(Windows().size(), 2u);
  EXPECT_EQ(Windows()[0]->GetCaption(), "C:\\a.bin");
  EXPECT_FALSE(Windows()[0]->Pane->ReadOnly);
  EXPECT_EQ(Windows()[1]->GetCaption(), "C:\\b.bin [schreibgesch\xFCtzt]");
  EXPECT_TRUE(Windows()[1]->Pane->ReadOnly);
  // Five bytes, the length of "Berta": the file is open and readable although it can't be written.
  EXPECT_EQ(Windows()[1]->Pane->FileStream->Size(), 5);
}

struct OpenFailureCase {
  int answer;
  size_t windows;
};

TEST_F(HexFrameTest, AFileThatCannotBeOpenedIsReportedAndRetried) {
  for (const OpenFailureCase& c : {OpenFailureCase{gui::IDYES, 1}, OpenFailureCase{gui::IDNO, 0}}) {
    // Both answers lead to exactly one box. After IDYES the second try succeeds and gives a
    // window, so the injected fault must not strike twice; after IDNO the file is given up.
    dos::testing::InjectFault(dos::testing::FaultOp::Open, "a.bin", dos::kTooManyOpenFiles);
    Start({"a.bin"}, [this, &c] {
      // The literal is split because "f" is a hex digit and would otherwise be read as part of the
      // escape.
      user->ExpectMessageBox("Zuviele Dateien ge\xF6" "ffnet - Wiederholen?", c.answer);
    });
    EXPECT_EQ(Windows().size(), c.windows);
    ASSERT_EQ(user->MessageBoxes().size(), 1u);
    EXPECT_EQ(user->MessageBoxes()[0].caption.value_or(""), "C:\\a.bin");
    // The next round calls Start again, so the fault, the user and the application of this round
    // are dropped first.
    dos::testing::ClearFaults();
    user.reset();
    app.reset();
  }
}

TEST_F(HexFrameTest, FileOpenOpensTheChosenFile) {
  Start();
  user->ExpectDialog([](gui::Window& window) {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    dialog.SetDlgItemText(gui::ID_FNAME, "b.bin");
    dialog.Ok();
  });
  frame->DispatchCommand(CM_OPEN);
  uitest::ProcessEvents();
  ASSERT_EQ(Windows().size(), 1u);
  // Compared without case, since only the choice of file matters here and not the spelling the
  // dialog hands on.
  EXPECT_TRUE(dos::EqualNoCase(Windows()[0]->Pane->FileName, "C:\\B.BIN"))
      << Windows()[0]->Pane->FileName;
}

// What the menu shows at each step of a session: the commands of a hex window only while one
// is active, the mark's command never without a mark, arranging icons only while there are icons.
TEST_F(HexFrameTest, MenuStatesFollowTheWindows) {
  // True means the entry can be chosen. No step sets a mark, so clearMark stays false even with
  // windows open.
  struct State {
    bool change, searchMenu, windowMenu, clearMark, arrange;
  };
  auto expect = [this](const char* step, State s) {
    SCOPED_TRACE(step);
    EXPECT_EQ(!Grayed(CM_CHANGE, gui::MF_BYCOMMAND), s.change);
    // The two popup menus are looked up by position because a popup has no command id of its own.
    EXPECT_EQ(!Grayed(POS_SEARCH_MENU, gui::MF_BYPOSITION), s.searchMenu);
    EXPECT_EQ(!Grayed(POS_WINDOW_MENU, gui::MF_BYPOSITION), s.windowMenu);
    EXPECT_EQ(!Grayed(CM_CLEAR_MARK, gui::MF_BYCOMMAND), s.clearMark);
    EXPECT_EQ(!Grayed(CM_ARRANGEICONS, gui::MF_BYCOMMAND), s.arrange);
  };
  Start();
  expect("at start", {false, false, false, false, false});
  frame->OpenFile("a.bin");
  frame->OpenFile("b.bin");
  uitest::ProcessEvents();
  expect("after an open", {true, true, true, false, false});
  Windows()[0]->Show(sys::SW_SHOWMINIMIZED);
  uitest::ProcessEvents();
  EXPECT_EQ(frame->IconCount, 1);
  expect("one icon", {true, true, true, false, true});
  Windows()[0]->Show(sys::SW_RESTORE);
  uitest::ProcessEvents();
  EXPECT_EQ(frame->IconCount, 0);
  expect("restored", {true, true, true, false, false});
  Windows()[1]->Show(sys::SW_SHOWMINIMIZED);
  uitest::ProcessEvents();
  // The window is closed while it is an icon, so the count has to drop on closing as well as on
  // restoring; otherwise arranging icons would stay enabled with no icon left.
  ASSERT_TRUE(Windows()[1]->CloseWindow());
  uitest::ProcessEvents();
  EXPECT_EQ(frame->IconCount, 0);
  ASSERT_EQ(Windows().size(), 1u);
  expect("an icon closed", {true, true, true, false, false});
  // Opening b.bin again also shows that closing its window freed the name, and gives the next
  // command two windows to close.
  frame->OpenFile("b.bin");
  uitest::ProcessEvents();
  frame->DispatchCommand(CM_CLOSECHILDREN);
  uitest::ProcessEvents();
  EXPECT_TRUE(Windows().empty());
  expect("after closing all", {false, false, false, false, false});
}

TEST_F(HexFrameTest, HelpAboutAndAQuietEnd) {
  Start({"a.bin"});
  frame->DispatchCommand(CM_HELP_INDEX);
  ASSERT_EQ(user->HelpCalls().size(), 1u);
  EXPECT_EQ(user->HelpCalls()[0].file, "C:\\VEXEL.HLP");
  EXPECT_EQ(user->HelpCalls()[0].command, gui::HELP_INDEX);
  std::string caption;
  user->ExpectDialog([&caption](gui::Window& dialog) {
    caption = dialog.GetCaption();
    dialog.DispatchCommand(gui::IDOK);
  });
  frame->DispatchCommand(CM_ABOUT);
  EXPECT_EQ(caption, "\xDC" "ber Vexel");
  // Ending asks nothing: every change is on disk already.
  EXPECT_TRUE(frame->CanClose());
  // The first call was the index; the second, HELP_QUIT, has been made by the time CanClose
  // returns, so the help closes along with the program.
  ASSERT_EQ(user->HelpCalls().size(), 2u);
  EXPECT_EQ(user->HelpCalls()[1].command, gui::HELP_QUIT);
  EXPECT_TRUE(user->MessageBoxes().empty());
}

}  // namespace
}  // namespace vexel::test
