#pragma once

// Our job beside the host tool people compare it with, timed in pairs in one run: each pair runs
// ours and then the tool on the same files, and the figure is the median of the pairs' ratios,
// so a burst of load from others on the machine spoils a pair, not the result.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The count the environment variable `name` gives (at least 1), else `fallback`.
inline int EnvCount(const char* name, int fallback) {
  const char* n = std::getenv(name);
  return n ? std::max(1, std::atoi(n)) : fallback;
}

/// True when `tool` is found on PATH.
inline bool ToolInstalled(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  for (size_t from = 0; from <= rest.size();) {
    size_t colon = rest.find(':', from);
    if (colon == std::string::npos) colon = rest.size();
    const std::string dir = rest.substr(from, colon - from);
    if (!dir.empty() && ::access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    from = colon + 1;
  }
  return false;
}

/// Runs a host program itself, without a shell, its standard output into `output` (created or
/// truncated). Seconds from the start to its end as the user waits for it; negative when it
/// could not start or did not end with status 0.
inline double RunTool(std::vector<std::string> args, const std::string& output = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  int status = -1;
  const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  if (started) ::waitpid(pid, &status, 0);
  const double seconds = SecondsSince(start);
  posix_spawn_file_actions_destroy(&actions);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

/// `cp` (with `options`) of `from` to `to`, then `sync` of the copy: a copy that is on the disk
/// before it is done. Seconds of both; negative when either fails.
inline double CpSync(const std::string& from, const std::string& to, std::vector<std::string> options = {}) {
  std::vector<std::string> cp{"cp"};
  cp.insert(cp.end(), options.begin(), options.end());
  cp.push_back(from);
  cp.push_back(to);
  const double copied = RunTool(std::move(cp));
  const double synced = copied < 0 ? -1 : RunTool({"sync", to});
  return copied < 0 || synced < 0 ? -1 : copied + synced;
}

/// The pairs of one benchmark: ours and the peer's time of each.
class Pairs {
 public:
  void Add(double ours, double peer) {
    if (ours > 0 && peer > 0) ratios.push_back(ours / peer);
  }
  /// Times one pair: `ours` and `peer` each answer their seconds (negative for a failure).
  /// Every other pair the peer goes first, so that what one leaves behind (pages to write, a
  /// busy disk) falls on either side as often. Answers ours.
  template <class Ours, class Peer>
  double Time(Ours ours, Peer peer) {
    const bool peerFirst = started++ % 2 == 1;
    double peerSeconds = peerFirst ? peer() : 0;
    const double oursSeconds = ours();
    if (!peerFirst) peerSeconds = peer();
    Add(oursSeconds, peerSeconds);
    return oursSeconds;
  }
  size_t Count() const { return ratios.size(); }
  double MedianRatio() const {
    if (ratios.empty()) return 0;
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
  /// "ratio" (ours over the peer's, median) and "pairs" as counters of the benchmark.
  void Report(benchmark::State& state) const {
    state.counters["ratio"] = MedianRatio();
    state.counters["pairs"] = double(Count());
  }

 private:
  std::vector<double> ratios;
  int started = 0;
};

}  // namespace bench
