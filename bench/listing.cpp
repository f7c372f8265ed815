// A directory of 10,000 files listed as the file dialogs and Startel's launch window list it
// (the files matching the pattern, then the directories and drives), beside `ls -f | sort`,
// which the same process runs without a shell. LISTING_BENCH_FILES changes the count. The
// counter vs_ls_sort is the listing's time over the peer's: at most 5 is the aim.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/PeerTiming.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/dialogs/DirListing.h"

extern char** environ;

namespace {

int Files() { return bench::EnvCount("LISTING_BENCH_FILES", 10'000); }

// Drive C: is a temporary directory holding big\ with the files: long and 8.3 names, every
// tenth one a program without extension, and a few subdirectories.
const std::string& BigDirectory() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/listing-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    const std::string big = root + "/big";
    std::filesystem::create_directories(big);
    for (int i = 0; i < 20; ++i) std::filesystem::create_directories(big + "/ordner" + std::to_string(i));
    for (int i = 0; i < Files(); ++i) {
      const std::string name = i % 10 == 0   ? "werkzeug" + std::to_string(i)
                               : i % 3 == 0 ? "D" + std::to_string(i) + ".DBF"
                                            : "rechnung-" + std::to_string(i) + ".txt";
      const std::string path = big + "/" + name;
      if (FILE* f = std::fopen(path.c_str(), "w")) std::fclose(f);
      if (i % 10 == 0) chmod(path.c_str(), 0755);
    }
    setenv("DOSDRIVES", ("C=" + root).c_str(), 1);
    dos::ReloadDrives();
    static const std::string* const removeAtExit = new std::string(root);
    std::atexit([] { std::filesystem::remove_all(*removeAtExit); });
    return big;
  }();
  return dir;
}

// `ls -f DIR | sort > /dev/null`: two programs joined by a pipe, no shell. False when either
// cannot run.
bool LsSort(const std::string& directory) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t lsFiles, sortFiles;
  posix_spawn_file_actions_init(&lsFiles);
  posix_spawn_file_actions_adddup2(&lsFiles, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&lsFiles, pipeFds[0]);
  posix_spawn_file_actions_addclose(&lsFiles, pipeFds[1]);
  posix_spawn_file_actions_init(&sortFiles);
  posix_spawn_file_actions_adddup2(&sortFiles, pipeFds[0], 0);
  posix_spawn_file_actions_addclose(&sortFiles, pipeFds[0]);
  posix_spawn_file_actions_addclose(&sortFiles, pipeFds[1]);
  posix_spawn_file_actions_addopen(&sortFiles, 1, "/dev/null", O_WRONLY, 0);
  std::string ls = "ls", f = "-f", dir = directory, sort = "sort";
  char* lsArgs[] = {ls.data(), f.data(), dir.data(), nullptr};
  char* sortArgs[] = {sort.data(), nullptr};
  pid_t lsPid = 0, sortPid = 0;
  const bool lsRan = posix_spawnp(&lsPid, "ls", &lsFiles, nullptr, lsArgs, environ) == 0;
  const bool sortRan = posix_spawnp(&sortPid, "sort", &sortFiles, nullptr, sortArgs, environ) == 0;
  posix_spawn_file_actions_destroy(&lsFiles);
  posix_spawn_file_actions_destroy(&sortFiles);
  close(pipeFds[0]);
  close(pipeFds[1]);
  int status = 0;
  bool ok = lsRan && sortRan;
  if (lsRan) ok = waitpid(lsPid, &status, 0) == lsPid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  if (sortRan) ok = waitpid(sortPid, &status, 0) == sortPid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  return ok;
}

// The peer's time for one listing: the median of a few runs, measured once.
double PeerSeconds() {
  static const double seconds = [] {
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i) {
      const bench::Clock::time_point start = bench::Clock::now();
      if (!LsSort(BigDirectory())) return 0.0;
      runs.push_back(bench::SecondsSince(start));
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
  }();
  return seconds;
}

// One refresh of a file selection: the files of the pattern, then directories and drives.
void ListAsTheDialogsDo(benchmark::State& state, const char* pattern, uint16_t fileAttr) {
  BigDirectory();
  const double peer = PeerSeconds();
  size_t entries = 0;
  const bench::Clock::time_point start = bench::Clock::now();
  for (auto _ : state) {
    std::string spec = std::string("C:\\BIG\\") + pattern;
    gui::DirListing files, dirs;
    if (!gui::ListDirectory(spec, fileAttr, files, &dirs)) {
      state.SkipWithError("cannot list the directory");
      return;
    }
    entries = files.entries.size() + dirs.entries.size();
    benchmark::DoNotOptimize(entries);
  }
  const double each = bench::SecondsSince(start) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["entries"] = double(entries);
  if (peer > 0) state.counters["vs_ls_sort"] = each / peer;
}

void BM_ListAllFiles(benchmark::State& state) { ListAsTheDialogsDo(state, "*.*", gui::DDL_READWRITE); }
BENCHMARK(BM_ListAllFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListPrograms(benchmark::State& state) { ListAsTheDialogsDo(state, "*.exe", gui::DDL_PROGRAMS); }
BENCHMARK(BM_ListPrograms)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LsSort(benchmark::State& state) {
  const std::string& dir = BigDirectory();
  for (auto _ : state)
    if (!LsSort(dir)) {
      state.SkipWithError("ls or sort cannot run");
      return;
    }
}
BENCHMARK(BM_LsSort)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
