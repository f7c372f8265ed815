// The one way a file is replaced: each writer over each kind of target, undisturbed and with
// each of its file operations failing in turn. Afterwards the target holds the old or the new
// content, never a part; a symbolic link is still a link to it; the target keeps its rights and
// group; nothing else is left in the directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/BackupFile.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/FaultInjection.h"
#include "platform/dos/FileCopy.h"
#include "platform/dos/FileReplace.h"
#include "platform/dos/tests/DosTree.h"
#include "platform/dos/tests/KillPoint.h"
#include "platform/dos/tests/OtherGroup.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "old content of the target";
// Three blocks of the copies below and a bit, so that a failure can land in the middle.
const std::string kNew = [] {
  std::string s;
  for (int i = 0; i < 3000; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}();
constexpr int64_t kBlock = 1024;

enum class Kind { Plain, Link, ReadOnly, OtherGroup, Missing };

struct TargetKind {
  const char* name;
  Kind kind;
};

// Writes kNew onto C:\ZIEL.TXT; answers the code of the first failure.
struct Writer {
  const char* name;
  std::function<IoCode()> run;
};

// Every code but kOk ends the function early, and replace is then destroyed without a commit,
// which must leave the old target in place.
IoCode WriteInOne() {
  FileReplacement replace;
  if (IoCode code = replace.Begin("C:\\ZIEL.TXT")) return code;
  if (IoCode code = replace.File().Write(kNew.data(), kNew.size())) return code;
  return replace.Commit();
}

// The 3000 bytes go out in three writes: 1024 at 0, 1024 at 1024 and the remaining 952 at 2048.
IoCode WriteInBlocks() {
  FileReplacement replace;
  if (IoCode code = replace.Begin("C:\\ZIEL.TXT")) return code;
  for (size_t at = 0; at < kNew.size(); at += kBlock) {
    const size_t n = std::min<size_t>(kBlock, kNew.size() - at);
    if (IoCode code = replace.File().WriteAt(static_cast<int64_t>(at), kNew.data() + at, n)) return code;
  }
  return replace.Commit();
}

// With destinationRights an existing target keeps its own mode. The source is 0640 while the
// link's file is 0604 and the other group's file 0660, so taking the source's mode by mistake
// would show.
IoCode Copy() {
  CopyOptions options;
  options.block = kBlock;
  options.destinationRights = true;
  return CopyFile("C:\\QUELLE.TXT", "C:\\ZIEL.TXT", options).code;
}

const Writer kWriters[] = {{"WriteInOne", WriteInOne}, {"WriteInBlocks", WriteInBlocks}, {"Copy", Copy}};
const TargetKind kKinds[] = {{"Plain", Kind::Plain},
                             {"Link", Kind::Link},
                             {"ReadOnly", Kind::ReadOnly},
                             {"OtherGroup", Kind::OtherGroup},
                             {"Missing", Kind::Missing}};


// A snapshot to compare whole trees with ==. Directories are not recorded, and mode and group stay
// 0 when the target does not exist. A stray temporary file adds an entry and so makes two states
// differ.
struct State {
  std::map<std::string, std::string> files;  // every entry of C: and real/, links as "-> target"
  unsigned mode = 0;
  gid_t group = 0;
  friend bool operator==(const State&, const State&) = default;
};

using Case = std::tuple<Writer, TargetKind, bool>;

class FileReplaceTest : public DosTree, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    DosTree::SetUp();
    // The third parameter runs the whole table a second time with named temporary files. The
    // switch is not part of the fixture, so TearDown has to turn it off for the tests that follow.
    UseNamedTemporaryFiles(std::get<2>(GetParam()));
  }
  void TearDown() override {
    UseNamedTemporaryFiles(false);
    DosTree::TearDown();
  }

  // The target's real file: behind the link for a link.
  std::string Real() const {
    return std::get<1>(GetParam()).kind == Kind::Link ? c + "/real/ziel.txt" : c + "/ziel.txt";
  }

  // Builds the starting tree from nothing, so each run begins alike whatever the run before left
  // behind.
  void Restore() {
    for (const auto& entry : fs::directory_iterator(c)) fs::remove_all(entry.path());
    MakeHostDir("real");
    WriteHost("quelle.txt", kNew, 0640);
    switch (std::get<1>(GetParam()).kind) {
      case Kind::Plain: WriteHost("ziel.txt", kOld, 0640); break;
      case Kind::Link:
        WriteHost("real/ziel.txt", kOld, 0604);
        fs::create_symlink("real/ziel.txt", c + "/ziel.txt");
        break;
      case Kind::ReadOnly: WriteHost("ziel.txt", kOld, 0444); break;
      case Kind::OtherGroup:
        WriteHost("ziel.txt", kOld, 0660);
        // An owner of -1 leaves the owner unchanged and sets only the group. The test skips before
        // it gets here when there is no other group, so the dereference has a value.
        ASSERT_EQ(::chown(Real().c_str(), static_cast<uid_t>(-1), *OtherGroup()), 0);
        break;
      case Kind::Missing: break;
    }
  }

  State Take() {
    State state;
    for (const auto& entry : fs::recursive_directory_iterator(c)) {
      const std::string name = entry.path().string().substr(c.size() + 1);
      // The link test must come first, because is_regular_file follows a link and would record the
      // content of its target instead.
      if (entry.is_symlink())
        state.files[name] = "-> " + fs::read_symlink(entry.path()).string();
      else if (entry.is_regular_file())
        state.files[name] = ReadHost(name);
    }
    struct stat st {};
    if (::stat(Real().c_str(), &st) == 0) {
      state.mode = st.st_mode & 07777;
      state.group = st.st_gid;
    }
    return state;
  }
};

