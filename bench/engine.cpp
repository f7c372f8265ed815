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

namespace {

using quillet::EngineHost;
using quillet::TableFile;

// Asks nothing and makes no backups.
class QuietHost final : public EngineHost {
 public:
  uint16_t ReportIOError(uint16_t, const std::string&) override { return IoAbort; }
  void OutOfMemoryMessage() override {}
  int MessageBox(const std::string&, const char*, unsigned) override { return IDOK; }
  int BeginWaitCursor() override { return 0; }
  void EndWaitCursor(int) override {}
  int ReadProfileInt(int, int, int) override { return 0; }
};

// A temporary directory as drive C: for the whole run.
const std::string& Root() {
  static const std::string root = [] {
    char pattern[] = "/tmp/quillet-bench-XXXXXX";
    std::string dir = mkdtemp(pattern);
    setenv("DOSDRIVES", ("C=" + dir).c_str(), 1);
    dos::ReloadDrives();
    static QuietHost host;
    quillet::SetEngineHost(&host);
    std::atexit([] { std::filesystem::remove_all(Root()); });
    return dir;
  }();
  return root;
}

// NAME C(20), BETRAG N(8,2): records of 29 bytes. Every tenth record is marked deleted.
// With `sparse` only the header is written and the file is extended to its full size.
std::string MakeTable(const std::string& name, int32_t records, bool sparse = false) {
  const uint16_t headerLength = 32 * 2 + 33;
  const uint16_t recordLength = 1 + 20 + 8;
  std::string header(32, '\0');
  header[0] = 0x03;
  for (int i = 0; i < 4; ++i) header[4 + i] = char((uint32_t(records) >> (8 * i)) & 0xFF);
  header[8] = char(headerLength & 0xFF), header[9] = char(headerLength >> 8);
  header[10] = char(recordLength), header[11] = 0;
  auto descriptor = [](const char* n, char type, int length, int decimals) {
    std::string d(32, '\0');
    d.replace(0, std::string(n).size(), n);
    d[11] = type, d[16] = char(length), d[17] = char(decimals);
    return d;
  };
  header += descriptor("NAME", 'C', 20, 0) + descriptor("BETRAG", 'N', 8, 2) + "\x0D";
  const std::string host = Root() + "/" + name;
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out << header;
  if (sparse) {
    out.close();
    std::filesystem::resize_file(host, headerLength + uint64_t(records) * recordLength + 1);
  } else {
    for (int32_t k = 1; k <= records; ++k) {
      char record[recordLength + 1];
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
BENCHMARK(BM_Open)->Arg(10)->Arg(10'000'000);

void BM_ScanReadRecordGetField(benchmark::State& state) {
  const int32_t records = int32_t(state.range(0));
  std::unique_ptr<TableFile> table = TableFile::Open(MakeTable("scan.dbf", records));
  std::string text;
  for (auto _ : state) {
    for (int32_t k = 1; k <= records; ++k) {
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
  for (auto _ : state) table->AppendBlank();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendBlank);

void BM_Pack(benchmark::State& state) {
  const int32_t records = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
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
