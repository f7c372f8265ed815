#include "command/tests/InterpreterFixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "command/core/ProgramSearch.h"

namespace {

using ::testing::HasSubstr;

// The peak resident memory of this process since ResetPeak, in KiB; -1 when the host keeps
// no such figure.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

TEST_F(InterpreterTest, ProgramsGetTheirArgumentsVerbatimWithoutAShell) {
  // Shell signs reach the program as text; nothing runs them.
  const std::string out = Run("command_probe ; touch x $(id) `id` \"a|b\" 'q' &&");
  EXPECT_EQ(out, "[;]\n[touch]\n[x]\n[$(id)]\n[`id`]\n[a|b]\n['q']\n[&&]\n");
  EXPECT_FALSE(Exists("x"));
  for (const char* name : {"$(id)", "`id`", "touch;x", "\"command_probe;id\"", "command_probe$IFS"}) {
    EXPECT_THAT(Run(name), HasSubstr("Befehl oder Dateiname nicht gefunden")) << name;
  }
  EXPECT_EQ(List(), (std::vector<std::string>{}));
}

TEST_F(InterpreterTest, ProgramOutputInputEnvironmentAndDirectory) {
  Write("ein.txt", "aus der Datei\n");
  MakeDir("arbeit");
  Run("CD arbeit");
  EXPECT_EQ(Run("command_probe pwd"), "pwd=" + c + "/arbeit\n");
  EXPECT_EQ(Run("command_probe stdin < ..\\ein.txt"), "aus der Datei\n");
  Run("command_probe stdin <..\\ein.txt > kopie.txt");
  EXPECT_EQ(Read("arbeit/kopie.txt"), "aus der Datei\n");
  // Standard error stays in the window when the output goes to a file.
  EXPECT_EQ(Run("command_probe stderr eins > aus.txt"), "to stderr\n");
  EXPECT_EQ(Read("arbeit/aus.txt"), "[eins]\n");
  // The interpreter's own variables, the host's PATH in its form; UTF-8 becomes code page 850.
  Run("SET GRUSS=Grüße");
  EXPECT_EQ(Run("command_probe env=GRUSS C:\\arbeit"), "GRUSS=Grüße\n[" + c + "/arbeit]\n");
  EXPECT_THAT(Run("command_probe env=PATH"), HasSubstr("PATH=/"));
  // A pipe hands one command's output to the next.
  EXPECT_EQ(Run("ECHO durch die Röhre | command_probe stdin"), "durch die Röhre\r\n");
  console.programInput = "getippt\n";
  EXPECT_EQ(Run("command_probe stdin"), "getippt\n");
}

TEST_F(InterpreterTest, CtrlCStopsAProgramAndItsBatchFile) {
  Write("warte.bat", "@command_probe hang\r\n@ECHO nie\r\n");
  console.breakOn = "hanging";
  console.keys = {'J'};
  EXPECT_EQ(Run("warte"), "hanging\nStapelverarbeitung abbrechen (J/N)?J\r\n");
  EXPECT_EQ(interpreter->ErrorLevel(), 130);  // ended by SIGINT
}

TEST_F(InterpreterTest, ProgramsFoundAsDosFoundThem) {
  Write("daten.exe", "kein Programm");
  EXPECT_THAT(Run("daten"), HasSubstr("Programm kann nicht ausgeführt werden"));
  Write("tool.bat", "@ECHO aus der Stapeldatei %1\r\n");
  EXPECT_EQ(Run("TOOL eins"), "aus der Stapeldatei eins\r\n");
  EXPECT_EQ(Run("E:\\command_probe.exe x"), "[x]\n");
  Run("PATH ;");
  EXPECT_THAT(Run("command_probe"), HasSubstr("Befehl oder Dateiname nicht gefunden"));
}

TEST_F(InterpreterTest, CommandNamesTheInterpreterWhateverItsFileIsCalled) {
  MakeDir("bin");
  Write(std::string("bin/") + SUITE_INTERPRETER_NAME, "#!/bin/sh\n", 0755);
  // A file named "command" in the current directory is not the interpreter.
  Write("command", "#!/bin/sh\n", 0755);
  for (const char* name : {"COMMAND", "command.com", "COMMAND.COM"}) {
    const command::FoundProgram found = command::FindProgram(name, "C:\\BIN");
    EXPECT_EQ(found.kind, command::FoundProgram::Kind::Program) << name;
    EXPECT_EQ(found.hostName, c + "/bin/" SUITE_INTERPRETER_NAME) << name;
  }
  EXPECT_EQ(command::FindProgram("COMMAND", "").kind, command::FoundProgram::Kind::None);
}

// A pipe streams: what passes through is never held whole, whichever side is a program.
struct StreamCase {
  const char* name;
  std::string source;  // a file of this size written first, 0 for none
  long long size;
  const char* line;
};

class PipeStreamTest : public InterpreterTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(PipeStreamTest, MemoryStaysBoundedWhateverPassesThrough) {
  const StreamCase& c = GetParam();
  if (!c.source.empty()) {
    std::ofstream(this->c + "/" + c.source, std::ios::binary).close();
    ASSERT_EQ(truncate((this->c + "/" + c.source).c_str(), c.size), 0);
  }
  if (!ResetPeak() || PeakKiB() < 0) GTEST_SKIP() << "the host keeps no peak memory figure";
  const long before = PeakKiB();
  EXPECT_EQ(Run(c.line), "");
  const long grown = PeakKiB() - before;
  struct stat st {};
  ASSERT_EQ(stat((this->c + "/x.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, c.size);
  // A few blocks in flight, far below what passed.
  EXPECT_LT(grown, 16 * 1024) << "KiB grown while " << (c.size >> 20) << " MiB passed";
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, PipeStreamTest,
    ::testing::Values(StreamCase{"ProgramToProgram", "", 100ll << 20,
                                 "command_probe yes | command_probe head=104857600 > x.txt"},
                      StreamCase{"InternalToProgram", "gross.bin", 48ll << 20,
                                 "TYPE gross.bin | command_probe head=999999999999 > x.txt"},
                      StreamCase{"ProgramToProgramToProgram", "", 32ll << 20,
                                 "command_probe yes | command_probe head=999999999999 | command_probe head=33554432 > x.txt"}),
    [](const auto& info) { return info.param.name; });

// Ctrl+C reaches every part: the first part waits for ever and writes nothing more, so only
// a signal to it ends the pipe.
TEST_F(InterpreterTest, CtrlCStopsEveryPartOfAPipe) {
  console.breakOn = "hanging";
  EXPECT_EQ(Run("command_probe hang | command_probe stdin"), "hanging\n");
  EXPECT_EQ(interpreter->ErrorLevel(), 130);
}

// The last part's exit code is the ERRORLEVEL.
TEST_F(InterpreterTest, APipeEndsWithItsLastPartsExitCode) {
  Run("command_probe exit=3 | command_probe exit=5");
  EXPECT_EQ(interpreter->ErrorLevel(), 5);
  Run("command_probe exit=3 | command_probe exit=0");
  EXPECT_EQ(interpreter->ErrorLevel(), 0);
  EXPECT_EQ(Run("ECHO eins | command_probe stdin | command_probe stdin"), "eins\r\n");
}

}  // namespace
