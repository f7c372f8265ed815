// A child process packs a large table (or appends to it, or backs it up) and is killed with
// SIGKILL at points spread over its file operations, and just before and after each rename:
// afterwards every table is the original or the complete result, and a temporary file the
// killed run left behind is gone after the next run. The child stops itself at the chosen
// operation and the parent kills it there, so no point depends on timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/tests/KillPoint.h"
#include "quillet/engine/FileCopy.h"
#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/CaseName.h"
#include "quillet/engine/tests/EngineTestSupport.h"
#include "quillet/engine/tests/FileStates.h"

namespace quillet::testing {
namespace {

using dos::testing::FaultOp;

// What any dBase reader sees of a table: its header (but the date of last update), its field
// descriptors and the records its header counts. Bytes behind the last counted record belong
// to no record.
std::string TableContent(const std::string& bytes) {
  if (bytes.size() < 32 || (uint8_t(bytes[0]) & 7) != 3) return bytes;
  const uint64_t length = Le16(bytes, 8) + uint64_t{Le32(bytes, 4)} * Le16(bytes, 10);
  return WithoutUpdateDate(bytes.substr(0, std::min<uint64_t>(length, bytes.size())));
}

// A pack's temporary file beside the table, or a copy's beside its destination ("T.~DB.~1A2B").
bool Leftover(const std::string& name) {
  if (name.starts_with("~qui") && name.ends_with(".tmp")) return true;
  const size_t at = name.rfind(".~");
  return at != std::string::npos && name.size() == at + 6 &&
         name.find_first_not_of("0123456789ABCDEFabcdef", at + 2) == std::string::npos;
}

struct Operation {
  const char* name;
  bool backups;
  bool withOlderBackup;
  std::function<bool()> run;  // in the child, from opening the table to closing it
};
void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

bool OpenAnd(const std::function<bool(TableFile&)>& step) {
  std::unique_ptr<TableFile> table = TableFile::Open("C:\\T.DBF");
  return table && step(*table);
}

const Operation kOperations[] = {
    {"Pack", false, false, [] { return OpenAnd([](TableFile& t) { return t.Pack(); }); }},
    {"Append", false, false, [] { return OpenAnd([](TableFile& t) { return t.AppendBlank(); }); }},
    {"AppendWithBackup", true, true,
     [] { return OpenAnd([](TableFile& t) { return t.AppendBlank(); }); }},
    {"Backup", false, true, [] { return MakeBackup("C:\\T.DBF"); }},
};

// Points spread evenly over the run (KILL_POINTS of them, a longer run with more), and the
// operations just before and after every rename.
std::vector<size_t> KillPoints(const std::vector<FaultOp>& ops) {
  const char* env = std::getenv("KILL_POINTS");
  const size_t wanted = std::max(2, env ? std::atoi(env) : 6);
  std::set<size_t> points;
  for (size_t i = 0; i < wanted; ++i) points.insert(1 + i * (ops.size() - 1) / (wanted - 1));
  for (size_t i = 0; i < ops.size(); ++i)
    if (ops[i] == FaultOp::Rename) points.insert({i + 1, i + 2});
  points.erase(ops.size() + 1);
  return {points.begin(), points.end()};
}

class KillTest : public EngineTest, public ::testing::WithParamInterface<Operation> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetEngineHost(&cancelling);
    // About 150 KB in 8000 records, every third deleted: a few blocks of the pack.
    static const std::string bytes = [] {
      TableImage image = TableImage().Field("NAME", 'C', 10).Field("BETRAG", 'N', 8, 2);
      for (int32_t k = 1; k <= 8000; ++k)
        image.Record({"R" + std::to_string(k), std::to_string(k)}, k % 3 == 0);
      return image.Bytes();
    }();
    table = bytes;
  }

  void Restore() {
    for (const std::string& name : Entries()) std::remove(Host(name).c_str());
    WriteFile("t.dbf", table);
    if (GetParam().withOlderBackup) WriteFile("t.~db", table.substr(0, table.size() / 3));
  }

  Snapshot Take(bool withLeftovers) const {
    Snapshot files;
    for (const std::string& name : Entries())
      if (withLeftovers || !Leftover(name)) files[name] = TableContent(ReadFile(name));
    return files;
  }

  CancellingHost cancelling;
  std::string table;
};

TEST_P(KillTest, AKilledRunLeavesTheOldOrTheNewTable) {
  const Operation& operation = GetParam();
  cancelling.backups = operation.backups ? 1 : 0;
  Restore();
  const Snapshot before = Take(true);
  bool ranOnce = false;
  const std::vector<FaultOp> ops = dos::testing::OperationsOf([&] { ranOnce = operation.run(); });
  ASSERT_TRUE(ranOnce);
  const Snapshot done = Take(true);
  ASSERT_NE(before, done);

  for (size_t point : KillPoints(ops)) {
    SCOPED_TRACE("killed before operation " + std::to_string(point) + " of " +
                 std::to_string(ops.size()));
    Restore();
    ASSERT_TRUE(dos::testing::KillAtOperation(point, [&] { operation.run(); })) << "the child ran to its end";

    EXPECT_EQ(Mixed(before, done, Take(false)), "");
    const std::vector<std::string> names = Entries();
    if (std::none_of(names.begin(), names.end(), Leftover)) continue;
    // What the killed run left behind goes with the next run (the next pack, or the next
    // copy to that destination).
    EXPECT_TRUE(operation.run());
    for (const std::string& name : Entries()) EXPECT_FALSE(Leftover(name)) << name;
  }
  EXPECT_EQ(cancelling.prompts, 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, KillTest, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                           return TestCaseName(info.param.name);
                         });

}  // namespace
}  // namespace quillet::testing
