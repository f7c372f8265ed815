/*
 * Runs the whole program inside a test, with a scripted user answering its dialogs. SetUp prepares
 * the drive, the program's path and the resources, Start builds the app and its user, and TearDown
 * undoes this in reverse. PaintLines captures a pane's dump as data instead of pixels, and
 * XxdUnusable probes the installed xxd once and keeps the verdict.
 */
#include "vexel/ui/tests/VexelFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/dos/FaultInjection.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/Menu.h"
#include "platform/gui/dialogs/StandardDialogs.h"
#include "platform/system/Module.h"
#include "platform/testing/Input.h"
#include "vexel/resources/VexelResources.h"
#include "platform/testing/Captured.h"

namespace vexel::test {

void VexelTest::SetUp() {
  DriveTest::SetUp();
  sys::SetModuleFileNameForTesting("C:\\VEXEL.EXE");
  RegisterVexelResources();
  gui::RegisterStandardDialogs();
}

void VexelTest::TearDown() {
  if (user) {
    // An answer that was queued but not asked for fails the test. There is no user if the test did
    // not call Start or has already dropped it.
    EXPECT_EQ(user->PendingAnswers(), 0u);
  }
  user.reset();
  app.reset();
  sys::SetModuleFileNameForTesting("");
  DriveTest::TearDown();
}

void VexelTest::Start(std::vector<std::string> args, std::function<void()> beforeShow) {
  app = std::make_unique<VexelApp>(std::move(args));
  // The user must exist before the main window does, so that beforeShow can queue answers to
  // whatever the start asks.
  user = std::make_unique<uitest::ScriptedUser>(*app);
  if (beforeShow) beforeShow();
  app->InitMainWindow();
  ASSERT_TRUE(app->CreateMainWindow());
  frame = dynamic_cast<HexFrame*>(app->GetMainWindow());
  ASSERT_TRUE(frame);
  uitest::ProcessEvents();
}

HexWindow* VexelTest::Open(const std::string& name, int lines) {
  Start({name});
  if (Windows().size() != 1) return nullptr;
  HexWindow* w = Windows()[0];
  const gui::Rect r = w->GetWindowRect();
  const gui::Rect client = w->GetClientRect();
  const int h = gui::GetSystemMetrics(gui::SM_CYHSCROLL);
  // The frame around the client stays; the client gets room for exactly `lines` lines.
  const int extraH = r.Height() - client.Height();
  w->MoveWindow(gui::Rect::FromSize(r.left, r.top, 700, extraH + lines * w->Pane->CellHeight + h));
  uitest::ProcessEvents();
  return w;
}

std::vector<HexWindow*> VexelTest::Windows() const {
  std::vector<HexWindow*> windows;
  for (gui::MdiChild* c : frame->GetClient()->GetMdiChildren())
    if (auto* w = dynamic_cast<HexWindow*>(c)) windows.push_back(w);
  return windows;
}

bool VexelTest::Grayed(unsigned idOrPosition, unsigned flags) const {
  return (frame->GetMenu()->GetMenuState(idOrPosition, flags) & gui::MF_GRAYED) != 0;
}

namespace {
class RecordingSink : public DumpSink {
 public:
  PaintedDump dump;
  void Text(int x, int y, const std::string& text) override { dump.texts.push_back({x, y, text}); }
  void Invert(const gui::Rect& rect) override { dump.inverted.push_back(rect); }
};
}  // namespace

PaintedDump PaintLines(HexPane& pane, int bottom) {
  RecordingSink sink;
  pane.PaintDump(sink, bottom);
  return sink.dump;
}

const std::string& XxdUnusable() {
  static const std::string why = [] {
    std::string file = (std::filesystem::temp_directory_path() / "xxd-probe-XXXXXX").string();
    // mkstemp writes the name it chose over the Xs, so file then holds the real path.
    const int fd = mkstemp(file.data());
    if (fd < 0) return std::string("no temporary file for the probe");
    close(fd);
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // xxd reads it.
    std::ofstream(file, std::ios::binary) << "Az\xFF";
    int status = -1;
    const std::string output = uitest::Captured("xxd -g1 -u '" + file + "' 2>&1", &status);
    std::filesystem::remove(file);
    // 127 is the shell's status for a command it cannot find.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return std::string("xxd is not installed");
    const std::string expected = "00000000: 41 7A FF";
    // Only the start is compared, because xxd prints the characters after the pairs.
    if (status != 0 || output.compare(0, expected.size(), expected) != 0)
      return "xxd -g1 -u printed \"" + output.substr(0, output.find('\n')) + "\", not \"" +
             expected + " ...\"";
    return std::string();
  }();
  return why;
}

}  // namespace vexel::test
