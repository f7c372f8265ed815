// A large table beside the tools people compare Quillet with: a scan of every record and field
// (beside `cat` and `dbview`), a search for a value in the last record (beside `cat` and
// `grep -F -c`) and a pack (beside `cp`). The table has 10,000,000 records of 55 bytes unless
// QUILLET_BENCH_RECORDS says otherwise; it is made once in a temporary directory, and every
// run reads it from the page cache. A peer that is not installed is skipped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "quillet/engine/TableFile.h"
#include "quillet/ui/RecordMatch.h"
#include "quillet/ui/RecordSearch.h"

namespace {

using quillet::SearchSpec;
using quillet::TableFile;

int32_t Records() {
  const char* n = std::getenv("QUILLET_BENCH_RECORDS");
  return n ? std::max(1, std::atoi(n)) : 10'000'000;
}

std::string NameOf(int32_t r) { return "Kunde " + std::to_string(r); }

// NAME C(20), ORT C(17), NR N(8), DATUM D(8), AKTIV L(1): 55 bytes a record. Every thousandth
// record is marked deleted, so that a pack has something to do.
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
    std::snprintf(record, sizeof record, "%c%-20s%-17s%8d%04d%02d%02d%c", r % 1000 == 0 ? '*' : ' ',
                  NameOf(r).c_str(), kPlaces[r % 5], r % 100'000'000, 1990 + r % 30, 1 + r % 12,
                  1 + r % 28, r % 3 ? 'T' : 'F');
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

// A shell command, timed as the user waits for it; skipped when the tool is missing or fails,
// since the time of a failed run says nothing.
void Peer(benchmark::State& state, const char* tool, const std::string& command) {
  if (std::system(("command -v " + std::string(tool) + " > /dev/null").c_str()) != 0) {
    state.SkipWithError((std::string(tool) + " is not installed").c_str());
    return;
  }
  Table();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError((std::string(tool) + " failed on the table").c_str());
      break;
    }
  }
}

std::unique_ptr<TableFile> Open(benchmark::State& state) {
  Table();
  std::unique_ptr<TableFile> table = TableFile::Open("C:\\GROSS.DBF");
  if (!table) state.SkipWithError("cannot open the table");
  return table;
}

void BM_ScanEveryField(benchmark::State& state) {
  std::unique_ptr<TableFile> table = Open(state);
  if (!table) return;
  char text[quillet::kMaxFieldText];
  const int32_t records = table->RecordCount();
  const int16_t fields = table->FieldCount();
  for (auto _ : state) {
    size_t bytes = 0;
    for (int32_t r = 1; r <= records; ++r) {
      if (!table->ReadRecord(r)) break;
      bytes += static_cast<size_t>(table->IsDeleted());
      for (int16_t f = 0; f < fields; ++f) {
        size_t length = 0;
        table->GetField(f, text, length);
        bytes += length;
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ScanEveryField)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchLastRecord(benchmark::State& state, int16_t comparison) {
  std::unique_ptr<TableFile> table = Open(state);
  if (!table) return;
  SearchSpec spec;
  spec.FieldIndex = 0;
  spec.Comparison = comparison;
  spec.Value = NameOf(table->RecordCount());
  for (auto _ : state)
    if (quillet::FindRecord(*table, spec, 1) != table->RecordCount()) state.SkipWithError("not found");
}
BENCHMARK_CAPTURE(BM_SearchLastRecord, Equal, quillet::CompareEqual)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SearchLastRecord, Contains, quillet::CompareContains)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Each pack starts from the table with its deleted records, copied in while the clock stands.
void BM_Pack(benchmark::State& state) {
  Table();
  const std::string work = bench::TemporaryDrive() + "/pack.dbf";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(Table(), work, std::filesystem::copy_options::overwrite_existing);
    // On the disk before the clock runs: the pack's own sync would write it out as well.
    if (std::system(("sync '" + work + "'").c_str()) != 0) state.SkipWithError("cannot sync");
    std::unique_ptr<TableFile> table = TableFile::Open("C:\\PACK.DBF");
    state.ResumeTiming();
    if (!table || !table->Pack()) state.SkipWithError("cannot pack");
  }
}
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Cat(benchmark::State& state) { Peer(state, "cat", "cat '" + Table() + "' > /dev/null"); }
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DbviewEveryField(benchmark::State& state) {
  Peer(state, "dbview", "dbview -b -t '" + Table() + "' > /dev/null");
}
BENCHMARK(BM_DbviewEveryField)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GrepCount(benchmark::State& state) {
  Peer(state, "grep", "grep -F -c '" + NameOf(Records()) + " ' '" + Table() + "' > /dev/null");
}
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond)->UseRealTime();

// A pack makes sure its file is on the disk before it takes the table's name; `cp` alone
// does not, so both forms stand beside it.
void BM_Cp(benchmark::State& state) {
  const std::string copy = bench::TemporaryDrive() + "/kopie.dbf";
  Peer(state, "cp", "rm -f '" + copy + "'; cp '" + Table() + "' '" + copy + "'");
}
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();

// cp as the pack writes: into a new file through a buffer of user memory.
void BM_CpNoReflink(benchmark::State& state) {
  const std::string copy = bench::TemporaryDrive() + "/kopie.dbf";
  Peer(state, "dd", "rm -f '" + copy + "'; dd if='" + Table() + "' of='" + copy + "' bs=64k status=none");
}
BENCHMARK(BM_CpNoReflink)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpSync(benchmark::State& state) {
  const std::string copy = bench::TemporaryDrive() + "/kopie.dbf";
  Peer(state, "cp", "rm -f '" + copy + "'; cp '" + Table() + "' '" + copy + "' && sync '" + copy + "'");
}
BENCHMARK(BM_CpSync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
