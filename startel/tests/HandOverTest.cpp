// Startel's command lines reach the suite's real command interpreter: the line the dialog
// builds is started as the platform starts it (in a hidden window, which closes when done),
// and what the interpreter does to the files shows what it was handed.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/system/Module.h"
#include "platform/system/WinExec.h"
#include "platform/testing/Input.h"
#include "startel/resources/StartelIds.h"
#include "startel/tests/StartelFixture.h"
#include "startel/ui/InternalCommandDialog.h"

namespace startel::test {
namespace {

class HandOverTest : public StartelTest {
 protected:
  void SetUp() override {
    StartelTest::SetUp();
    // The interpreter is found beside Startel, as in the build's program folder.
    std::filesystem::create_symlink(sys::ExecutableHostDir() + "/" SUITE_INTERPRETER_NAME,
                                    root + "/prog/" SUITE_INTERPRETER_NAME);
  }

  // Starts the line for real, the window hidden.
  static void StartForReal(const std::string& line) {
    sys::SetStarterForTesting(nullptr);
    EXPECT_GE(sys::WinExec(line, sys::SW_HIDE), 33u) << line;
  }

  // The interpreter runs detached, so its work is an event to watch for; the bound only keeps
  // a broken start from hanging the test.
  bool WaitUntil(const std::string& dir, const std::function<bool()>& done) const {
    const int fd = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(fd, (root + "/" + dir).c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE);
    bool ok = done();
    for (int events = 0; !ok && events < 200; ++events) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 30000) <= 0) break;
      char buffer[4096];
      (void)!read(fd, buffer, sizeof buffer);
      ok = done();
    }
    close(fd);
    return ok;
  }

  bool Exists(const std::string& name) const { return std::filesystem::exists(root + "/" + name); }
};

TEST_F(HandOverTest, AnInternalCommandWithQuotedParametersRunsAsTyped) {
  Write("daten/x;y.txt", "1");
  Write("daten/x", "2");
  Write("daten/y.txt", "3");
  ASSERT_EQ(dos::ChangeDir("C:\\DATEN"), dos::kOk);
  gui::Application app("Startel");
  std::string line;
  {
    uitest::ScriptedUser user(app);
    InternalCommandDialog dialog(nullptr);
    user.ExpectDialog([&](gui::Window&) {
      dialog.SetCurSel(101, 6);  // DEL
      dialog.ChildNotify(101, gui::LBN_SELCHANGE);
      dialog.SetDlgItemText(102, "\"x;y.txt\"");
      dialog.Ok();
    });
    dialog.Execute();
    ASSERT_EQ(user.ProgramStarts().size(), 1u);
    line = user.ProgramStarts()[0].commandLine;
  }
  StartForReal(line);
  EXPECT_TRUE(WaitUntil("daten", [&] { return !Exists("daten/x;y.txt"); })) << line;
  EXPECT_TRUE(Exists("daten/x"));
  EXPECT_TRUE(Exists("daten/y.txt"));
}

// The parameter field holds what fits its width: what is typed past that is refused with a
// beep, so the line handed over is always the start of what was typed, never another one.
TEST_F(HandOverTest, TypedParametersAreNeverAltered) {
  gui::Application app("Startel");
  uitest::ScriptedUser user(app);
  const std::string typed = "readme.txt readme2.txt " + std::string(60, 'W') + "iiiiiiii";
  InternalCommandDialog dialog(nullptr);
  user.ExpectDialog([&](gui::Window&) {
    dialog.SetCurSel(101, 12);  // REN
    dialog.ChildNotify(101, gui::LBN_SELCHANGE);
    gui::Window* field = dialog.ChildWithId(102);
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    uitest::SendText(field, typed);
    dialog.Ok();
  });
  dialog.Execute();
  ASSERT_EQ(user.ProgramStarts().size(), 1u);
  const std::string line = user.ProgramStarts()[0].commandLine;
  const std::string start = "command.com /c REN ";
  ASSERT_EQ(line.compare(0, start.size(), start), 0) << line;
  const std::string kept = line.substr(start.size());
  EXPECT_GT(kept.size(), 10u);
  EXPECT_LT(kept.size(), typed.size());
  EXPECT_EQ(typed.compare(0, kept.size(), kept), 0) << kept;
  EXPECT_EQ(user.Beeps(), int(typed.size() - kept.size()));
}

TEST_F(HandOverTest, ABatchFileGetsItsParametersAsTyped) {
  Write("daten/zeige.bat", "@ECHO %1/%2/%3/%4/%5> C:\\DATEN\\ARGS.TXT\r\n");
  Ini("Pfad=C:\\DATEN\nStartel nach Programmstart beenden=0\nTyp=2\n");
  Start();
  launch->SetDlgItemText(IDC_PARAMETERS, "a,b;c \"d e\" f>g");
  TypeAndOk("zeige.bat");
  ASSERT_EQ(user->ProgramStarts().size(), 1u);
  const std::string line = user->ProgramStarts()[0].commandLine;
  StartForReal(line);
  // The targets of ">" exist, empty, from the start; the output replaces one when complete.
  ASSERT_TRUE(WaitUntil("daten", [&] { return !Read("daten/args.txt").empty(); })) << line;
  // DOS separates parameters at "," and ";" too; quotes group; ">" outside quotes redirects.
  EXPECT_EQ(Read("daten/args.txt"), "a/b/c/d e/f\r\n");
  EXPECT_TRUE(Exists("daten/g"));
}

}  // namespace
}  // namespace startel::test
