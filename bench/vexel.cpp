// Vexel's costs. Opening a file and painting its last pane costs the same for 1 KB and for a
// sparse 6 GiB file, and one paint reads about one pane of bytes. Searching 1 GiB for a text in
// its last bytes keeps up with grep -c -F and with a memmem loop over the same blocks, without
// case within twice the exact search; searching a sparse 4 GiB file with 1 MiB of data costs
// at most twice reading its data extents, with or without a zero byte in the pattern; the
// backup of 1 GiB (on the disk before its rename) keeps up with cp, and with cp and sync; the
// backup of a sparse 6 GiB file copies only its data, as cp --sparse=auto does. The ratios are
// read off one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/PeerTiming.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileStream.h"
#include "platform/gui/Application.h"
#include "platform/gui/MdiClient.h"
#include "platform/system/Module.h"
#include "platform/testing/Input.h"
#include "vexel/core/BackupCopy.h"
#include "vexel/core/ByteSearch.h"
#include "vexel/resources/VexelResources.h"
#include "vexel/ui/HexFrame.h"
#include "vexel/ui/HexPane.h"
#include "vexel/ui/HexScrollBar.h"
#include "vexel/ui/HexWindow.h"

namespace {

constexpr int64_t KiB = 1024;
constexpr int64_t GiB = int64_t{1} << 30;
const char kTarget[] = "Suchziel am Ende der Datei";

// Bytes this process has read so far, by the kernel's count.
int64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

class CountingSink : public vexel::DumpSink {
 public:
  void Text(int, int, const std::string&) override { ++texts; }
  void Invert(const gui::Rect&) override {}
  int64_t texts = 0;
};

// One application with a frame over a temporary drive for the whole run, as the program has.
struct Session {
  Session() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char pattern[] = "/tmp/vexel-bench-XXXXXX";
    root = mkdtemp(pattern);
    setenv("DOSDRIVES", ("C=" + root).c_str(), 1);
    dos::ReloadDrives();
    if (dos::SetCurrentDrive('C') != dos::kOk || dos::ChangeDir("C:\\") != dos::kOk) {
      std::fprintf(stderr, "the temporary drive C: is not there\n");
      std::abort();
    }
    sys::SetModuleFileNameForTesting("C:\\VEXEL.EXE");
    vexel::RegisterVexelResources();
    app = std::make_unique<gui::Application>("Vexel");
    auto main = std::make_unique<vexel::HexFrame>();
    frame = main.get();
    app->SetMainWindow(std::move(main));
    app->CreateMainWindow();
    frame->MoveWindow(gui::Rect::FromSize(0, 0, 1000, 800));
  }
  ~Session() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string Host(const std::string& name) const { return root + "/" + name; }
  void Sparse(const std::string& name, int64_t size) {
    if (std::filesystem::exists(Host(name))) return;
    std::ofstream(Host(name), std::ios::binary) << "Anfang";
    std::filesystem::resize_file(Host(name), static_cast<uintmax_t>(size));
  }
  // 4 GiB of holes with 64 KiB of text every 256 MiB and the target at the end, made once.
  const std::string& SparseText() {
    static const std::string name = [this] {
      std::string block;
      for (int i = 0; block.size() < 64 * KiB; ++i) block += "Zeile " + std::to_string(i) + " im Abbild.\n";
      block.resize(64 * KiB);
      {
        std::ofstream out(Host("abbild.img"), std::ios::binary);
        for (int64_t at = 0; at < 4 * GiB; at += 256 << 20) {
          out.seekp(at);
          out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        out.seekp(4 * GiB);
        out << kTarget;
      }
      return std::string("abbild.img");
    }();
    return name;
  }
  // 1 GiB of text lines with the target in its last bytes, made once.
  const std::string& LargeText() {
    static const std::string name = [this] {
      std::string block;
      for (int i = 0; block.size() < 1 << 20; ++i)
        block += "Zeile " + std::to_string(i) + ": Gr\xFC\xDF" "e aus K\xF6ln, Stra\xDF" "e und Br\xFC" "cke.\n";
      block.resize(1 << 20);
      std::ofstream out(Host("gross.txt"), std::ios::binary);
      for (int i = 0; i < 1024; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
      out << kTarget << "\n";
      return std::string("gross.txt");
    }();
    return name;
  }

  std::string root;
  std::unique_ptr<gui::Application> app;
  vexel::HexFrame* frame = nullptr;
};

// Kept to the end of the process: the Qt application must not go in the statics' teardown. Its
// gigabytes of files go at exit.
Session& TheSession() {
  static Session* session = [] {
    auto* made = new Session;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(TheSession().root, ec);
    });
    return made;
  }();
  return *session;
}

