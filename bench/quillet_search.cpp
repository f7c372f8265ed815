// Record search: a scan that matches nothing over 1,000,000 records, beside reading the same
// file once from start to end, as `cat file > /dev/null` would.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/dos/DosPath.h"
#include "quillet/engine/EngineHost.h"
#include "quillet/engine/TableFile.h"
#include "quillet/ui/RecordMatch.h"
#include "quillet/ui/RecordSearch.h"
#include "bench/BenchSupport.h"

namespace {

using quillet::SearchSpec;
using quillet::TableFile;

constexpr int32_t kRecords = 1000000;

// NAME C(20), NR N(8): records of 29 bytes, about 29 MB in all. Made once per run in a
// temporary directory mapped as drive C:.
const std::string& TablePath() {
  static const std::string path = [] {
    const std::string dir = bench::TemporaryDrive();
    std::ofstream out(dir + "/search.dbf", std::ios::binary);
    out << bench::TableHead(kRecords, {{"NAME", 'C', 20}, {"NR", 'N', 8}});
    std::string record;
    for (int32_t r = 1; r <= kRecords; ++r) {
      std::string name = "Kunde " + std::to_string(r);
      std::string nr = std::to_string(r);
      record = ' ' + name + std::string(20 - name.size(), ' ') + std::string(8 - nr.size(), ' ') + nr;
      out << record;
    }
    out << '\x1a';
    return dir + "/search.dbf";
  }();
  return path;
}

void Scan(benchmark::State& state, int16_t field, int16_t comparison, const char* value) {
  TablePath();
  std::unique_ptr<TableFile> table = TableFile::Open("C:\\SEARCH.DBF");
  if (!table) {
    state.SkipWithError("cannot open the table");
    return;
  }
  SearchSpec spec;
  spec.FieldIndex = field;
  spec.Comparison = comparison;
  spec.Value = value;
  for (auto _ : state) {
    const int32_t found = quillet::FindRecord(*table, spec, 1);
    if (found != 0) state.SkipWithError("the search found something");
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) *
                          int64_t(std::filesystem::file_size(TablePath())));
}

// "$" without case on the character field: every field is upper-cased and searched.
void BM_SearchContainsNoMatch(benchmark::State& state) {
  Scan(state, 0, quillet::CompareContains, "zzz");
}
BENCHMARK(BM_SearchContainsNoMatch)->Unit(benchmark::kMillisecond);

// "=" on the numeric field, compared as stored text.
void BM_SearchEqualNoMatch(benchmark::State& state) {
  Scan(state, 1, quillet::CompareEqual, "      -1");
}
BENCHMARK(BM_SearchEqualNoMatch)->Unit(benchmark::kMillisecond);

// The same file read once from start to end in 64 KB blocks.
void BM_ReadFileOnce(benchmark::State& state) {
  const std::string& path = TablePath();
  std::string buffer(64 * 1024, '\0');
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
      state.SkipWithError("cannot open the file");
      return;
    }
    int64_t total = 0;
    ssize_t n = 0;
    while ((n = read(fd, buffer.data(), buffer.size())) > 0) total += n;
    close(fd);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadFileOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
