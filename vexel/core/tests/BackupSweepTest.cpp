// The backup copy run once to count its file operations, then once for each of them with just
// that one failing (writes also halfway): the file and its earlier backup are each as they were
// or as the undisturbed copy left them, no temporary file stays, and a failure is answered.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "platform/dos/FaultInjection.h"
#include "vexel/core/BackupCopy.h"
#include "vexel/core/tests/CoreFixture.h"

namespace vexel::test {
namespace {

using dos::testing::FaultOp;

std::array<int, dos::testing::kFaultOpCount> counts;
void Count(FaultOp op, const std::string&, const std::string&) { ++counts[static_cast<size_t>(op)]; }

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
  counts = {};
  dos::testing::SetOperationHook(Count);
  ASSERT_TRUE(MakeBackupCopy("C:\\TEST.DAT", 1024).ok());
  dos::testing::SetOperationHook(nullptr);
  const auto done = Files();
  ASSERT_EQ(done.at("test.~da"), file);

  const FaultOp kinds[] = {FaultOp::Open, FaultOp::Create, FaultOp::Read, FaultOp::Write, FaultOp::Seek,
                           FaultOp::Flush, FaultOp::Close, FaultOp::Rename, FaultOp::Delete};
  for (FaultOp op : kinds) {
    for (int partial = 0; partial <= (op == FaultOp::Write ? 1 : 0); ++partial) {
      for (int i = 0; i < counts[static_cast<size_t>(op)]; ++i) {
        SCOPED_TRACE(std::to_string(static_cast<int>(op)) + (partial ? " halfway, " : ", ") +
                     std::to_string(i + 1));
        Restore();
        if (partial)
          dos::testing::InjectPartialWrite("", dos::kWriteError, i);
        else
          dos::testing::InjectFault(op, "", dos::kWriteError, i);
        const CopyResult result = MakeBackupCopy("C:\\TEST.DAT", 1024);
        dos::testing::ClearFaults();
        const auto after = Files();
        EXPECT_TRUE(after == before || after == done) << "a file is neither old nor new, or one is left over";
        if (after != done) {
          EXPECT_FALSE(result.ok()) << "a failure went unreported";
        }
      }
    }
  }
}

}  // namespace
}  // namespace vexel::test
