// Quillet's writers that replace a whole file (pack, Save As over a table, the backup) on each
// kind of target, undisturbed and with each write failing halfway: the target is the old or
// the new table, a symbolic link stays a link to it, its rights and group are as the writer
// gives them, and no other file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/dos/FaultInjection.h"
#include "platform/dos/tests/OtherGroup.h"
#include "quillet/engine/FileCopy.h"
#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/CaseName.h"
#include "quillet/engine/tests/EngineTestSupport.h"
#include "quillet/engine/tests/FileStates.h"

namespace quillet::testing {
namespace {

namespace fs = std::filesystem;
using dos::testing::FaultOp;
using dos::testing::OtherGroup;

enum class Kind { Plain, Link, OtherGroup };

struct Writer {
  const char* name;
  const char* target;      // the file that is replaced
  bool sourceRights;       // the new file takes the table's rights (a copy), else keeps the target's
  std::function<bool()> run;
};

bool OpenAnd(const std::function<bool(TableFile&)>& step) {
  std::unique_ptr<TableFile> table = TableFile::Open("C:\\T.DBF");
  return table && step(*table);
}

const Writer kWriters[] = {
    {"Pack", "t.dbf", false, [] { return OpenAnd([](TableFile& t) { return t.Pack(); }); }},
    {"SaveAsOverAnotherTable", "ziel.dbf", true,
     [] { return OpenAnd([](TableFile& t) { return t.SaveAs("C:\\ZIEL.DBF"); }); }},
    {"Backup", "t.~db", true, [] { return MakeBackup("C:\\T.DBF"); }},
};

struct TargetKind {
  const char* name;
  Kind kind;
};
const TargetKind kKinds[] = {{"Plain", Kind::Plain}, {"Link", Kind::Link}, {"OtherGroup", Kind::OtherGroup}};

std::string Table(int32_t records) {
  TableImage image = TableImage().Field("NAME", 'C', 10);
  for (int32_t k = 1; k <= records; ++k) image.Record({"R" + std::to_string(k)}, k % 3 == 0);
  return image.Bytes();
}

using Case = std::tuple<Writer, TargetKind>;

class ReplaceTargetsTest : public EngineTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetEngineHost(&cancelling);
  }

  std::string Target() const { return std::get<0>(GetParam()).target; }
  // Where the target's bytes lie: behind the link for a link.
  std::string Real() const { return std::get<1>(GetParam()).kind == Kind::Link ? "real/" + Target() : Target(); }

  void Restore() {
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    fs::create_directory(Host("real"));
    WriteFile("t.dbf", table);
    ASSERT_EQ(::chmod(Host("t.dbf").c_str(), 0640), 0);
    if (Target() != "t.dbf") WriteFile(Real(), Table(7));
    else if (Real() != "t.dbf") fs::rename(Host("t.dbf"), Host(Real()));
    ASSERT_EQ(::chmod(Host(Real()).c_str(), Target() == "t.dbf" ? 0640 : 0604), 0);
    if (std::get<1>(GetParam()).kind == Kind::Link) fs::create_symlink(Real(), Host(Target()));
    if (std::get<1>(GetParam()).kind == Kind::OtherGroup) {
      ASSERT_EQ(::chown(Host(Real()).c_str(), static_cast<uid_t>(-1), *OtherGroup()), 0);
    }
  }

  // Every entry (links as where they lead), and the rights of the target's file.
  Snapshot Take() const {
    Snapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string name = entry.path().string().substr(root.size() + 1);
      if (entry.is_symlink())
        files[name] = "-> " + fs::read_symlink(entry.path()).string();
      else if (entry.is_regular_file())
        files[name] = WithoutUpdateDate(ReadFile(name));
    }
    struct stat st {};
    if (::stat(Host(Real()).c_str(), &st) == 0)
      files["(rights)"] = std::to_string(st.st_mode & 07777) + " " + std::to_string(st.st_gid);
    return files;
  }

  CancellingHost cancelling;
  std::string table = Table(3000);
};

TEST_P(ReplaceTargetsTest, TheTargetIsOldOrNewAndKeepsWhatItIs) {
  const auto& [writer, kind] = GetParam();
  if (kind.kind == Kind::OtherGroup && !OtherGroup()) GTEST_SKIP() << "the user has no other group";
  cancelling.backups = 0;
  Restore();
  const Snapshot before = Take();
  ASSERT_TRUE(writer.run());
  ASSERT_EQ(cancelling.prompts, 0);
  const Snapshot done = Take();
  ASSERT_NE(done.at(Real()), before.at(Real()));
  if (kind.kind == Kind::Link) {
    EXPECT_EQ(done.at(Target()), "-> real/" + Target());
  }
  if (writer.sourceRights) {
    // A copy takes the table's rights, and the owner may write it.
    struct stat source {}, copy {};
    ASSERT_EQ(::stat(Host("t.dbf").c_str(), &source), 0);
    ASSERT_EQ(::stat(Host(Real()).c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 07777, (source.st_mode & 07777) | S_IWUSR);
  } else {
    EXPECT_EQ(done.at("(rights)"), before.at("(rights)"));
  }
  for (const auto& [name, bytes] : done) EXPECT_TRUE(before.count(name)) << name << " is left over";

  // A write that fills the disk halfway, at each write of the run in turn.
  for (int i = 0;; ++i) {
    SCOPED_TRACE("half of write " + std::to_string(i + 1));
    Restore();
    cancelling.prompts = 0;
    dos::testing::InjectPartialWrite("", dos::kWriteError, i);
    const bool ok = writer.run();
    const bool fired = !dos::testing::detail::faultsArmed;
    dos::testing::ClearFaults();
    if (!fired) break;  // past the last write
    const Snapshot after = Take();
    EXPECT_EQ(Mixed(before, done, after), "");
    if (ok) {
      EXPECT_EQ(after.at(Real()), done.at(Real())) << "success reported, but the file is the old one";
    }
    if (after != done) {
      EXPECT_GT(cancelling.prompts, 0) << "a failure went unreported";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, ReplaceTargetsTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(kKinds)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace quillet::testing
