// The interpreter binary as a shell or another program starts it: its arguments cross the
// process boundary, and the files it leaves show how it read them. The window is hidden, so
// it closes when the work is done.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/system/Module.h"
#include "platform/system/ProcessRun.h"

extern char** environ;

namespace {

struct FileState {
  std::string name;
  std::optional<std::string> content;  // nullopt: the file must be gone
};

struct BinaryCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<FileState> before, after;
};

class Collect : public sys::ProcessIo {
 public:
  void Output(const char* data, size_t size, bool) override { text.append(data, size); }
  InputState Input(std::string&) override { return InputState::End; }
  std::string text;
};

class CommandBinaryTest : public ::testing::TestWithParam<BinaryCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/command-binary-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  // Runs the interpreter over drive C: = the test's folder; its exit code.
  int RunCommand(const std::vector<std::string>& args, std::string& output) {
    sys::ProcessSpec spec;
    spec.program = sys::ExecutableHostDir() + "/" SUITE_INTERPRETER_NAME;
    spec.args = args;
    for (char** e = environ; e && *e; ++e) {
      const std::string var = *e;
      if (var.rfind("DOSDRIVES=", 0) != 0 && var.rfind("SHOW_WINDOW=", 0) != 0 && var.rfind("LSAN_OPTIONS=", 0) != 0)
        spec.env.push_back(var);
    }
    spec.env.push_back("DOSDRIVES=C=" + dir);
    spec.env.push_back("SHOW_WINDOW=0");
    spec.env.push_back("QT_QPA_PLATFORM=offscreen");
    // The font library's caches live as long as the process; the exit code must be ours.
    spec.env.push_back("LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS);
    spec.cwd = dir;
    Collect io;
    const sys::ProcessResult result = sys::RunProcess(spec, io);
    output = io.text;
    EXPECT_EQ(result.startError, 0);
    return result.exitCode;
  }

  std::string dir;
};

TEST_P(CommandBinaryTest, TakesTheLineAsItWasMeant) {
  for (const FileState& f : GetParam().before) std::ofstream(dir + "/" + f.name, std::ios::binary) << *f.content;
  std::vector<std::string> args = GetParam().args;
  for (std::string& a : args) {
    if (a.rfind("DIR_HOST", 0) == 0) a.replace(0, 8, dir);
  }
  std::string output;
  EXPECT_EQ(RunCommand(args, output), 0) << output;
  for (const FileState& f : GetParam().after) {
    const std::string path = dir + "/" + f.name;
    if (!f.content) {
      EXPECT_FALSE(std::filesystem::exists(path)) << f.name;
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << f.name;
    std::ifstream in(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find(*f.content), std::string::npos) << f.name << ": " << text;
  }
}

const std::vector<FileState> kThreeNames = {{"x;y.txt", "1"}, {"x", "2"}, {"y.txt", "3"}};
const std::vector<FileState> kOnlyTheOneGone = {{"x;y.txt", std::nullopt}, {"x", "2"}, {"y.txt", "3"}};

INSTANTIATE_TEST_SUITE_P(
    Calls, CommandBinaryTest,
    ::testing::Values(
        BinaryCase{"OneArgumentIsTheLine", {"/c", "DIR /B > liste.txt"}, {{"a.txt", "a"}}, {{"liste.txt", "a.txt\r\n"}}},
        BinaryCase{"OperatorsStayOperators", {"/c", "DIR", "/B", ">", "liste.txt"}, {{"a.txt", "a"}},
                   {{"liste.txt", "a.txt\r\n"}}},
        BinaryCase{"ANameKeepsItsSigns", {"/c", "TYPE", "Bericht>2024.txt"},
                   {{"Bericht>2024.txt", "inhalt"}, {"2024.txt", "bleibt"}},
                   {{"2024.txt", "bleibt"}, {"Bericht>2024.txt", "inhalt"}}},
        BinaryCase{"QuotedInTheLine", {"/c", "DEL \"x;y.txt\""}, kThreeNames, kOnlyTheOneGone},
        BinaryCase{"QuotesTheShellRemoved", {"/c", "DEL", "x;y.txt"}, kThreeNames, kOnlyTheOneGone},
        // A host path (as a file manager hands it) is one name, blanks and all.
        BinaryCase{"AHostPathWithBlanks", {"/c", "DIR_HOST/mit blank.bat"}, {{"mit blank.bat", "@ECHO da> da.txt\r\n"}},
                   {{"da.txt", "da"}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
