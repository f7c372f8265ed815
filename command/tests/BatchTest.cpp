#include "command/tests/InterpreterFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(InterpreterTest, BatchControlFlow) {
  Write("haupt.bat",
        "@ECHO OFF\r\n"
        "ECHO Start %1 %2\r\n"
        "IF \"%1\"==\"eins\" GOTO weiter\r\n"
        "ECHO nie\r\n"
        ":weiter\r\n"
        "SHIFT\r\n"
        "ECHO nach SHIFT %1\r\n"
        "FOR %%f IN (*.txt b) DO ECHO Datei %%f\r\n"
        "CALL unter.bat x\r\n"
        "ECHO zurück %ERG%\r\n"
        "IF NOT EXIST fehlt.txt ECHO fehlt nicht da\r\n"
        "IF EXIST a.txt ECHO a da\r\n"
        "IF EXIST UNTER.BAT\\NUL ECHO falsch\r\n"
        "GOTO ende\r\n"
        "ECHO nie\r\n"
        ":ende\r\n");
  Write("unter.bat", "SET ERG=gesetzt von %0 mit %1\r\n");
  Write("a.txt", "a");
  const std::string out = Run("haupt eins zwei");
  EXPECT_EQ(out,
            "Start eins zwei\r\n"
            "nach SHIFT zwei\r\n"
            "Datei a.txt\r\n"
            "Datei b\r\n"
            "zurück gesetzt von unter.bat mit x\r\n"
            "fehlt nicht da\r\n"
            "a da\r\n");
  EXPECT_TRUE(interpreter->EchoOn() == false);
}

TEST_F(InterpreterTest, BatchEchoesLinesWithThePromptAndChains) {
  Write("eins.bat", "ECHO eins\r\nzwei.bat\r\nECHO nie\r\n");
  Write("zwei.bat", "@ECHO zwei\r\n");
  EXPECT_EQ(Run("eins"), "C:\\>ECHO eins\r\neins\r\nC:\\>zwei.bat\r\nzwei\r\n");
  EXPECT_THAT(Run("GOTO x"), Not(HasSubstr("Sprungmarke")));
  Write("marke.bat", "@GOTO fehlt\r\nECHO nie\r\n");
  EXPECT_EQ(Run("marke"), "Sprungmarke nicht gefunden\r\n");
}

// Only programs set ERRORLEVEL: internal commands, failed or not, and CALL leave it for the
// IF that follows, as DOS batch files expect.
TEST_F(InterpreterTest, ErrorLevelFromProgramsOnly) {
  Write("pruef.bat",
        "@ECHO OFF\r\n"
        "command_probe exit=3\r\n"
        "IF ERRORLEVEL 4 ECHO vier\r\n"
        "ECHO nach dem Programm\r\n"
        "DIR fehlt.xyz > NUL\r\n"
        "IF ERRORLEVEL 3 ECHO noch drei\r\n"
        "command_probe exit=0\r\n"
        "DIR fehlt.xyz > NUL\r\n"
        "IF ERRORLEVEL 1 ECHO falsch\r\n"
        "command_probe exit=2\r\n"
        "CALL check.bat\r\n");
  Write("check.bat", "@IF ERRORLEVEL 2 ECHO zwei gesehen\r\n");
  EXPECT_EQ(Run("pruef"),
            "nach dem Programm\r\nDatei nicht gefunden\r\nnoch drei\r\nDatei nicht gefunden\r\n"
            "zwei gesehen\r\n");
  EXPECT_EQ(interpreter->ErrorLevel(), 2);
  Run("VER");
  EXPECT_EQ(interpreter->ErrorLevel(), 2);
}

TEST_F(InterpreterTest, CtrlCInABatchAsksWhetherToStop) {
  Write("lang.bat", "@ECHO eins\r\n@ECHO zwei\r\n@ECHO drei\r\n");
  Write("aussen.bat", "@CALL lang\r\n@ECHO aussen\r\n");
  console.breakOn = "eins";
  console.keys = {'n'};
  EXPECT_EQ(Run("lang"), "eins\r\nStapelverarbeitung abbrechen (J/N)?n\r\nzwei\r\ndrei\r\n");
  // J ends every batch file, the calling one too.
  console.breakOn = "eins";
  console.keys = {'x', 'J'};
  EXPECT_EQ(Run("aussen"),
            "eins\r\nStapelverarbeitung abbrechen (J/N)?\r\nStapelverarbeitung abbrechen (J/N)?J\r\n");
  EXPECT_EQ(Run("ECHO danach"), "danach\r\n");
}

TEST_F(InterpreterTest, EndlessCallsStop) {
  Write("selbst.bat", "@CALL selbst\r\n");
  EXPECT_THAT(Run("selbst"), HasSubstr("Zu viele verschachtelte Stapelverarbeitungsdateien"));
}

TEST_F(InterpreterTest, PauseAndExit) {
  console.keys = {' '};
  EXPECT_EQ(Run("PAUSE"), "Drücken Sie eine beliebige Taste . . .\r\n");
  Write("ende.bat", "@EXIT\r\n@ECHO nie\r\n");
  EXPECT_EQ(Run("ende"), "");
  EXPECT_TRUE(interpreter->Exited());
}

TEST_F(InterpreterTest, InteractivePromptUntilExit) {
  console.lines = {"ECHO hallo", "CD \\", "EXIT", "ECHO nie"};
  interpreter->Interactive();
  EXPECT_EQ(console.text, "\r\nC:\\>hallo\r\n\r\nC:\\>\r\nC:\\>");
  EXPECT_EQ(console.lines.size(), 1u);
}

}  // namespace
