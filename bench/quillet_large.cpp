// A large table beside the tools people compare Quillet with, each pair timed in the same run
// on the same file (see PeerTiming.h): a scan of every record and field beside `dbview` and
// `cat`, a search for a value in the last record beside `cat`, and a pack beside `cp` and
// `sync`. The counter "ratio" is Quillet's time over the tool's, the median of the pairs.
// The table has 10,000,000 records of 55 bytes unless QUILLET_BENCH_RECORDS says otherwise,
// QUILLET_BENCH_PAIRS pairs are timed (11 unless it says otherwise); the table is made once in a
// temporary directory and read from the page cache. A tool that is not installed is skipped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/PeerTiming.h"
#include "quillet/engine/TableFile.h"
#include "quillet/ui/RecordMatch.h"
#include "quillet/ui/RecordSearch.h"

namespace {

using quillet::SearchSpec;
using quillet::TableFile;

int32_t Records() { return bench::EnvCount("QUILLET_BENCH_RECORDS", 10'000'000); }

int Pairs() { return bench::EnvCount("QUILLET_BENCH_PAIRS", 11); }

// A name as stored (code page 850) and as shown and typed (Windows-1252). A third of the records
// bear a name with an umlaut or sharp s, so that the bytes from 0x80 on are read as often as in a
// German customer table.
struct Name {
  const char* stored;
  const char* shown;
};
constexpr Name kNames[] = {
    {"Kunde", "Kunde"},
    {"M\x81ller", "M\xFCller"},
    {"Kunde", "Kunde"},
    {"K\x94hler", "K\xF6hler"},
    {"Kunde", "Kunde"},
    {"Stra\xE1""er", "Stra\xDF""er"},
};

std::string NameOf(int32_t r, bool shown) {
  const Name& n = kNames[r % std::size(kNames)];
  return std::string(shown ? n.shown : n.stored) + " " + std::to_string(r);
}

// NAME C(20), ORT C(17), NR N(8), DATUM D(8), AKTIV L(1): 55 bytes a record. Every tenth record
// is marked deleted, so that a pack has something to do.
std::string MakeTable(const std::string& path, int32_t records) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return {};
  const std::string head = bench::TableHead(
      records, {{"NAME", 'C', 20}, {"ORT", 'C', 17}, {"NR", 'N', 8}, {"DATUM", 'D', 8}, {"AKTIV", 'L', 1}});
  std::fwrite(head.data(), 1, head.size(), out);
  static const char* const kPlaces[] = {"Berlin", "M\x81nchen", "K\x94ln", "Ulm", "Hamburg"};
  std::string block;
  char record[64];
  for (int32_t r = 1; r <= records; ++r) {
    std::snprintf(record, sizeof record, "%c%-20s%-17s%8d%04d%02d%02d%c", r % 10 == 0 ? '*' : ' ',
                  NameOf(r, false).c_str(), kPlaces[r % 5], r % 100'000'000, 1990 + r % 30,
                  1 + r % 12, 1 + r % 28, r % 3 ? 'T' : 'F');
    block.append(record, 55);
    if (block.size() >= (1 << 20)) {
      std::fwrite(block.data(), 1, block.size(), out);
      block.clear();
    }
  }
  block += '\x1a';
  std::fwrite(block.data(), 1, block.size(), out);
  std::fclose(out);
  return path;
}

const std::string& Table() {
  static const std::string path = MakeTable(bench::TemporaryDrive() + "/gross.dbf", Records());
  return path;
}

std::unique_ptr<TableFile> Open(benchmark::State& state, const char* name = "C:\\GROSS.DBF") {
  Table();
  std::unique_ptr<TableFile> table = TableFile::Open(name);
  if (!table) state.SkipWithError("cannot open the table");
  return table;
}

bool Installed(benchmark::State& state, const char* tool) {
  if (bench::ToolInstalled(tool)) return true;
  state.SkipWithError((std::string(tool) + " is not installed").c_str());
  return false;
}