// Runs the writer once undisturbed to count its file operations and to record the finished state,
// then once more for each sweep point made from those counts. Every disturbed run must end in one
// of the two recorded states.
TEST_P(FileReplaceTest, TheTargetIsOldOrNewWithItsRightsAndNothingIsLeft) {
  const auto& [writer, kind, named] = GetParam();
  if (kind.kind == Kind::OtherGroup && !OtherGroup()) GTEST_SKIP() << "the user has no other group";
  Restore();
  const State before = Take();
  IoCode undisturbed = kOk;
  const std::array<int, kFaultOpCount> counts = CountOperations([&] { undisturbed = writer.run(); });
  const State done = Take();

  // A read-only target is refused and the tree is unchanged, so there is no finished state to
  // sweep towards.
  if (kind.kind == Kind::ReadOnly) {
    EXPECT_EQ(undisturbed, kAccessDenied);
    EXPECT_EQ(done, before);
    return;
  }
  ASSERT_EQ(undisturbed, kOk);
  // For a link the entry itself must still be the link; the new content is looked for behind it,
  // at real/ziel.txt.
  ASSERT_EQ(done.files.at("ziel.txt"), kind.kind == Kind::Link ? "-> real/ziel.txt" : kNew);
  EXPECT_EQ(done.files.at(Real().substr(c.size() + 1)), kNew);
  if (kind.kind == Kind::Missing) {
    // The umask can only be read by setting it, so it is set and put back at once. A mask of 022
    // gives new content the mode 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // A copy onto a new name takes the source's rights, other new content those of a new file.
    EXPECT_EQ(done.mode, std::string(writer.name) == "Copy" ? 0640u : 0666u & ~mask);
  } else {
    EXPECT_EQ(done.mode, before.mode);
    EXPECT_EQ(done.group, before.group);
  }
  // What remains are names that were not there before the run. Only a missing target may add one,
  // its own; the message dereferences names.begin() only when the check fails, and then the set is
  // not empty.
  std::set<std::string> names;
  for (const auto& [name, bytes] : done.files) names.insert(name);
  for (const auto& [name, bytes] : before.files) names.erase(name);
  EXPECT_TRUE(names.empty() || (kind.kind == Kind::Missing && names == std::set<std::string>{"ziel.txt"}))
      << "a file is left over: " << *names.begin();

  int runs = 0;
  for (const dos::testing::SweepPoint& point : dos::testing::SweepPoints(counts)) {
    SCOPED_TRACE(point.Name());
    Restore();
    // Armed after Restore, so that the fault meets the writer alone, and cleared again before the
    // result is looked at.
    point.Arm();
    const IoCode code = writer.run();
    ClearFaults();
    const State after = Take();
    ++runs;
    EXPECT_TRUE(after == before || after == done) << "neither old nor new, or a file left over";
    // The check goes one way only: without the new state the writer must report a failure, but
    // with the new state in place either answer is accepted, since a step after the replacement
    // may be the one that failed.
    if (after != done) {
      EXPECT_NE(code, kOk) << "a failure went unreported";
    }
  }
  // Without a single sweep point the loop would pass without testing anything.
  EXPECT_GT(runs, 0);
}

// Three writers, five kinds of target and two ways of temporary file give 30 cases, with names
// such as Copy_Link_NamedTemporary.
INSTANTIATE_TEST_SUITE_P(Table, FileReplaceTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(kKinds),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name +
                                  (std::get<2>(info.param) ? "_NamedTemporary" : "");
                         });

class FileReplaceStepsTest : public DosTree {};

TEST_F(FileReplaceStepsTest, AFailedCommitGoesOnWhereItFailed) {
  WriteHost("ziel.txt", kOld);
  FileReplacement replace;
  ASSERT_EQ(replace.Begin("C:\\ZIEL.TXT"), kOk);
  ASSERT_EQ(replace.File().Write(kNew.data(), kNew.size()), kOk);
  // Each fault lies one step further on in Commit: flush, close, rename. The second call must get
  // past the flush to meet the close fault, and so on, with neither Begin nor Write repeated.
  // Until the rename succeeds the target reads as old.
  for (FaultOp op : {FaultOp::Flush, FaultOp::Close, FaultOp::Rename}) {
    InjectFault(op, "ziel", kWriteError);
    EXPECT_EQ(replace.Commit(), kWriteError);
    EXPECT_EQ(ReadHost("ziel.txt"), kOld);
  }
  EXPECT_EQ(replace.Commit(), kOk);
  EXPECT_EQ(ReadHost("ziel.txt"), kNew);
  EXPECT_EQ(std::distance(fs::directory_iterator(c), fs::directory_iterator()), 1);
}

