#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/tests/ProbeRun.h"

namespace {

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  return gui::testing::SpawnProgram(args[0], {args.begin() + 1, args.end()}, env, {}, "/dev/null", "/dev/null");
}

// A virtual X display of its own with Openbox managing it, for as long as the object lives.
class DisplayWithOpenbox {
 public:
  DisplayWithOpenbox() {
    const std::string xvfb = FindOnPath("Xvfb"), openbox = FindOnPath("openbox");
    if (xvfb.empty() || openbox.empty()) return;
    int ready[2];
    if (pipe(ready) != 0) return;
    // Xvfb writes the number of the display it took once it accepts clients.
    server = Spawn({xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {});
    close(ready[1]);
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    while (server > 0 && poll(&p, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) return;
    display = ":" + number;
    manager = Spawn({openbox}, {"DISPLAY=" + display});
  }
  ~DisplayWithOpenbox() {
    for (pid_t pid : {manager, server}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  bool Ready() const { return manager > 0; }
  std::string display;

 private:
  pid_t server = -1, manager = -1;
};

// Under a window manager that offers minimise and maximise on every dialog whatever the hints
// say, a dialog, a message box and an owned window still get a frame with neither, and one that
// does not place itself still opens over its owner; the main window keeps minimise.
TEST(WindowFrame, DialogsHaveNeitherMinimiseNorMaximiseUnderOpenbox) {
  DisplayWithOpenbox x;
  if (!x.Ready()) GTEST_SKIP() << "Xvfb and openbox are needed";
  const gui::testing::ProbeRun run = gui::testing::RunProbe(
      "window_frame_probe", {}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display}, {"WAYLAND_DISPLAY"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* line : {"Hauptfenster: minimise=1 ", "Dialog: minimise=0 maximise=0 ",
                           "Meldung: minimise=0 maximise=0 centred=1\n",
                           "Fenster ausw\xC3\xA4hlen: minimise=0 maximise=0 centred=1\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

}  // namespace
