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
  // Each echoed command after an empty line, as at the prompt.
  EXPECT_EQ(Run("eins"), "\r\nC:\\>ECHO eins\r\neins\r\n\r\nC:\\>zwei.bat\r\nzwei\r\n");
  // FOR's commands are echoed one by one; '@' keeps one quiet.
  Write("schleife.bat", "FOR %%n IN (1 2) DO ECHO %%n\r\nFOR %%n IN (3) DO @ECHO %%n\r\n");
  EXPECT_EQ(Run("schleife"),
            "\r\nC:\\>FOR %n IN (1 2) DO ECHO %n\r\n\r\nC:\\>ECHO 1\r\n1\r\n\r\nC:\\>ECHO 2\r\n2\r\n"
            "\r\nC:\\>FOR %n IN (3) DO @ECHO %n\r\n3\r\n");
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

// Batch files written for DOS: FOR in a file CALLed from a FOR, parameters split at DOS's
// separators, labels told apart by eight characters.
TEST_F(InterpreterTest, BatchFilesAsDosRunsThem) {
  Write("haupt.bat", "@ECHO OFF\r\nFOR %%N IN (1 2) DO CALL unter.bat %%N\r\nECHO fertig\r\n");
  Write("unter.bat", "@FOR %%B IN (a b) DO ECHO %1%%B\r\n");
  EXPECT_EQ(Run("haupt"), "1a\r\n1b\r\n2a\r\n2b\r\nfertig\r\n");
  // Within one file FOR still cannot be nested.
  EXPECT_THAT(Run("FOR %a IN (1) DO FOR %b IN (2) DO ECHO x"), HasSubstr("FOR kann nicht verschachtelt werden"));
  EXPECT_EQ(Run("FOR %a IN (1) DO ECHO danach %a"), "danach 1\r\n");  // ECHO OFF stays, as in DOS

  Write("param.bat", "@ECHO [%1] [%2] [%3] [%4] [%5]\r\n");
  EXPECT_EQ(Run("CALL param.bat a,b;c=d\te"), "[a] [b] [c] [d] [e]\r\n");
  EXPECT_EQ(Run("param \"x,y\" z"), "[x,y] [z] [] [] []\r\n");

  Write("marken.bat", "@GOTO verzweigung2\r\n@ECHO nie\r\n:verzweig\r\n@ECHO acht Zeichen\r\n");
  EXPECT_EQ(Run("marken"), "acht Zeichen\r\n");
}

// Lines and the environment have a bound: past it a DOS message, nothing else, and neither
// the stack nor the memory grows with what was typed.
struct BoundCase {
  const char* name;
  std::string line;
  const char* shown;
};

class LineBoundTest : public InterpreterTest, public ::testing::WithParamInterface<BoundCase> {};

std::string Repeated(const std::string& piece, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += piece;
  return s;
}

TEST_P(LineBoundTest, AtThePromptAndInABatchFile) {
  EXPECT_EQ(Run(GetParam().line), GetParam().shown);
  Write("lang.bat", "@ECHO OFF\r\n" + GetParam().line + "\r\nECHO weiter\r\n");
  EXPECT_EQ(Run("lang"), std::string(GetParam().shown) + "weiter\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineBoundTest,
    ::testing::Values(BoundCase{"ManyIfs", Repeated("IF 1==1 ", 12500) + "ECHO tief", "Die Eingabezeile ist zu lang\r\n"},
                      BoundCase{"ManyCalls", Repeated("CALL ", 20000) + "ECHO tief", "Die Eingabezeile ist zu lang\r\n"},
                      BoundCase{"IfsWithinTheBound", Repeated("IF 1==1 ", 1000) + "ECHO tief", "tief\r\n"},
                      BoundCase{"CallsWithinTheBound", Repeated("CALL ", 1600) + "ECHO tief", "tief\r\n"},
                      BoundCase{"LongestLine", "REM " + Repeated("x", 8187), ""},
                      BoundCase{"OneTooLong", "REM " + Repeated("x", 8188), "Die Eingabezeile ist zu lang\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(InterpreterTest, TheEnvironmentHasItsRoom) {
  const std::string value = Repeated("x", 8100);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Run("SET V" + std::to_string(i) + "=" + value), "") << i;
  EXPECT_EQ(Run("SET V5=" + Repeated("x", 300)), "");
  // Past the room: the message, and nothing changed.
  const auto before = interpreter->Env().Entries();
  EXPECT_EQ(Run("SET V6=" + value), "Nicht genügend Platz im Umgebungsbereich\r\n");
  EXPECT_EQ(Run("SET V1=" + value + Repeated("y", 50)), "Nicht genügend Platz im Umgebungsbereich\r\n");
  EXPECT_EQ(Run("PATH " + Repeated("C:\\X;", 200)), "Nicht genügend Platz im Umgebungsbereich\r\n");
  EXPECT_EQ(interpreter->Env().Entries(), before);
  EXPECT_LE(interpreter->Env().Size(), command::Environment::kRoom);
  // A change that makes it smaller always goes; then there is room again.
  EXPECT_EQ(Run("SET V1=kurz"), "");
  EXPECT_EQ(Run("SET V6=" + value), "");
  EXPECT_EQ(interpreter->Env().Get("V6").value_or("").size(), value.size());
}

}  // namespace