// The last pane of the file, as a maximized window paints it.
int64_t PaintLastPane(vexel::HexWindow& w) {
  int low = 0, high = 0;
  w.VertBar->GetRange(low, high);
  const int bottom = w.Pane->GetClientRect().bottom;
  const int lines = std::max(1, bottom / std::max<int>(1, w.Pane->CellHeight));
  w.VertBar->SetPosition(high - lines + 1);
  CountingSink sink;
  w.Pane->PaintDump(sink, bottom);
  return sink.texts;
}

void BM_OpenAndPaintLastPane(benchmark::State& state) {
  Session& s = TheSession();
  const int64_t size = state.range(0);
  const std::string name = "f" + std::to_string(size) + ".bin";
  s.Sparse(name, size);
  int64_t texts = 0;
  for (auto _ : state) {
    s.frame->OpenFile(name);
    auto* w = dynamic_cast<vexel::HexWindow*>(s.frame->GetClient()->GetActiveChild());
    if (!w) {
      state.SkipWithError("no window");
      return;
    }
    w->Show(sys::SW_SHOWMAXIMIZED);
    texts = PaintLastPane(*w);
    w->Destroy();
    uitest::ProcessEvents();
  }
  state.counters["texts"] = static_cast<double>(texts);
}
BENCHMARK(BM_OpenAndPaintLastPane)->Arg(KiB)->Arg(6 * GiB)->Unit(benchmark::kMillisecond);

void BM_PaintOnePane(benchmark::State& state) {
  Session& s = TheSession();
  const std::string name = "paint.bin";
  s.Sparse(name, 6 * GiB);
  s.frame->OpenFile(name);
  auto* w = dynamic_cast<vexel::HexWindow*>(s.frame->GetClient()->GetActiveChild());
  if (!w) {
    state.SkipWithError("no window");
    return;
  }
  w->Show(sys::SW_SHOWMAXIMIZED);
  uitest::ProcessEvents();
  const int64_t paneBytes = (w->Pane->GetClientRect().bottom / w->Pane->CellHeight + 1) * 16;
  const int64_t before = BytesRead();
  int64_t paints = 0;
  for (auto _ : state) {
    // A new top line each time, so that nothing is left in the stream's buffer.
    w->VertBar->SetPosition(static_cast<int>(1000 + paints * 1000));
    CountingSink sink;
    w->Pane->PaintDump(sink, w->Pane->GetClientRect().bottom);
    ++paints;
  }
  state.counters["pane_bytes"] = static_cast<double>(paneBytes);
  state.counters["read_per_paint"] = static_cast<double>(BytesRead() - before) / static_cast<double>(paints);
  w->Destroy();
  uitest::ProcessEvents();
}
BENCHMARK(BM_PaintOnePane);