TEST_F(FileReplaceStepsTest, ANewTargetGetsTheRightsOfANewFileAndTheCaseAsked) {
  // A mask of 027 turns 0666 into 0640. Nothing is written before the commit, so an empty new file
  // is valid too, and keepNameCase makes the host name NEU.TXT as it was asked for.
  const mode_t mask = ::umask(027);
  FileReplacement replace;
  ReplaceOptions options;
  options.keepNameCase = true;
  ASSERT_EQ(replace.Begin("C:\\NEU.TXT", options), kOk);
  ASSERT_EQ(replace.Commit(), kOk);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat((c + "/NEU.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The link points at a file that does not exist yet. The replacement must create it at the link's
// end and not put a plain file in place of the link.
TEST_F(FileReplaceStepsTest, ADanglingLinkGetsItsFile) {
  MakeHostDir("real");
  fs::create_symlink("real/neu.txt", c + "/link.txt");
  FileReplacement replace;
  ASSERT_EQ(replace.Begin("C:\\LINK.TXT"), kOk);
  ASSERT_EQ(replace.File().Write("x", 1), kOk);
  ASSERT_EQ(replace.Commit(), kOk);
  EXPECT_TRUE(fs::is_symlink(c + "/link.txt"));
  EXPECT_EQ(ReadHost("real/neu.txt"), "x");
}

TEST_F(FileReplaceStepsTest, RefusedTargets) {
  MakeHostDir("dir");
  // The link points at itself, so following it never reaches a file. Q: is refused because SetUp
  // maps only C: and D:.
  fs::create_symlink("loop.txt", c + "/loop.txt");
  const struct {
    const char* target;
    IoCode code;
  } cases[] = {{"C:\\DIR", kAccessDenied}, {"C:\\FEHLT\\ZIEL.TXT", kPathNotFound}, {"C:\\LOOP.TXT", kPathNotFound},
               {"Q:\\ZIEL.TXT", kInvalidDrive}};
  for (const auto& row : cases) {
    FileReplacement replace;
    EXPECT_EQ(replace.Begin(row.target), row.code) << row.target;
    EXPECT_FALSE(replace.Active());
  }
}

// A leftover is the target's name followed by ".~" and exactly four hex digits in either case, so
// ~1A2B and ~ffff go. Five digits, letters beyond F and the leftover of another target stay, as
// does the target itself.
TEST_F(FileReplaceStepsTest, LeftoversOfTheTargetGoAndNoOtherFile) {
  for (const char* name : {"ziel.txt", "ziel.txt.~1A2B", "ziel.txt.~ffff", "ziel.txt.~12345", "ziel.txt.~GHIJ",
                           "anders.txt.~1A2B"})
    WriteHost(name, "x");
  RemoveReplaceLeftovers("C:\\ZIEL.TXT");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(c)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"ziel.txt", "ziel.txt.~12345", "ziel.txt.~GHIJ", "anders.txt.~1A2B"}));
}

// A child process is stopped at a write in the middle of a replacement, a copy or a backup and
// killed there: no file of it is left, and the target is as it was.
struct KillCase {
  const char* name;
  std::function<IoCode()> run;
};
// GoogleTest prints the parameter by its name instead of dumping the bytes of the struct.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class FileReplaceKillTest : public DosTree, public ::testing::WithParamInterface<KillCase> {};

// A killed process runs no destructors, so the clean directory cannot come from clean-up code in
// the child.
TEST_P(FileReplaceKillTest, AKillMidCopyLeavesNoFileBehind) {
  WriteHost("quelle.txt", kNew);
  WriteHost("ziel.txt", kOld);
  // An older backup gives the Backup case a target to protect as well; the files are the same for
  // all cases, so one expected set fits them all.
  WriteHost("quelle.~tx", kOld);
  ASSERT_TRUE(KillAtOperation(3, [] { GetParam().run(); }, FaultOp::Write)) << "the child did not reach its third write";
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(c)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"quelle.txt", "quelle.~tx", "ziel.txt"}));
  EXPECT_EQ(ReadHost("ziel.txt"), kOld);
  EXPECT_EQ(ReadHost("quelle.~tx"), kOld);
}

// Each case has to reach a third write, or the test fails: 3000 bytes in blocks of 1024 make
// three, and the kill falls on the last of them.
INSTANTIATE_TEST_SUITE_P(
    Writers, FileReplaceKillTest,
    ::testing::Values(KillCase{"Blocks", WriteInBlocks},
                      KillCase{"Copy", Copy},
                      KillCase{"Backup",
                               [] {
                                 CopyOptions options;
                                 options.block = kBlock;
                                 return MakeBackup("C:\\QUELLE.TXT", options).code;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dos::testing
