/*
 * Checks that the engine and python3-dbf understand each other's tables, in both directions. One
 * test lets the script write a table and reads it through TableFile; the others change a table
 * through TableFile and compare the script's printout of it with the expected text. The last does
 * its writing in a forked child that is killed with the table still open, so closing code cannot
 * have helped.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/EngineTestSupport.h"
#include "quillet/engine/tests/PeerPrograms.h"
#include "platform/testing/Captured.h"

namespace quillet::testing {
namespace {

// Tables written and read by python3-dbf, through tests/dbf_interop.py.
class InteropTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip here also keeps the test body from running, so the tests need no check of their own.
    if (const std::string& why = PeerUnusable("pydbf"); !why.empty())
      GTEST_SKIP() << "python3-dbf cannot take part: " << why;
  }

  std::string Python(const std::string& command, const std::string& hostPath) {
    // The script's error output is merged into its output, so a failing run shows its reason in
    // the test message. The single quotes hold only for paths without a single quote.
    const std::string line = std::string(kPython) + " '" + ENGINE_TESTS_DIR +
                             "/dbf_interop.py' " + command + " '" + hostPath + "' 2>&1";
    int status = -1;
    const std::string output = uitest::Captured(line, &status);
    if (status == -1) return "popen failed";
    EXPECT_EQ(status, 0) << output;
    return output;
  }

  static std::string Text(TableFile& table, int16_t index) {
    std::string text;
    EXPECT_TRUE(table.GetField(index, text));
    return text;
  }
};

TEST_F(InteropTest, ReadsATableOfPythonDbf) {
  Python("write", Host("py.dbf"));
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("PY.DBF"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RecordCount(), 3);
  ASSERT_EQ(table->FieldCount(), 5);
  const char types[] = {'C', 'N', 'D', 'L', 'M'};
  for (int16_t i = 0; i < 5; ++i) EXPECT_EQ(table->Field(i)->FieldType, types[i]);
  EXPECT_EQ(table->Field(0)->Name, "NAME");
  EXPECT_EQ(table->Field(1)->Decimals, 2);

  ASSERT_TRUE(table->ReadRecord(1));
  EXPECT_EQ(Text(*table, 0), "M\xFCller");
  // Numbers come back as stored, right-aligned over the full field: width 8 with 2 decimals gives
  // three blanks before 12.50.
  EXPECT_EQ(Text(*table, 1), "   12.50");
  EXPECT_EQ(Text(*table, 2), "20240301");
  EXPECT_EQ(Text(*table, 3), "T");
  // The record itself holds only the memo's block number, as ten characters of text; a number
  // above 0 means there is a memo.
  const std::string block = Text(*table, 4);
  EXPECT_EQ(block.size(), 10u);
  EXPECT_GT(std::atoi(block.c_str()), 0) << block;
  EXPECT_EQ(table->IsDeleted(), 0);

  ASSERT_TRUE(table->ReadRecord(2));
  EXPECT_EQ(Text(*table, 0), "Gel\xF6scht");
  EXPECT_EQ(Text(*table, 2), "        ");
  EXPECT_EQ(table->IsDeleted(), 1);

  ASSERT_TRUE(table->ReadRecord(3));
  EXPECT_EQ(Text(*table, 0), "\xC4rger & S\xF6hne");
  EXPECT_EQ(Text(*table, 1), "   -3.25");
  EXPECT_EQ(Text(*table, 3), "F");
}

TEST_F(InteropTest, PythonDbfReadsATableTheEngineMadeChangedAndPacked) {
  host.backups = 0;
  auto fields = std::make_unique<FieldList>();
  fields->Add({"NAME", 'C', 20, 0, 0});
  fields->Add({"BETRAG", 'N', 8, 2, 0});
  fields->Add({"DATUM", 'D', 8, 0, 0});
  fields->Add({"AKTIV", 'L', 1, 0, 0});
  std::unique_ptr<TableFile> table = TableFile::Create(Dos("ENGINE.DBF"), fields);
  ASSERT_NE(table, nullptr);
  table.reset();

  table = TableFile::Open(Dos("ENGINE.DBF"));
  ASSERT_NE(table, nullptr);
  const std::vector<std::vector<std::string>> rows = {
      {"M\xFCller", "   12.50", "20240301", "T"},
      {"Weg damit", "    1.00", "", "F"},
      {"\xC4rger & S\xF6hne", "   -3.25", "19991231", "n"},
  };
  // PutField writes to the current record, which is the one AppendBlank has just added.
  for (const auto& row : rows) {
    ASSERT_TRUE(table->AppendBlank());
    for (int16_t i = 0; i < 4; ++i) ASSERT_TRUE(table->PutField(*table->Field(i), row[i]));
  }
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->PutField(*table->Field(1), "   99.90"));
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->MarkDeleted());
  // Packing drops record 2, so three records become two and the former third follows the first.
  ASSERT_TRUE(table->Pack());
  EXPECT_EQ(table->RecordCount(), 2);
  table.reset();

  EXPECT_EQ(Python("read", Host("engine.dbf")),
            "Müller|99.9|20240301|True|False\n"
            "Ärger & Söhne|-3.25|19991231|False|False\n");
}

TEST_F(InteropTest, RecordsAppendedBeforeASigkillAreInTheTable) {
  host.backups = 0;
  WriteFile("kill.dbf", TableImage()
                            .Field("NAME", 'C', 20)
                            .Field("BETRAG", 'N', 8, 2)
                            .Field("DATUM", 'D', 8)
                            .Field("AKTIV", 'L', 1)
                            .Record({"Alt", "    1.00", "20240101", "T"})
                            .Bytes());
  // The child sends one byte when its writes are done, so the kill cannot come too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Appends two records and waits to be killed, its table still open.
    close(ready[0]);
    std::unique_ptr<TableFile> table = TableFile::Open(Dos("KILL.DBF"));
    bool ok = table != nullptr;
    for (const char* name : {"Neu eins", "Neu zwei"}) {
      ok = ok && table->AppendBlank() && table->PutField(*table->Field(0), name) &&
           table->PutField(*table->Field(1), "    2.50");
    }
    const char answer = ok ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    // Never returning keeps the table's destructor from running; the loop is there because pause
    // returns after a handled signal.
    for (;;) pause();
  }
  // With this end closed, a child that dies early makes the read below return 0 instead of
  // blocking.
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Checked only after the child is reaped, so a failed write leaves no process waiting.
  ASSERT_EQ(answer, 'y');

  EXPECT_EQ(Python("read", Host("kill.dbf")),
            "Alt|1.0|20240101|True|False\n"
            "Neu eins|2.5||None|False\n"
            "Neu zwei|2.5||None|False\n");
}

}  // namespace
}  // namespace quillet::testing
