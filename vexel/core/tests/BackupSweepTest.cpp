// The backup copy run once to count its file operations, then once for each of them with just
// that one failing (writes also halfway): the file and its earlier backup are each as they were
// or as the undisturbed copy left them, no temporary file stays, and a failure is answered.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/dos/FaultInjection.h"
#include "vexel/core/BackupCopy.h"
#include "vexel/core/tests/CoreFixture.h"

namespace vexel::test {
namespace {

class BackupSweepTest : public DriveTest {
 protected:
  void Restore() {
    for (const auto& entry : std::filesystem::directory_iterator(root)) std::filesystem::remove(entry.path());
    Write("test.dat", file);
    Write("test.~da", "older backup");
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(root))
      files[entry.path().filename()] = Read(entry.path().filename());
    return files;
  }
  std::string file = std::string(5000, 'n') + "end";
};

TEST_F(BackupSweepTest, EachFailureLeavesTheOldOrTheNewBackup) {
  Restore();
  const auto before = Files();
  bool copied = false;
  const auto counts = dos::testing::CountOperations([&] { copied = MakeBackupCopy("C:\\TEST.DAT", 1024).ok(); });
  ASSERT_TRUE(copied);
  const auto done = Files();
  ASSERT_EQ(done.at("test.~da"), file);

  for (const dos::testing::SweepPoint& point : dos::testing::SweepPoints(counts)) {
    SCOPED_TRACE(point.Name());
    Restore();
    point.Arm();
    const CopyResult result = MakeBackupCopy("C:\\TEST.DAT", 1024);
    dos::testing::ClearFaults();
    const auto after = Files();
    EXPECT_TRUE(after == before || after == done) << "a file is neither old nor new, or one is left over";
    if (after != done) {
      EXPECT_FALSE(result.ok()) << "a failure went unreported";
    }
  }
}

}  // namespace
}  // namespace vexel::test