void BM_SearchLastBytes(benchmark::State& state) {
  Session& s = TheSession();
  const std::string name = "C:\\" + s.LargeText();
  const bool fold = state.range(0) != 0;
  std::string text = kTarget;
  if (fold)
    for (char& c : text) c = static_cast<char>(vexel::UpperCaseTable()[static_cast<uint8_t>(c)]);
  const std::vector<uint8_t> pattern(text.begin(), text.end());
  dos::FileStream file(name, dos::FileStream::Mode::OpenRead, 2048);
  for (auto _ : state) {
    const vexel::SearchResult r = vexel::SearchFile(file, pattern, 0, fold);
    if (r.outcome != vexel::SearchResult::Outcome::Found || r.position != GiB) {
      state.SkipWithError("hit not where it is");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * GiB);
}
BENCHMARK(BM_SearchLastBytes)->ArgName("fold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the exact search: the same blocks of 1 MiB, each searched by memmem behind the
// last bytes of the one before.
void BM_MemmemLoop(benchmark::State& state) {
  Session& s = TheSession();
  const int fd = ::open(s.Host(s.LargeText()).c_str(), O_RDONLY);
  const size_t n = std::strlen(kTarget);
  std::vector<char> buffer(n - 1 + (size_t{1} << 20));
  for (auto _ : state) {
    size_t kept = 0;
    int64_t at = 0, found = -1;
    for (;;) {
      const ssize_t got = ::pread(fd, buffer.data() + kept, size_t{1} << 20, at);
      if (got <= 0) break;
      const size_t total = kept + static_cast<size_t>(got);
      if (const void* hit = memmem(buffer.data(), total, kTarget, n)) {
        found = at - static_cast<int64_t>(kept) + (static_cast<const char*>(hit) - buffer.data());
        break;
      }
      kept = std::min(n - 1, total);
      std::memmove(buffer.data(), buffer.data() + total - kept, kept);
      at += got;
    }
    if (found != GiB) state.SkipWithError("hit not where it is");
  }
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * GiB);
}
BENCHMARK(BM_MemmemLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sparse image: the target behind 4 GiB of mostly holes, the pattern without a zero byte
// (holes skipped) and with one (holes known as zeros).
void BM_SearchSparse(benchmark::State& state) {
  Session& s = TheSession();
  const std::string name = "C:\\" + s.SparseText();
  std::vector<uint8_t> pattern(kTarget, kTarget + std::strlen(kTarget));
  if (state.range(0)) pattern.insert(pattern.begin(), 0);
  dos::FileStream file(name, dos::FileStream::Mode::OpenRead, 2048);
  for (auto _ : state) {
    const vexel::SearchResult r = vexel::SearchFile(file, pattern, 0, false);
    if (r.outcome != vexel::SearchResult::Outcome::Found || r.position != 4 * GiB - state.range(0)) {
      state.SkipWithError("hit not where it is");
      return;
    }
  }
}
BENCHMARK(BM_SearchSparse)->ArgName("zero")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floors of the sparse search: reading just the data extents of the same file, and
// reading and searching them by memmem (each extent on its own: no text runs across a hole).
void BM_ReadDataExtents(benchmark::State& state) {
  Session& s = TheSession();
  const int fd = ::open(s.Host(s.SparseText()).c_str(), O_RDONLY);
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const bool search = state.range(0) != 0;
  const size_t n = std::strlen(kTarget);
  std::vector<char> buffer(size_t{1} << 20);
  int64_t bytes = 0;
  int64_t found = -1;
  for (auto _ : state) {
    bytes = 0;
    found = -1;
    for (off_t at = 0; at < size;) {
      const off_t data = ::lseek(fd, at, SEEK_DATA);
      if (data < 0) break;
      const off_t hole = ::lseek(fd, data, SEEK_HOLE);
      for (off_t p = data; p < hole;) {
        const ssize_t got = ::pread(fd, buffer.data(), std::min<size_t>(buffer.size(), static_cast<size_t>(hole - p)), p);
        if (got <= 0) break;
        if (search)
          if (const void* hit = memmem(buffer.data(), static_cast<size_t>(got), kTarget, n))
            found = p + (static_cast<const char*>(hit) - buffer.data());
        p += got;
        bytes += got;
      }
      at = hole;
    }
  }
  ::close(fd);
  if (search && found != 4 * GiB) state.SkipWithError("hit not where it is");
  state.counters["data_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadDataExtents)->ArgName("memmem")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GrepFixed(benchmark::State& state) {
  Session& s = TheSession();
  std::vector<std::string> grep{"grep", "-c", "-F"};
  if (state.range(0)) grep.push_back("-i");
  grep.push_back(kTarget);
  grep.push_back(s.Host(s.LargeText()));
  for (auto _ : state)
    if (bench::RunTool(grep) < 0) state.SkipWithError("grep found nothing");
  state.SetBytesProcessed(state.iterations() * GiB);
}
BENCHMARK(BM_GrepFixed)->ArgName("ignore_case")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Backup(benchmark::State& state) {
  Session& s = TheSession();
  const std::string name = s.LargeText();
  for (auto _ : state) {
    if (!vexel::MakeBackupCopy("C:\\" + name).ok()) state.SkipWithError("backup failed");
    state.PauseTiming();
    std::filesystem::remove(s.Host("gross.~tx"));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// cp, and cp with the copy on the disk itself as the backup has it before its rename.
void BM_Cp(benchmark::State& state) {
  Session& s = TheSession();
  const std::string copy = s.Host("kopie.txt");
  const std::string from = s.Host(s.LargeText());
  for (auto _ : state) {
    if ((state.range(0) ? bench::CpSync(from, copy) : bench::RunTool({"cp", from, copy})) < 0)
      state.SkipWithError("cp failed");
    state.PauseTiming();
    std::filesystem::remove(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Cp)->ArgName("sync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The backup of a sparse 6 GiB file copies its data only, as cp does, and takes about its room.
void BM_BackupSparse(benchmark::State& state) {
  Session& s = TheSession();
  s.Sparse("sparse.bin", 6 * GiB);
  for (auto _ : state) {
    if (!vexel::MakeBackupCopy("C:\\SPARSE.BIN").ok()) state.SkipWithError("backup failed");
    state.PauseTiming();
    struct stat st {};
    if (::stat(s.Host("sparse.~bi").c_str(), &st) == 0)
      state.counters["backup_KiB"] = static_cast<double>(st.st_blocks) / 2;
    std::error_code ec;
    std::filesystem::remove(s.Host("sparse.~bi"), ec);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BackupSparse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CpSparse(benchmark::State& state) {
  Session& s = TheSession();
  s.Sparse("sparse.bin", 6 * GiB);
  const std::string copy = s.Host("kopie.bin");
  for (auto _ : state) {
    if (bench::CpSync(s.Host("sparse.bin"), copy, {"--sparse=auto"}) < 0) state.SkipWithError("cp failed");
    state.PauseTiming();
    std::filesystem::remove(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CpSparse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
