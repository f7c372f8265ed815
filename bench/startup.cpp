// Start-up to a shown window: `command` beside a bare Qt window (bench_bare_window), each pair
// started in the same run on the X display of DISPLAY (for example under xvfb-run). The clock
// runs from the start of the process to the mapping of its first top-level window, which the
// benchmark sees as a client of the display, and on to the first drawing into that window (the
// bare window's empty paint, command's prompt), seen through the display's damage reports; the
// program is then ended. The counter "ratio" is command's time to the map over the bare
// window's, "painted_ratio" the same to the first drawing, each the median of the pairs.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage && damage->present) {
      std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
      damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    }
    xcb_flush(connection);
    ready = true;
  }
  ~Display() {
    if (connection) xcb_disconnect(connection);
  }
  bool Ready() const { return ready; }
  bool SeesDrawing() const { return damageNotify >= 0; }

  struct Shown {
    double mapped = -1;   // seconds to the map; negative when it could not start or ended first
    double painted = -1;  // to the first drawing into the mapped window; negative when not seen
  };

  // Starts `program` and waits until it maps a window on the root and draws into it (a few
  // seconds at most for the drawing). The program is ended afterwards.
  Shown StartUntilShown(const std::string& program) {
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
    if (!started) return {};
    Shown shown;
    xcb_window_t window = 0;
    std::vector<xcb_damage_damage_t> damages;
    while (xcb_generic_event_t* event = NextEvent(shown.mapped < 0 ? -1 : 5000)) {
      const int type = event->response_type & 0x7F;
      if (type == XCB_CREATE_NOTIFY && SeesDrawing()) {
        // Watched from its creation, so that no drawing slips by between the map and the watch.
        damages.push_back(xcb_generate_id(connection));
        xcb_damage_create(connection, damages.back(), reinterpret_cast<xcb_create_notify_event_t*>(event)->window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection);
      } else if (type == XCB_MAP_NOTIFY && shown.mapped < 0) {
        shown.mapped = bench::SecondsSince(start);
        window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
      } else if (type == damageNotify && shown.mapped >= 0 &&
                 reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == window) {
        shown.painted = bench::SecondsSince(start);
      }
      std::free(event);
      if (shown.mapped >= 0 && (shown.painted >= 0 || !SeesDrawing())) break;
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (xcb_damage_damage_t damage : damages) xcb_damage_destroy(connection, damage);
    xcb_flush(connection);
    return shown;
  }

 private:
  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
  }

  // The next event, waiting `milliseconds` at most (negative: as long as it takes).
  xcb_generic_event_t* NextEvent(int milliseconds) {
    const bench::Clock::time_point until = bench::Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) return event;
      if (xcb_connection_has_error(connection)) return nullptr;
      int wait = -1;
      if (milliseconds >= 0) {
        wait = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - bench::Clock::now()).count());
        if (wait <= 0) return nullptr;
      }
      pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
      if (::poll(&fd, 1, wait) < 0 && errno != EINTR) return nullptr;
    }
  }

  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  int damageNotify = -1;  // the damage extension's event, where the display has it
  bool ready = false;
};

int Pairs() {
  // A start takes tens of milliseconds, so one busy moment of the machine tilts a pair; the
  // median of few pairs wandered by a tenth from run to run.
  return bench::EnvCount("STARTUP_BENCH_PAIRS", 41);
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
  bench::Pairs pairs, painted;
  for (auto _ : state) {
    const Display::Shown ours = display.StartUntilShown(COMMAND_PROGRAM);
    const Display::Shown bare = display.StartUntilShown(BARE_WINDOW_PROGRAM);
    pairs.Add(ours.mapped, bare.mapped);
    painted.Add(ours.painted, bare.painted);
    state.SetIterationTime(ours.mapped > 0 ? ours.mapped : 0);
  }
  pairs.Report(state);
  if (display.SeesDrawing()) state.counters["painted_ratio"] = painted.MedianRatio();
}
BENCHMARK(BM_CommandShownVsBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Pairs());

}  // namespace

BENCHMARK_MAIN();
