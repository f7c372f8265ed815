// A full repaint of a browse window's grid against its floor: the same texts and lines drawn
// with plain Qt calls into the same picture, the font set once. Both paint into an image, so
// that neither pays for the window system.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/gui/Application.h"
#include "platform/system/CodePage.h"
#include "platform/system/Module.h"
#include "platform/testing/PaintTarget.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/resources/QuilletResources.h"
#include "quillet/ui/CellValues.h"
#include "quillet/ui/GridPane.h"

namespace {

// Measures how much a grid repaint costs over the bare drawing it needs. One session, shared by
// both benchmarks, holds the application and a pane on a generated table. BM_GridRepaint has the
// pane paint itself; BM_PlainQtFloor first collects the pane's visible texts and lines from its
// own metrics, then draws only those. The two are comparable only while SetGridScene follows the
// pane's layout.
constexpr int kWidth = 1200, kHeight = 900;
constexpr int32_t kRecords = 2000;

// Cuts or fills to exactly `length` bytes, so that fields stay at their fixed offsets; `right`
// puts the blanks in front: "42" at 6 becomes "    42".
std::string Padded(std::string text, size_t length, bool right = false) {
  if (text.size() > length) text.resize(length);
  const std::string pad(length - text.size(), ' ');
  return right ? pad + text : text + pad;
}

// Records like the demo customers': names with umlauts, numbers, dates, flags.
void WriteTable(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bench::TableHead(kRecords, {{"NR", 'N', 6}, {"NAME", 'C', 20}, {"VORNAME", 'C', 15}, {"ORT", 'C', 18},
                                     {"PLZ", 'C', 5}, {"SEIT", 'D', 8}, {"UMSATZ", 'N', 10, 2}, {"AKTIV", 'L', 1}});
  // The literals are split where a hex digit follows an escape: without the gap, the 'd' and 'e'
  // of "der" would be read as part of \x94.
  static const char* const kNames[] = {"M\x81ller", "Schr\x94" "der", "Wei\xE1", "Becker", "Kr\x84mer"};
  static const char* const kTowns[] = {"K\x94ln", "M\x81nchen", "D\x81sseldorf", "Bonn", "L\x81" "beck"};
  for (int32_t n = 1; n <= kRecords; ++n) {
    out << ' ' << Padded(std::to_string(n), 6, true) << Padded(kNames[n % 5], 20) << Padded("Anna-Lena", 15)
        << Padded(kTowns[n % 5], 18) << Padded(std::to_string(10000 + n), 5) << "19960229"
        << Padded(std::to_string(n * 7) + ".50", 10, true) << (n % 2 ? 'J' : 'N');
  }
  out << '\x1a';
}

struct Session {
  Session() {
    // The 0 keeps a platform already set in the environment; it must be set before the application
    // is created, when Qt picks its platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string root = bench::TemporaryDrive();
    sys::SetModuleFileNameForTesting("C:\\QUILLET.EXE");
    quillet::RegisterQuilletResources();
    app = std::make_unique<gui::Application>("Quillet");
    // The stream closes when WriteTable returns, so the table is complete on disk before Open
    // reads it.
    WriteTable(root + "/paint.dbf");
    pane = std::make_unique<quillet::GridPane>(nullptr, quillet::TableFile::Open("C:\\PAINT.DBF"));
    pane->MoveWindow(gui::Rect::FromSize(0, 0, kWidth, kHeight), false);
  }
  // Members are destroyed in reverse order: the pane goes before the application it needs.
  std::unique_ptr<gui::Application> app;
  std::unique_ptr<quillet::GridPane> pane;
};

// Built on first use. The temporary drive's exit handler is registered during construction, so it
// runs after the session's destructor, and the directory outlives the pane.
Session& GetSession() {
  static Session session;
  return session;
}

void BM_GridRepaint(benchmark::State& state) {
  quillet::GridPane& pane = *GetSession().pane;
  uitest::PaintTarget target(kWidth, kHeight);
  for (auto _ : state) target.PaintWithCanvas([&](gui::Canvas& canvas) { pane.Paint(canvas); });
}
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMicrosecond);

// What the grid shows, gathered once: the floor pays for painting only.
void SetGridScene(quillet::GridPane& pane, uitest::PaintTarget& target, size_t& textCount) {
  std::vector<uitest::FloorText> texts;
  std::vector<uitest::FloorLine> solid, dotted;
  const gui::Rect client = pane.GetClientRect();
  quillet::TableFile& table = pane.GetTable();
  texts.push_back({0, 0, std::to_string(table.RecordCount()) + " S\xE4tze"});
  int x = pane.RowNumberWidth;
  // Stays -1 when no column fits, which leaves the record loop without fields.
  int16_t last = -1;
  // Tested before the column is added, so one cut off by the right edge still counts.
  for (int16_t c = 0; c < table.FieldCount() && x < client.right; ++c) {
    texts.push_back({x, 0, table.Field(c)->Name});
    x += pane.ColumnWidths[size_t(c)];
    solid.push_back({x - pane.CharWidth / 2, 0, x - pane.CharWidth / 2, client.bottom - 1});
    last = c;
  }
  int y = pane.HeaderHeight;
  for (int32_t record = 1; record <= table.RecordCount() && y < client.bottom; ++record) {
    const std::string number = std::to_string(record);
    // Right-aligned in ten digit widths: with digits 8 wide, record 123 starts at 80 - 24 = 56.
    texts.push_back({10 * pane.DigitWidth - int(number.size()) * pane.DigitWidth, y, number});
    table.ReadRecord(record);
    int cx = pane.RowNumberWidth;
    for (int16_t c = 0; c <= last; ++c) {
      const quillet::FieldDescriptor* field = nullptr;
      std::string value;
      table.GetField(c, field, value);
      // Dates are converted here, outside the timed loop, so the floor draws them in display form
      // without paying for it.
      if (field->FieldType == 'D') value = quillet::DateDisplayForm(value);
      texts.push_back({cx, y, value});
      cx += pane.ColumnWidths[size_t(c)];
    }
    y += pane.LineHeight;
    dotted.push_back({0, y - 1, client.right - 1, y - 1});
  }
  // One caption, the column names, then a number and the fields per row: 8 columns and 40 rows
  // would give 1 + 8 + 40 * 9 = 369.
  textCount = texts.size();
  target.SetFloorScene(texts, solid, dotted);
}

void BM_PlainQtFloor(benchmark::State& state) {
  uitest::PaintTarget target(kWidth, kHeight);
  size_t textCount = 0;
  SetGridScene(*GetSession().pane, target, textCount);
  for (auto _ : state) target.PaintFloor();
  state.counters["texts"] = double(textCount);
}
BENCHMARK(BM_PlainQtFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
