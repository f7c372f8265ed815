// Table engine: opening, scanning, writing, appending and packing, beside a plain file copy.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/dos/DosPath.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/FileCopy.h"
#include "quillet/engine/TableFile.h"
#include "bench/BenchSupport.h"

namespace {

using quillet::TableFile;

// Times the table engine's calls against tables generated on the temporary drive C:. MakeTable
// writes the bytes through the host path and hands back the DOS path, which the benchmarks pass to
// TableFile::Open or CopyFileChecked. Root() has to run before such a path is used, since its
// first call maps the drive; MakeTable sees to that.
const std::string& Root() { return bench::TemporaryDrive(); }

// NAME C(20), BETRAG N(8,2): records of 29 bytes. Every tenth record is marked deleted.
// With `sparse` only the header is written and the file is extended to its full size.
std::string MakeTable(const std::string& name, int32_t records, bool sparse = false) {
  const uint16_t headerLength = 32 * 2 + 33;
  const uint16_t recordLength = 1 + 20 + 8;
  const std::string header =
      bench::TableHead(records, {{"NAME", 'C', 20}, {"BETRAG", 'N', 8, 2}});
  const std::string host = Root() + "/" + name;
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out << header;
  if (sparse) {
    out.close();
    // Header, records and one byte for the end mark: 10,000,000 records give 97 + 290,000,000 + 1
    // bytes, none of them written one by one.
    std::filesystem::resize_file(host, headerLength + uint64_t(records) * recordLength + 1);
  } else {
    for (int32_t k = 1; k <= records; ++k) {
      char record[recordLength + 1];
      // Flag 1, "Kunde " 6, number 14 and amount 8 make the 29 bytes; the array's extra byte takes
      // snprintf's terminator, which is not written out. Record 10 starts with '*' and ends in "
      // 2.50".
      std::snprintf(record, sizeof record, "%cKunde %-14d%8.2f", k % 10 == 0 ? '*' : ' ', k,
                    k * 0.25);
      out.write(record, recordLength);
    }
    out << '\x1A';
  }
  return "C:\\" + name;
}

void BM_Open(benchmark::State& state) {
  const std::string name =
      MakeTable("open" + std::to_string(state.range(0)) + ".dbf", int32_t(state.range(0)), true);
  for (auto _ : state) {
    std::unique_ptr<TableFile> table = TableFile::Open(name);
    benchmark::DoNotOptimize(table.get());
  }
}
// Two sizes far apart show whether opening depends on the record count.
BENCHMARK(BM_Open)->Arg(10)->Arg(10'000'000);

void BM_ScanReadRecordGetField(benchmark::State& state) {
  const int32_t records = int32_t(state.range(0));
  std::unique_ptr<TableFile> table = TableFile::Open(MakeTable("scan.dbf", records));
  std::string text;
  for (auto _ : state) {
    for (int32_t k = 1; k <= records; ++k) {
      // Records count from 1, fields from 0.
      table->ReadRecord(k);
      table->GetField(0, text);
      table->GetField(1, text);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_ScanReadRecordGetField)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_PutField(benchmark::State& state) {
  std::unique_ptr<TableFile> table = TableFile::Open(MakeTable("put.dbf", 1000));
  // PutField works on the current record, so one is read before the clock runs.
  table->ReadRecord(500);
  const quillet::FieldDescriptor& field = *table->Field(0);
  bool flip = false;
  for (auto _ : state) {
    // Alternating texts, so that every call writes.
    table->PutField(field, (flip = !flip) ? "M\xFCller" : "Schulz");
  }
}
BENCHMARK(BM_PutField);

void BM_AppendBlank(benchmark::State& state) {
  std::unique_ptr<TableFile> table = TableFile::Open(MakeTable("append.dbf", 1000));
  // The table keeps growing: after n calls it holds 1000 + n records.
  for (auto _ : state) table->AppendBlank();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendBlank);

void BM_Pack(benchmark::State& state) {
  const int32_t records = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // A pack uses up the deleted records, so each iteration gets a fresh table, 100,000 of its
    // 1,000,000 records marked, built while the clock stands.
    std::unique_ptr<TableFile> table = TableFile::Open(MakeTable("pack.dbf", records));
    state.ResumeTiming();
    table->Pack();
  }
}
BENCHMARK(BM_Pack)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_CopyFileChecked(benchmark::State& state) {
  const std::string name = MakeTable("copy.dbf", int32_t(state.range(0)));
  for (auto _ : state) quillet::CopyFileChecked(name, "C:\\COPY.~DB");
}
BENCHMARK(BM_CopyFileChecked)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
