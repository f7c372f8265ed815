// The command interpreter beside the host's tools, each pair timed in the same run on the same
// files (see PeerTiming.h): DIR /S /B into a file against find, TYPE into a file and into the DOS
// window's cells against cat, COPY against cp and sync. The counter "ratio" is the interpreter's
// time over the tool's, the median of the pairs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/PeerTiming.h"
#include "command/core/Interpreter.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/DosWindowScreen.h"

namespace {

using bench::Clock;
using bench::RunTool;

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

double RunLine(command::Interpreter& interpreter, const std::string& line) {
  const Clock::time_point start = Clock::now();
  interpreter.RunLine(line);
  return bench::SecondsSince(start);
}

// Pairs timed per benchmark: COMMAND_BENCH_PAIRS, else `fallback`.
int Pairs(int fallback) { return bench::EnvCount("COMMAND_BENCH_PAIRS", fallback); }

size_t LinesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return size_t(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// `folders` folders of `names` files each, in two levels below C:\BAUM<folders>; its name.
std::string MakeTree(int folders, int names) {
  const std::string tree = "baum" + std::to_string(folders);
  if (std::filesystem::exists(Root() + "/" + tree)) return tree;
  for (int a = 0; a * 10 < folders; ++a) {
    for (int b = 0; b < 10 && a * 10 + b < folders; ++b) {
      const std::string dir = Root() + "/" + tree + "/ast" + std::to_string(a) + "/zweig" + std::to_string(b);
      std::filesystem::create_directories(dir);
      for (int f = 0; f < names; ++f) std::ofstream(dir + "/blatt" + std::to_string(f) + ".txt") << f;
    }
  }
  return tree;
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

// range(0) folders of range(1) files each.
void BM_DirSBareIntoFileVsFind(benchmark::State& state) {
  Root();
  const std::string tree = MakeTree(int(state.range(0)), int(state.range(1)));
  BenchConsole console;
  command::Interpreter interpreter(console);
  bench::Pairs pairs;
  for (auto _ : state) {
    const double t = pairs.Time([&] { return RunLine(interpreter, "DIR /S /B C:\\" + tree + " > C:\\LISTE.TXT"); },
                                [&] { return RunTool({"find", Root() + "/" + tree}, Root() + "/find.txt"); });
    state.SetIterationTime(t);
  }
  pairs.Report(state);
  state.counters["lines"] = double(LinesOf(Root() + "/liste.txt"));
  state.counters["find_lines"] = double(LinesOf(Root() + "/find.txt"));
}
BENCHMARK(BM_DirSBareIntoFileVsFind)
    ->Args({100, 1000})
    ->Args({600, 50})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Pairs(9));

void BM_TypeIntoCellsVsCat(benchmark::State& state) {
  Root();
  const int64_t size = 100ll << 20;
  MakeFile("gross.txt", size, true);
  BenchConsole console;
  gui::DosWindowScreen screen(80, 25, 2000);
  console.screen = &screen;
  command::Interpreter interpreter(console);
  bench::Pairs pairs;
  for (auto _ : state) {
    const double t = RunLine(interpreter, "TYPE gross.txt");
    pairs.Add(t, RunTool({"cat", Root() + "/gross.txt"}));
    state.SetIterationTime(t);
  }
  pairs.Report(state);
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_TypeIntoCellsVsCat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Pairs(5));

void BM_TypeIntoFileVsCat(benchmark::State& state) {
  Root();
  const int64_t size = 100ll << 20;
  MakeFile("gross.txt", size, true);
  BenchConsole console;
  command::Interpreter interpreter(console);
  bench::Pairs pairs;
  for (auto _ : state) {
    const double t = pairs.Time([&] { return RunLine(interpreter, "TYPE gross.txt > typ.txt"); },
                                [&] { return RunTool({"cat", Root() + "/gross.txt"}, Root() + "/cat.txt"); });
    state.SetIterationTime(t);
  }
  pairs.Report(state);
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
  std::filesystem::remove(Root() + "/typ.txt");
  std::filesystem::remove(Root() + "/cat.txt");
}
BENCHMARK(BM_TypeIntoFileVsCat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Pairs(7));

// COPY makes sure its copy is on the disk before it takes the name; so does cp with sync.
void BM_CopyVsCpSync(benchmark::State& state) {
  Root();
  const int64_t size = 1ll << 30;
  MakeFile("gross.bin", size, false);
  // Written out before the clocks run, so that neither sync writes the source as well.
  RunTool({"sync", Root() + "/gross.bin"});
  BenchConsole console;
  command::Interpreter interpreter(console);
  bench::Pairs pairs;
  for (auto _ : state) {
    std::filesystem::remove(Root() + "/kopie.bin");
    std::filesystem::remove(Root() + "/cp.bin");
    const double t = pairs.Time([&] { return RunLine(interpreter, "COPY /Y gross.bin kopie.bin"); },
                                [&] { return bench::CpSync(Root() + "/gross.bin", Root() + "/cp.bin"); });
    state.SetIterationTime(t);
  }
  std::filesystem::remove(Root() + "/gross.bin");
  std::filesystem::remove(Root() + "/kopie.bin");
  std::filesystem::remove(Root() + "/cp.bin");
  pairs.Report(state);
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_CopyVsCpSync)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Pairs(5));

}  // namespace

BENCHMARK_MAIN();
