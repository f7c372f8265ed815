// The change command run once to count its file operations, then once more for each of them
// with just that one failing (each write also failing halfway), every question answered with
// Cancel: afterwards the file is byte for byte as it was or as the change left it, its backup
// is missing, the earlier one or the file as it was, no other file is there, a run that left
// the file as it was said so, and the window shows what the file holds.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/IoError.h"
#include "platform/dos/FaultInjection.h"
#include "platform/gui/dialogs/Dialog.h"
#include "vexel/core/HexLayout.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/tests/VexelFixture.h"

namespace vexel::test {
namespace {

const char kOriginal[] = "0123456789";
const char kOlderBackup[] = "older backup";

struct Change {
  const char* label;
  const char* offset;
  const char* values;  // hexadecimal
  const char* olderBackup;  // the backup beside the file before the window opens, or nullptr
  bool earlierChange;  // the window changed the file before, so its backup is made already
  std::string changed;  // the file after the change
};

// The earlier change of the rows that have one.
constexpr const char* kEarlierOffset = "0";
constexpr const char* kEarlierValues = "7A";

void PrintTo(const Change& change, std::ostream* os) { *os << change.label; }



// The user of the sweep: types the change into the first change dialog, cancels any later
// one, and answers every message box with Cancel, whatever it asks.
class CancellingUser : public gui::UserStandIn {
 public:
  int AnswerMessageBox(gui::Window*, const std::string& text, const std::string*, unsigned) override {
    boxes.push_back(text);
    return gui::IDCANCEL;
  }
  void AnswerDialog(gui::Window& window) override {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    if (dialogs++ > 0) {
      dialog.Cancel();
      return;
    }
    dialog.SetDlgItemText(IDC_CHANGE_OFFSET, offset);
    dialog.CheckRadioButton(IDC_CHANGE_ASCII, IDC_CHANGE_HEX, IDC_CHANGE_HEX);
    dialog.SetDlgItemText(IDC_CHANGE_VALUES, values);
    dialog.Ok();
  }
  void Beep(unsigned) override {}
  bool Help(const std::string&, unsigned, uint32_t) override { return true; }

  void Expect(const char* offsetText, const char* valuesText) {
    offset = offsetText;
    values = valuesText;
    dialogs = 0;
    boxes.clear();
  }

  std::string offset, values;
  int dialogs = 0;
  std::vector<std::string> boxes;
};

using Snapshot = std::map<std::string, std::string>;  // host name -> bytes

class ChangeSweepTest : public VexelTest, public ::testing::WithParamInterface<Change> {
 protected:
  void TearDown() override {
    if (app) app->SetUserStandIn(nullptr);
    VexelTest::TearDown();
  }

  Snapshot Take() const {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(root))
      files[entry.path().filename()] = Read(entry.path().filename());
    return files;
  }

  /// A new start of the program over the file (and its older backup), the earlier change
  /// made; answers its window, ready for the change.
  HexWindow* Prepare(const Change& change) {
    if (app) app->SetUserStandIn(nullptr);
    user.reset();
    app.reset();
    for (const auto& entry : std::filesystem::directory_iterator(root)) std::filesystem::remove(entry.path());
    Write("test.dat", kOriginal);
    if (change.olderBackup) Write("test.~da", change.olderBackup);
    HexWindow* w = Open("test.dat");
    if (!w) return nullptr;
    app->SetUserStandIn(&person);
    if (change.earlierChange) {
      person.Expect(kEarlierOffset, kEarlierValues);
      w->DispatchCommand(CM_CHANGE);
      if (!person.boxes.empty()) return nullptr;
    }
    person.Expect(change.offset, change.values);
    return w;
  }

  /// The bytes the window shows: what its stream reads, or a note why it reads nothing.
  static std::string Shown(HexPane& pane) {
    dos::FileStream& stream = *pane.FileStream;
    const int64_t size = stream.Size();
    if (size < 0) return "(no stream, status " + std::to_string(stream.Status()) + ")";
    std::string bytes(static_cast<size_t>(size), '\0');
    stream.Seek(0);
    stream.Read(bytes.data(), bytes.size());
    if (stream.Status() != dos::kOk) return "(unreadable, status " + std::to_string(stream.Status()) + ")";
    int low = 0, high = 0;
    pane.VertBar->GetRange(low, high);
    if (high != VertRange(size)) return "(scroll range " + std::to_string(high) + " for " + bytes + ")";
    return bytes;
  }

  CancellingUser person;
};

TEST_P(ChangeSweepTest, EachFailureLeavesTheOldOrTheNewFile) {
  const Change& change = GetParam();
  HexWindow* w = Prepare(change);
  ASSERT_TRUE(w);
  const Snapshot before = Take();
  const auto counts = dos::testing::CountOperations([&] { w->DispatchCommand(CM_CHANGE); });
  ASSERT_TRUE(person.boxes.empty()) << person.boxes[0];
  const Snapshot done = Take();
  ASSERT_EQ(done.at("test.dat"), change.changed);
  ASSERT_EQ(Shown(*w->Pane), change.changed);
  // The names a run may leave: those before and the backup.
  std::set<std::string> names{"test.~da"};
  for (const auto& entry : before) names.insert(entry.first);

  int runs = 0;
  for (const dos::testing::SweepPoint& point : dos::testing::SweepPoints(counts)) {
    SCOPED_TRACE(point.Name());
    w = Prepare(change);
    ASSERT_TRUE(w);
    point.Arm();
    w->DispatchCommand(CM_CHANGE);
    dos::testing::ClearFaults();
    ++runs;
    const Snapshot after = Take();
    for (const auto& entry : after) EXPECT_TRUE(names.count(entry.first)) << entry.first << " is left over";
    const std::string& file = after.at("test.dat");
    EXPECT_TRUE(file == before.at("test.dat") || file == change.changed) << "the file holds " << file;
    const auto backup = after.find("test.~da");
    const auto earlier = before.find("test.~da");
    if (backup != after.end()) {
      // A window makes its backup once, before its first change.
      const bool made = !change.earlierChange && backup->second == before.at("test.dat");
      EXPECT_TRUE(made || (earlier != before.end() && backup->second == earlier->second))
          << "the backup holds " << backup->second;
    } else {
      EXPECT_TRUE(earlier == before.end()) << "the earlier backup is gone";
    }
    if (file != change.changed) {
      EXPECT_FALSE(person.boxes.empty()) << "a failure went unreported";
    }
    // The user is told what failed.
    for (const std::string& text : person.boxes) EXPECT_EQ(text, common::IoErrorQuestion(point.fault.code));
    EXPECT_EQ(Shown(*w->Pane), file) << "the window does not show the file";
  }
  EXPECT_GT(runs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeSweepTest,
    ::testing::Values(Change{"Overwrite", "2", "41 42 43", nullptr, false, "01ABC56789"},
                      Change{"AppendOverAnOlderBackup", "8", "41 42 43 44 45 46 47 48 49", kOlderBackup, false,
                             "01234567ABCDEFGHI"},
                      Change{"SecondChangeAppends", "9", "41 42", nullptr, true, "z12345678AB"}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vexel::test
