// Vexel's change of bytes without a display. The sweep runs the change once to count its file
// operations, then once for each of them with just that one failing (each write also failing
// halfway): afterwards the file is as it was or as the change leaves it, its backup is missing,
// the earlier one or the file as it was, no other file is there, a change that left the file
// as it was said so, and running the failed step again completes the change.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/FaultInjection.h"
#include "vexel/core/ByteChange.h"
#include "vexel/core/tests/CoreFixture.h"

namespace vexel::test {
namespace {

const char kOriginal[] = "0123456789";
const char kName[] = "C:\\TEST.DAT";

struct Change {
  const char* label;
  int64_t offset;
  std::string bytes;
  const char* olderBackup;  // beside the file before the change, or nullptr
  bool backupMade;          // the window made its backup before
  std::string changed;      // the file after the change
};
void PrintTo(const Change& change, std::ostream* os) { *os << change.label; }


using Snapshot = std::map<std::string, std::string>;  // host name -> bytes

class ByteChangeSweepTest : public DriveTest, public ::testing::WithParamInterface<Change> {
 protected:
  void Restore(const Change& change) {
    for (const auto& entry : std::filesystem::directory_iterator(root)) std::filesystem::remove(entry.path());
    Write("test.dat", kOriginal);
    if (change.olderBackup) Write("test.~da", change.olderBackup);
  }
  Snapshot Take() const {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(root))
      files[entry.path().filename()] = Read(entry.path().filename());
    return files;
  }
  /// Backup and write, as the window runs them; the result of the first that fails.
  static ChangeResult Run(ByteChange& change, bool& backupMade) {
    ChangeResult result = change.Backup(backupMade);
    return result.ok() ? change.Write() : result;
  }
  ByteChange Make(const Change& change) const {
    return ByteChange(kName, dos::IdentifyFile(kName),
                      std::vector<uint8_t>(change.bytes.begin(), change.bytes.end()), change.offset);
  }
};

TEST_P(ByteChangeSweepTest, EachFailureLeavesTheOldOrTheNewFile) {
  const Change& change = GetParam();
  Restore(change);
  const Snapshot before = Take();
  bool backupMade = change.backupMade, changed = false;
  const auto counts = dos::testing::CountOperations([&] {
    ByteChange run = Make(change);
    changed = Run(run, backupMade).ok();
  });
  ASSERT_TRUE(changed);
  EXPECT_TRUE(backupMade);
  ASSERT_EQ(Read("test.dat"), change.changed);
  std::set<std::string> names{"test.~da"};
  for (const auto& entry : before) names.insert(entry.first);

  int runs = 0;
  for (const dos::testing::SweepPoint& point : dos::testing::SweepPoints(counts)) {
    SCOPED_TRACE(point.Name());
    Restore(change);
    bool backupMade = change.backupMade;
    ByteChange run = Make(change);
    point.Arm();
    const ChangeResult result = Run(run, backupMade);
    dos::testing::ClearFaults();
    ++runs;
    const Snapshot after = Take();
    for (const auto& entry : after) EXPECT_TRUE(names.count(entry.first)) << entry.first << " is left over";
    const std::string& file = after.at("test.dat");
    EXPECT_TRUE(file == kOriginal || file == change.changed) << "the file holds " << file;
    if (file != change.changed) {
      EXPECT_FALSE(result.ok()) << "a failure went unreported";
    }
    if (!result.ok()) {
      EXPECT_EQ(result.code, point.fault.code);
      EXPECT_FALSE(result.replaced);
    }
    const auto backup = after.find("test.~da");
    const auto earlier = before.find("test.~da");
    if (backup != after.end()) {
      const bool made = !change.backupMade && backup->second == kOriginal;
      EXPECT_TRUE(made || (earlier != before.end() && backup->second == earlier->second))
          << "the backup holds " << backup->second;
    } else {
      EXPECT_TRUE(earlier == before.end()) << "the earlier backup is gone";
    }
    // The user's Retry.
    EXPECT_TRUE(Run(run, backupMade).ok());
    EXPECT_EQ(Read("test.dat"), change.changed);
    if (!change.backupMade) {
      EXPECT_EQ(Read("test.~da"), kOriginal);
    }
  }
  EXPECT_GT(runs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ByteChangeSweepTest,
    ::testing::Values(Change{"Overwrite", 2, "ABC", nullptr, false, "01ABC56789"},
                      Change{"AppendOverAnOlderBackup", 8, "ABCDEFGHI", "older backup", false, "01234567ABCDEFGHI"},
                      Change{"BackupMadeBefore", 9, "AB", "older backup", true, "012345678AB"},
                      Change{"NothingToWrite", 3, "", nullptr, false, kOriginal}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.label); });

// The file shown is not the one its name leads to any more: nothing is backed up or written.
struct Outside {
  const char* label;
  bool backupMade;
  void (*act)(const std::string& root);
  const char* fileAfter;  // what the name holds afterwards, nullptr for nothing
};
void PrintTo(const Outside& row, std::ostream* os) { *os << row.label; }

class ByteChangeOutsideTest : public DriveTest, public ::testing::WithParamInterface<Outside> {};

TEST_P(ByteChangeOutsideTest, ChangesNoFileTheUserDidNotSee) {
  const Outside& row = GetParam();
  Write("test.dat", kOriginal);
  Write("new.dat", "new file");
  const dos::FileId shown = dos::IdentifyFile(kName);
  row.act(root);
  bool backupMade = row.backupMade;
  ByteChange change(kName, shown, {'X', 'Y'}, 1);
  const ChangeResult backup = change.Backup(backupMade);
  EXPECT_EQ(backup.replaced, !row.backupMade);
  EXPECT_EQ(backupMade, row.backupMade);
  const ChangeResult write = change.Write();
  EXPECT_TRUE(write.replaced);
  EXPECT_EQ(write.code, dos::kOk);
  EXPECT_FALSE(Exists("test.~da"));
  if (row.fileAfter) {
    EXPECT_EQ(Read("test.dat"), row.fileAfter);
  } else {
    EXPECT_FALSE(Exists("test.dat"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replaced, ByteChangeOutsideTest,
    ::testing::Values(
        Outside{"RenamedOver", false,
                [](const std::string& r) { std::filesystem::rename(r + "/new.dat", r + "/test.dat"); }, "new file"},
        Outside{"RenamedOverAfterTheBackup", true,
                [](const std::string& r) { std::filesystem::rename(r + "/new.dat", r + "/test.dat"); }, "new file"},
        Outside{"Deleted", false, [](const std::string& r) { std::filesystem::remove(r + "/test.dat"); }, nullptr},
        Outside{"RenamedAway", true,
                [](const std::string& r) { std::filesystem::rename(r + "/test.dat", r + "/old.dat"); }, nullptr}),
    [](const ::testing::TestParamInfo<Outside>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vexel::test
