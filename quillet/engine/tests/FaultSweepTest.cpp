// Every operation that writes a user's file, run once to count its file operations and then
// once more for each of them with just that one failing (and each write also failing halfway),
// the retry question answered with Cancel: afterwards every file is byte for byte as it was or
// as the undisturbed run left it, no other file is there, and a run that did not get through
// said so.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/dos/DosError.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"
#include "quillet/engine/EngineStrings.h"
#include "quillet/engine/FileCopy.h"
#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/CaseName.h"
#include "quillet/engine/tests/EngineTestSupport.h"
#include "quillet/engine/tests/FileStates.h"

namespace quillet::testing {
namespace {

namespace fs = std::filesystem;
// A table of more than one pack block; every third record is deleted.
std::string LargeTable(int32_t records) {
  TableImage image = TableImage().Field("NAME", 'C', 10).Field("BETRAG", 'N', 8, 2);
  for (int32_t k = 1; k <= records; ++k)
    image.Record({"R" + std::to_string(k), std::to_string(k)}, k % 3 == 0);
  return image.Bytes();
}

struct Operation {
  const char* name;
  const char* mainFile;  // the file the operation is about (host name)
  bool backups;
  Snapshot files;        // the directory before
  // Runs the operation from opening the table to closing it; false when it did not get through.
  std::function<bool()> run;
};

int32_t SweepRecords() {
  // FAULT_SWEEP_RECORDS makes a longer run over a larger table.
  const char* env = std::getenv("FAULT_SWEEP_RECORDS");
  return env ? std::max(3, std::atoi(env)) : 3700;
}

bool OpenAnd(const std::function<bool(TableFile&)>& step) {
  std::unique_ptr<TableFile> table = TableFile::Open("C:\\T.DBF");
  if (!table) return false;
  const bool ok = step(*table);
  table.reset();
  return ok;
}

std::vector<Operation> Operations() {
  const std::string table = LargeTable(SweepRecords());
  const std::string olderBackup = LargeTable(5);
  return {
      {"PutField", "t.dbf", false, {{"t.dbf", table}},
       [] {
         return OpenAnd([](TableFile& t) {
           return t.ReadRecord(2) && t.PutField(*t.Field(0), "Neu");
         });
       }},
      {"PutFieldWithBackup", "t.dbf", true, {{"t.dbf", table}, {"t.~db", olderBackup}},
       [] {
         return OpenAnd([](TableFile& t) {
           return t.ReadRecord(2) && t.PutField(*t.Field(0), "Neu");
         });
       }},
      {"Append", "t.dbf", false, {{"t.dbf", table}},
       [] { return OpenAnd([](TableFile& t) { return t.AppendBlank(); }); }},
      {"DeleteFlag", "t.dbf", false, {{"t.dbf", table}},
       [] { return OpenAnd([](TableFile& t) { return t.ReadRecord(2) && t.MarkDeleted(); }); }},
      {"Pack", "t.dbf", false, {{"t.dbf", table}},
       [] { return OpenAnd([](TableFile& t) { return t.Pack(); }); }},
      {"SaveAs", "neu.dbf", false, {{"t.dbf", table}},
       [] { return OpenAnd([](TableFile& t) { return t.SaveAs("C:\\NEU.DBF"); }); }},
      {"SaveAsOverAnotherTable", "neu.dbf", false, {{"t.dbf", table}, {"neu.dbf", olderBackup}},
       [] { return OpenAnd([](TableFile& t) { return t.SaveAs("C:\\NEU.DBF"); }); }},
      {"Backup", "t.~db", false, {{"t.dbf", table}, {"t.~db", olderBackup}},
       [] { return MakeBackup("C:\\T.DBF"); }},
  };
}

void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

class FaultSweepTest : public EngineTest, public ::testing::WithParamInterface<Operation> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetEngineHost(&cancelling);
  }

  void Restore(const Snapshot& files) {
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : files) WriteFile(name, bytes);
  }

  Snapshot Take() const {
    Snapshot files;
    for (const std::string& name : Entries()) files[name] = WithoutUpdateDate(ReadFile(name));
    return files;
  }

  CancellingHost cancelling;
};

TEST_P(FaultSweepTest, EachFailureLeavesTheOldOrTheNewFiles) {
  const Operation& operation = GetParam();
  cancelling.backups = operation.backups ? 1 : 0;

  Snapshot before;
  Restore(operation.files);
  before = Take();
  bool ran = false;
  const auto counts = dos::testing::CountOperations([&] { ran = operation.run(); });
  ASSERT_TRUE(ran);
  ASSERT_EQ(cancelling.prompts, 0);
  const Snapshot done = Take();
  ASSERT_NE(done, before) << "the operation changes nothing";

  int runs = 0;
  for (const dos::testing::SweepPoint& point : dos::testing::SweepPoints(counts)) {
    SCOPED_TRACE(point.Name());
    Restore(operation.files);
    cancelling.prompts = 0;
    point.Arm();
    const bool ok = operation.run();
    dos::testing::ClearFaults();
    const Snapshot after = Take();
    ++runs;
    EXPECT_EQ(Mixed(before, done, after), "");
    const auto main = after.find(operation.mainFile);
    const bool through = main != after.end() && main->second == done.at(operation.mainFile);
    if (ok) {
      EXPECT_TRUE(through) << "success reported, but the file is not the new one";
    }
    if (!through) {
      EXPECT_GT(cancelling.prompts, 0) << "a failure went unreported";
    }
  }
  EXPECT_GT(runs, 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, FaultSweepTest, ::testing::ValuesIn(Operations()),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                           return TestCaseName(info.param.name);
                         });

}  // namespace
}  // namespace quillet::testing
