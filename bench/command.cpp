// The command interpreter beside the host's tools, each pair timed in the same run: DIR /S /B
// against find, TYPE into the DOS window's cells against cat, COPY against cp. The counter
// "ratio" is the interpreter's time over the tool's.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command/core/Interpreter.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/DosWindowScreen.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A console that only keeps what a DOS window keeps: its cells, or nothing.
class BenchConsole : public command::Console {
 public:
  void Write(std::string_view oem) override {
    bytes += oem.size();
    if (screen) screen->Write(oem);
  }
  bool ReadLine(std::string&) override { return false; }
  int ReadKey() override { return -1; }
  void Clear() override {}
  bool BreakPending() override { return false; }
  void ClearBreak() override {}
  gui::DosWindowScreen* screen = nullptr;
  size_t bytes = 0;
};

const std::string& Root() {
  static const std::string root = [] {
    char pattern[] = "/tmp/command-bench-XXXXXX";
    std::string dir = mkdtemp(pattern);
    setenv("DOSDRIVES", ("C=" + dir).c_str(), 1);
    if (chdir(dir.c_str()) != 0) std::abort();
    dos::ReloadDrives();
    std::atexit([] { std::filesystem::remove_all(Root()); });
    return dir;
  }();
  return root;
}

// Runs a host tool, its output to /dev/null; seconds taken.
double RunTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return seconds;
}

double RunLine(command::Interpreter& interpreter, const std::string& line) {
  const auto start = Clock::now();
  interpreter.RunLine(line);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void MakeTree() {
  static bool made = false;
  if (made) return;
  made = true;
  // 100 directories of 1,000 files: 100,000 files.
  for (int a = 0; a < 10; ++a) {
    for (int b = 0; b < 10; ++b) {
      const std::string dir = Root() + "/baum/ast" + std::to_string(a) + "/zweig" + std::to_string(b);
      std::filesystem::create_directories(dir);
      for (int f = 0; f < 1000; ++f) std::ofstream(dir + "/blatt" + std::to_string(f) + ".txt") << f;
    }
  }
}

void MakeFile(const std::string& name, int64_t size, bool text) {
  std::ofstream out(Root() + "/" + name, std::ios::binary | std::ios::trunc);
  std::string block;
  while (block.size() < (1 << 20)) {
    block += text ? "Zeile mit etwas Text, wie ihn TYPE zeigt: \x84\x94\x81 \xC9\xCD\xBB\r\n"
                  : std::string(64, char('A' + block.size() % 26));
  }
  for (int64_t done = 0; done < size; done += int64_t(block.size()))
    out.write(block.data(), std::streamsize(std::min<int64_t>(int64_t(block.size()), size - done)));
}

void BM_DirSBareVsFind(benchmark::State& state) {
  Root();
  MakeTree();
  BenchConsole console;
  command::Interpreter interpreter(console);
  double ours = 0, tool = 0;
  for (auto _ : state) {
    const double t = RunLine(interpreter, "DIR /S /B C:\\BAUM");
    ours += t;
    tool += RunTool({"find", Root() + "/baum", "-printf", "%p\n"});
    state.SetIterationTime(t);
  }
  state.counters["ratio"] = ours / tool;
  state.counters["lines"] = double(console.bytes);
}
BENCHMARK(BM_DirSBareVsFind)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypeIntoCellsVsCat(benchmark::State& state) {
  Root();
  const int64_t size = 100ll << 20;
  MakeFile("gross.txt", size, true);
  BenchConsole console;
  gui::DosWindowScreen screen(80, 25, 2000);
  console.screen = &screen;
  command::Interpreter interpreter(console);
  double ours = 0, tool = 0;
  for (auto _ : state) {
    const double t = RunLine(interpreter, "TYPE gross.txt");
    ours += t;
    tool += RunTool({"cat", Root() + "/gross.txt"});
    state.SetIterationTime(t);
  }
  state.counters["ratio"] = ours / tool;
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_TypeIntoCellsVsCat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyVsCp(benchmark::State& state) {
  Root();
  const int64_t size = 1ll << 30;
  MakeFile("gross.bin", size, false);
  BenchConsole console;
  command::Interpreter interpreter(console);
  double ours = 0, tool = 0;
  for (auto _ : state) {
    std::filesystem::remove(Root() + "/kopie.bin");
    std::filesystem::remove(Root() + "/cp.bin");
    const double t = RunLine(interpreter, "COPY /Y gross.bin kopie.bin");
    ours += t;
    tool += RunTool({"cp", Root() + "/gross.bin", Root() + "/cp.bin"});
    state.SetIterationTime(t);
  }
  std::filesystem::remove(Root() + "/gross.bin");
  state.counters["ratio"] = ours / tool;
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_CopyVsCp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
