/*
 * Checks the scripted user, which stands in for a person at message boxes and dialogs and records
 * what the program asked for. Each test makes the Application first and the user on top of it,
 * queues the expected answers, and only then makes the modal call that uses them up. A wrong,
 * unexpected or left-over question shows up as a failure of the running test, so those tests catch
 * it with EXPECT_NONFATAL_FAILURE and look for the text in its message.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "platform/gui/Application.h"
#include "platform/gui/Native.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Window.h"
#include "platform/system/WinExec.h"
#include "platform/testing/Input.h"
#include "platform/testing/ScriptedUser.h"

namespace {

using namespace gui;

// A dialog of the simplest kind: an edit, and OK that refuses an empty text.
class NameDialog : public Window {
 public:
  // Both buttons are only command handlers, with no button windows behind them; the tests reach
  // them through ChildNotify. A refused OK beeps and leaves the modal loop running.
  explicit NameDialog(Window* owner) : Window(owner, "Name", WindowKind::Popup) {
    name = new Edit(this, 101, "", Rect::FromSize(10, 10, 120, 22));
    OnCommand(IDOK, [this] {
      if (name->GetText().empty()) MessageBeep();
      else EndModal(IDOK);
    });
    OnCommand(IDCANCEL, [this] { EndModal(IDCANCEL); });
  }
  Edit* name;
};

TEST(ScriptedUser, AnswersExpectedBoxesAndRecordsThem) {
  Application app("Test");
  uitest::ScriptedUser user(app);
  user.ExpectMessageBox("Frage?", IDNO);
  // Set before the box opens, so that the record can show which cursor was up at that moment.
  SetCursor(Cursor::Wait);
  EXPECT_EQ(MessageBox(nullptr, "Frage?", "Titel", MB_YESNO), IDNO);
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  EXPECT_EQ(user.MessageBoxes()[0].caption, std::optional<std::string>("Titel"));
  EXPECT_EQ(user.MessageBoxes()[0].style, MB_YESNO);
  EXPECT_EQ(user.MessageBoxes()[0].cursor, Cursor::Wait);
  SetCursor(Cursor::Arrow);
}

TEST(ScriptedUser, UnexpectedMessageBoxFailsWithItsTextAndIsCancelled) {
  Application app("Test");
  uitest::ScriptedUser user(app);
  int answer = 0;
  // The macro runs the statement in place, so the local answer can be assigned inside it and
  // checked afterwards.
  EXPECT_NONFATAL_FAILURE(answer = MessageBox(nullptr, "Niemand fragt", nullptr, MB_OKCANCEL),
                          "Niemand fragt");
  EXPECT_EQ(answer, IDCANCEL);
}

TEST(ScriptedUser, WrongTextFailsTheTest) {
  Application app("Test");
  uitest::ScriptedUser user(app);
  user.ExpectMessageBox("erwartet", IDOK);
  EXPECT_NONFATAL_FAILURE(MessageBox(nullptr, "anders", nullptr, MB_OK), "anders");
}

TEST(ScriptedUser, LeftOverAnswerFailsAtTheEnd) {
  Application app("Test");
  // The inner block ends the user's life within the macro's statement. The left-over answer is
  // reported when the user goes, and outside the block that would be too late to catch.
  EXPECT_NONFATAL_FAILURE(
      {
        uitest::ScriptedUser user(app);
        user.ExpectMessageBox("nie gezeigt", IDOK);
      },
      "nie gezeigt");
}

TEST(ScriptedUser, DialogAnswerWorksTheLiveDialogAndItsChecksRun) {
  Application app("Test");
  uitest::ScriptedUser user(app);
  NameDialog dialog(nullptr);
  // Runs while ExecDialog is still inside its modal loop. The first OK meets an empty edit and
  // causes the one beep counted below; the second, after the text is set, ends the dialog with
  // IDOK.
  user.ExpectDialog([](Window& d) {
    auto& dlg = dynamic_cast<NameDialog&>(d);
    EXPECT_TRUE(dlg.IsWindowVisible());
    dlg.ChildNotify(IDOK, BN_CLICKED);  // refused: still empty
    EXPECT_FALSE(dlg.IsModalEnded());
    dlg.name->SetText("Anna");
    dlg.ChildNotify(IDOK, BN_CLICKED);
  });
  EXPECT_EQ(app.ExecDialog(dialog), IDOK);
  EXPECT_EQ(user.Beeps(), 1);
  EXPECT_FALSE(dialog.IsWindowVisible());
}

// Its name edit takes the focus at set-up, as a dialog's first tab stop does.
class FocusingNameDialog : public NameDialog {
 public:
  using NameDialog::NameDialog;
  // The base set-up comes first, and the focus moves to the edit only after it.
  void SetupWindow() override {
    NameDialog::SetupWindow();
    name->SetFocus();
  }
};

TEST(ScriptedUser, AnswerFindsTheDialogActiveSoThatKeysReachItsFocus) {
  Application app("Test");
  // Gives the dialog an existing window as owner, so the check of the active window has another
  // window it could wrongly find.
  app.SetMainWindow(std::make_unique<Window>(nullptr, "Haupt", WindowKind::Popup));
  ASSERT_TRUE(app.CreateMainWindow());
  uitest::ScriptedUser user(app);
  FocusingNameDialog dialog(app.GetMainWindow());
  user.ExpectDialog([](Window& d) {
    auto& dlg = dynamic_cast<FocusingNameDialog&>(d);
    EXPECT_EQ(QApplication::activeWindow(), native::Outer(dlg)->window());
    EXPECT_TRUE(dlg.name->HasFocus());
    // With no target named, the text reaches the edit only if the dialog is active and the edit
    // has the focus, which the two checks above establish.
    uitest::SendText(nullptr, "Anna");  // to the focus, as the keyboard types
    dlg.ChildNotify(IDOK, BN_CLICKED);
  });
  EXPECT_EQ(app.ExecDialog(dialog), IDOK);
  EXPECT_EQ(dialog.name->GetText(), "Anna");
}

TEST(ScriptedUser, UnexpectedDialogFailsAndCountsAsCancelled) {
  Application app("Test");
  uitest::ScriptedUser user(app);
  NameDialog dialog(nullptr);
  int result = 0;
  EXPECT_NONFATAL_FAILURE(result = app.ExecDialog(dialog), "unexpected dialog: \"Name\"");
  EXPECT_EQ(result, IDCANCEL);
}

TEST(ScriptedUser, RecordsHelpCallsAndProgramStarts) {
  Application app("Test");
  uitest::ScriptedUser user(app);
  // The 2 set here is what WinExec has to hand back below.
  user.SetStartResult(2);
  EXPECT_TRUE(WinHelp(nullptr, "C:\\TOOLS\\QUILLET.HLP", HELP_INDEX, 0));
  EXPECT_EQ(sys::WinExec("notepad.exe C:\\A.TXT", sys::SW_SHOWMINIMIZED), 2u);
  ASSERT_EQ(user.HelpCalls().size(), 1u);
  EXPECT_EQ(user.HelpCalls()[0].file, "C:\\TOOLS\\QUILLET.HLP");
  EXPECT_EQ(user.HelpCalls()[0].command, HELP_INDEX);
  ASSERT_EQ(user.ProgramStarts().size(), 1u);
  EXPECT_EQ(user.ProgramStarts()[0].commandLine, "notepad.exe C:\\A.TXT");
  EXPECT_EQ(user.ProgramStarts()[0].show, sys::SW_SHOWMINIMIZED);
}

}  // namespace
