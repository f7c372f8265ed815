#include "command/tests/InterpreterFixture.h"

#include "command/core/ProgramSearch.h"

namespace {

using ::testing::HasSubstr;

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

}  // namespace
