// Start-up to a shown window: `command` beside a bare Qt window (bench_bare_window), each pair
// started in the same run on the X display of DISPLAY (for example under xvfb-run). The clock
// runs from the start of the process to the mapping of its first top-level window, which the
// benchmark sees as a client of the display; the program is then ended. The counter "ratio" is
// command's time over the bare window's, the median of the pairs.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/PeerTiming.h"

extern char** environ;

namespace {

// The display, watched for windows that are mapped on its root.
class Display {
 public:
  Display() {
    if (!std::getenv("DISPLAY")) return;
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return;
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    ready = true;
  }
  ~Display() {
    if (connection) xcb_disconnect(connection);
  }
  bool Ready() const { return ready; }

  // Starts `program` and waits until it maps a window on the root; seconds taken, negative
  // when it could not start or ended first. The program is ended afterwards.
  double StartUntilShown(const std::string& program) {
    Drain();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bench::Clock::time_point start = bench::Clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return -1;
    double seconds = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
      const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
      std::free(event);
      if (mapped) {
        seconds = bench::SecondsSince(start);
        break;
      }
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return seconds;
  }

 private:
  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
  }

  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  bool ready = false;
};

int Pairs() {
  const char* n = std::getenv("STARTUP_BENCH_PAIRS");
  return n ? std::max(1, std::atoi(n)) : 15;
}

void BM_CommandShownVsBareWindow(benchmark::State& state) {
  Display display;
  if (!display.Ready()) {
    state.SkipWithError("no X display (run under xvfb-run)");
    return;
  }
  // Once each before the clock: the programs' files and libraries in the page cache.
  display.StartUntilShown(COMMAND_PROGRAM);
  display.StartUntilShown(BARE_WINDOW_PROGRAM);
  bench::Pairs pairs;
  for (auto _ : state) {
    const double ours = display.StartUntilShown(COMMAND_PROGRAM);
    pairs.Add(ours, display.StartUntilShown(BARE_WINDOW_PROGRAM));
    state.SetIterationTime(ours > 0 ? ours : 0);
  }
  pairs.Report(state);
}
BENCHMARK(BM_CommandShownVsBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Pairs());

}  // namespace

BENCHMARK_MAIN();