double ScanEveryField(TableFile& table) {
  const bench::Clock::time_point start = bench::Clock::now();
  char text[quillet::kMaxFieldText];
  const int32_t records = table.RecordCount();
  const int16_t fields = table.FieldCount();
  size_t bytes = 0;
  for (int32_t r = 1; r <= records; ++r) {
    if (!table.ReadRecord(r)) return -1;
    bytes += static_cast<size_t>(table.IsDeleted());
    for (int16_t f = 0; f < fields; ++f) {
      size_t length = 0;
      table.GetField(f, text, length);
      bytes += length;
    }
  }
  benchmark::DoNotOptimize(bytes);
  return bench::SecondsSince(start);
}

void BM_ScanEveryFieldVs(benchmark::State& state, const char* tool) {
  std::unique_ptr<TableFile> table = Open(state);
  if (!table || !Installed(state, tool)) return;
  const std::vector<std::string> peer = std::string(tool) == "dbview"
                                            ? std::vector<std::string>{"dbview", "-b", "-t", Table()}
                                            : std::vector<std::string>{tool, Table()};
  bench::Pairs pairs;
  for (auto _ : state) {
    const double ours = ScanEveryField(*table);
    pairs.Add(ours, bench::RunTool(peer));
    state.SetIterationTime(ours);
  }
  pairs.Report(state);
}
BENCHMARK_CAPTURE(BM_ScanEveryFieldVs, Dbview, "dbview")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Pairs());
BENCHMARK_CAPTURE(BM_ScanEveryFieldVs, Cat, "cat")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Pairs());

// The name of the last record sought from the first, beside one read of the file by `cat`.
void BM_SearchLastRecordVsCat(benchmark::State& state, int16_t comparison) {
  std::unique_ptr<TableFile> table = Open(state);
  if (!table || !Installed(state, "cat")) return;
  SearchSpec spec;
  spec.FieldIndex = 0;
  spec.Comparison = comparison;
  spec.Value = NameOf(table->RecordCount(), true);
  bench::Pairs pairs;
  for (auto _ : state) {
    const bench::Clock::time_point start = bench::Clock::now();
    if (quillet::FindRecord(*table, spec, 1) != table->RecordCount()) state.SkipWithError("not found");
    const double ours = bench::SecondsSince(start);
    pairs.Add(ours, bench::RunTool({"cat", Table()}));
    state.SetIterationTime(ours);
  }
  pairs.Report(state);
}
BENCHMARK_CAPTURE(BM_SearchLastRecordVsCat, Equal, quillet::CompareEqual)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Pairs());
BENCHMARK_CAPTURE(BM_SearchLastRecordVsCat, Contains, quillet::CompareContains)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Pairs());

// Each pack starts from the table with its deleted records, copied in while the clock stands;
// `cp` copies that same file and `sync` waits for its copy, as the pack waits for its file
// before the rename.
void BM_PackVsCpSync(benchmark::State& state) {
  if (!Installed(state, "cp") || !Installed(state, "sync")) return;
  const std::string work = bench::TemporaryDrive() + "/pack.dbf";
  const std::string copy = bench::TemporaryDrive() + "/kopie.dbf";
  // cp writes over a copy of the table, as the pack's file takes the place of the table: both
  // let go of a file as large.
  std::filesystem::copy_file(Table(), copy, std::filesystem::copy_options::overwrite_existing);
  bench::Pairs pairs;
  for (auto _ : state) {
    std::filesystem::copy_file(Table(), work, std::filesystem::copy_options::overwrite_existing);
    // On the disk before either clock runs: the pack's own sync would write it out as well.
    if (bench::RunTool({"sync", work}) < 0) state.SkipWithError("cannot sync");
    std::unique_ptr<TableFile> table = Open(state, "C:\\PACK.DBF");
    const double ours = pairs.Time(
        [&] {
          const bench::Clock::time_point start = bench::Clock::now();
          if (!table || !table->Pack()) return -1.0;
          return bench::SecondsSince(start);
        },
        [&] { return bench::CpSync(Table(), copy); });
    if (ours < 0) state.SkipWithError("cannot pack");
    state.SetIterationTime(ours > 0 ? ours : 0);
  }
  pairs.Report(state);
}
BENCHMARK(BM_PackVsCpSync)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Pairs());

}  // namespace

BENCHMARK_MAIN();
