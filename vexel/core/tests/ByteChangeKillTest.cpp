// A child process makes Vexel's change (the backup of a sparse file of a MiB first) and is
// killed with SIGKILL at each of its file operations in turn: afterwards the file is as it was
// or as the change leaves it, the backup is missing or the whole file as it was, and no part
// of a file is left. Between the moment the finished copy gets a name and its rename over the
// backup, a kill leaves that whole copy under its temporary name; the next change removes it.
// The child stops itself at the chosen operation and the parent kills it there, so no point
// depends on timing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/tests/KillPoint.h"
#include "vexel/core/ByteChange.h"
#include "vexel/core/tests/CoreFixture.h"

namespace vexel::test {
namespace {

constexpr int64_t kMiB = int64_t{1} << 20;
constexpr int64_t kSize = kMiB;
const char kName[] = "C:\\TEST.DAT";

// The backup's finished copy under its temporary name: "test.~da.~" and four hex digits.
bool IsTemporaryBackup(const std::string& name) {
  const std::string prefix = "test.~da.~";
  return name.size() == prefix.size() + 4 && name.starts_with(prefix) &&
         name.find_first_not_of("0123456789ABCDEFabcdef", prefix.size()) == std::string::npos;
}

class ByteChangeKillTest : public DriveTest {
 protected:
  void Restore() {
    for (const auto& entry : std::filesystem::directory_iterator(root)) std::filesystem::remove(entry.path());
    // Data at the start, in the middle and at the end; holes between.
    Write("test.dat", "Anfang");
    std::filesystem::resize_file(HostPath("test.dat"), kSize / 2);
    std::ofstream(HostPath("test.dat"), std::ios::binary | std::ios::app) << "Mitte";
    std::filesystem::resize_file(HostPath("test.dat"), kSize - 4);
    std::ofstream(HostPath("test.dat"), std::ios::binary | std::ios::app) << "Ende";
  }
  static bool Change() {
    bool backupMade = false;
    ByteChange change(kName, dos::IdentifyFile(kName), {'X', 'Y', 'Z'}, 1);
    ChangeResult result = change.Backup(backupMade);
    if (result.ok()) result = change.Write();
    return result.ok();
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(root))
      files[entry.path().filename()] = Read(entry.path().filename());
    return files;
  }
};

TEST_F(ByteChangeKillTest, AKillAtAnyOperationLeavesNoPartOfAFile) {
  Restore();
  const std::string original = Read("test.dat");
  bool changedOnce = false;
  const size_t operations = dos::testing::OperationsOf([&] { changedOnce = Change(); }).size();
  ASSERT_TRUE(changedOnce);
  const std::string changed = Read("test.dat");
  ASSERT_EQ(changed.substr(0, 6), "AXYZng");
  ASSERT_GT(operations, 3u);
  for (size_t point = 1; point <= operations; ++point) {
    SCOPED_TRACE("killed at operation " + std::to_string(point) + " of " + std::to_string(operations));
    Restore();
    ASSERT_TRUE(dos::testing::KillAtOperation(point, [] { Change(); })) << "the child ran to its end";
    for (const auto& [name, bytes] : Files()) {
      if (name == "test.dat") {
        EXPECT_TRUE(bytes == original || bytes == changed) << "the file is neither old nor new";
      } else if (name == "test.~da" || IsTemporaryBackup(name)) {
        EXPECT_TRUE(bytes == original) << name << " is not the whole file";
      } else {
        ADD_FAILURE() << name << " is left over";
      }
    }
    // The next change (of the file as the killed one left it) clears up.
    ASSERT_TRUE(Change());
    for (const auto& entry : Files())
      EXPECT_TRUE(entry.first == "test.dat" || entry.first == "test.~da") << entry.first << " stays";
  }
}

// The backup of a sparse file takes about the room of its data, not of its size, and holds the
// same bytes.
TEST_F(ByteChangeKillTest, TheBackupOfASparseFileKeepsItsHoles) {
  Restore();
  const std::string original = Read("test.dat");
  ASSERT_TRUE(Change());
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::exists(HostPath("test.~da")));
  EXPECT_EQ(Read("test.~da"), original);
  struct stat st {};
  ASSERT_EQ(::stat(HostPath("test.dat").c_str(), &st), 0);
  const int64_t fileRoom = static_cast<int64_t>(st.st_blocks) * 512;
  if (fileRoom >= kSize / 2) GTEST_SKIP() << "the file system keeps no holes";
  ASSERT_EQ(::stat(HostPath("test.~da").c_str(), &st), 0);
  // Three blocks of data; a few more where the file system rounds.
  EXPECT_LE(static_cast<int64_t>(st.st_blocks) * 512, fileRoom + 32 * 1024);
}

}  // namespace
}  // namespace vexel::test
