// The browse window's costs: painting a full pane must not depend on the table's size, and a
// jump to the last record of a large table costs no more than a page move.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/MdiFrame.h"
#include "platform/system/Module.h"
#include "platform/testing/Input.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/resources/QuilletResources.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/ui/GridPane.h"
#include "bench/BenchSupport.h"

namespace {

constexpr int kRecordLength = 1 + 8 + 20;
constexpr int kHeaderLength = 32 * 2 + 33;
constexpr int kWrittenRecords = 200;  // at each end; the middle of a large table stays sparse

std::string Record(int32_t n) {
  std::string number = std::to_string(n);
  std::string r = " " + std::string(8 - number.size(), ' ') + number;
  std::string text = "Buchung " + number;
  return r + text + std::string(20 - text.size(), ' ');
}

// A table of `count` records, written only where the benchmark looks (its first and last
// records), so that ten million records take no time to make.
void WriteTable(const std::string& path, int32_t count) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bench::TableHead(count, {{"NR", 'N', 8}, {"TEXT", 'C', 20}});
  for (int32_t n = 1; n <= count; ++n) {
    if (n > kWrittenRecords && n <= count - kWrittenRecords) {
      n = count - kWrittenRecords;
      out.seekp(int64_t{kHeaderLength} + int64_t{n} * kRecordLength);
      continue;
    }
    out << Record(n);
  }
  out << '\x1a';
}

// One application with a frame for the whole run, as the program has.
struct Session {
  Session() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char pattern[] = "/tmp/quillet-bench-XXXXXX";
    root = mkdtemp(pattern);
    setenv("DOSDRIVES", ("C=" + root).c_str(), 1);
    dos::ReloadDrives();
    sys::SetModuleFileNameForTesting("C:\\QUILLET.EXE");
    quillet::RegisterQuilletResources();
    app = std::make_unique<gui::Application>("Quillet");
    auto main = std::make_unique<gui::MdiFrame>("Quillet", quillet::MainMenu(),
                                                quillet::POS_WINDOW_MENU);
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
  /// A maximized window, or a low one in which every page key scrolls the grid.
  quillet::BrowseWindow* Open(int32_t count, bool low = false) {
    const std::string name = "t" + std::to_string(count) + ".dbf";
    WriteTable(root + "/" + name, count);
    auto* w = new quillet::BrowseWindow(*frame, quillet::TableFile::Open("C:\\" + name));
    frame->GetClient()->CreateChild(w);
    if (low)
      w->MoveWindow(gui::Rect::FromSize(0, 0, 600, 160));
    else
      w->Show(sys::SW_SHOWMAXIMIZED);
    uitest::ProcessEvents();
    return w;
  }
  std::string root;
  std::unique_ptr<gui::Application> app;
  gui::MdiFrame* frame = nullptr;
};

Session& GetSession() {
  static Session session;
  return session;
}

void BM_PaintFullPane(benchmark::State& state) {
  quillet::BrowseWindow* w = GetSession().Open(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    w->Pane->Invalidate(true);
    w->Pane->UpdateWindow();
  }
  w->Destroy();
  uitest::ProcessEvents();
}
BENCHMARK(BM_PaintFullPane)->Arg(100)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

// A key to the end and one back, with the repaints they cause; in a window lower than ten rows
// the page keys scroll too, so both variants repaint the grid every time.
void BM_KeysOnLargeTable(benchmark::State& state, unsigned modifiers) {
  quillet::BrowseWindow* w = GetSession().Open(10'000'000, true);
  for (auto _ : state) {
    uitest::SendKey(w->Editor, sys::VK_NEXT, modifiers);
    uitest::ProcessEvents();
    uitest::SendKey(w->Editor, sys::VK_PRIOR, modifiers);
    uitest::ProcessEvents();
  }
  w->Destroy();
  uitest::ProcessEvents();
}
BENCHMARK_CAPTURE(BM_KeysOnLargeTable, PageDownUp, 0u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeysOnLargeTable, CtrlPageDownUp, unsigned{gui::MOD_CONTROL})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
