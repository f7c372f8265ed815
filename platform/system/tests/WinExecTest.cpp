/*
 * Starts real processes through WinExec and checks which file ran, what arguments it received and
 * which code came back. Copies of a probe program under various names stand in for the programs;
 * the probe writes its directory, show value, standard output and arguments to a report, which
 * WaitForReport collects and Args takes apart. The module file name decides the program directory,
 * so tests move it to control where bare names are found. Splitting a command line and cutting off
 * its tail are tested directly, without a process.
 */
#include "platform/system/WinExec.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/DosPath.h"
#include "platform/system/Module.h"
#include "platform/system/tests/TempDir.h"

namespace {

// The probe program is built beside the test binary.
std::string ProbeHostPath() { return sys::ExecutableHostDir() + "/winexec_probe"; }

// Gives each test a current directory, a Windows directory without programs and a place for the
// probe's report. The environment set here is inherited by the started processes.
class WinExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDir = dos::GetCurrentDir();
    ASSERT_EQ(dos::ChangeDir(dir.dos), dos::kOk);
    setenv("WINEXEC_PROBE_OUT", dir.Host("report").c_str(), 1);
    // The Windows directory holds no probe, so a bare name is found where each test says.
    setenv("WINDIR", windows.host.c_str(), 1);
  }
  void TearDown() override {
    // Leave the temporary directory first: the members are destroyed after TearDown, and that
    // deletes it.
    EXPECT_EQ(dos::ChangeDir(previousDir), dos::kOk);
    unsetenv("WINEXEC_PROBE_OUT");
    unsetenv("WINDIR");
    sys::SetModuleFileNameForTesting("");
    sys::SetStarterForTesting(nullptr);
  }

  // Waits for the started probe's report. The start is detached, so its end is an event we
  // can only watch for; the bound only keeps a broken start from hanging the test.
  std::string WaitForReport() {
    const int fd = inotify_init1(IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    // The watch is added before the first look at the file, so a report that arrives in between is
    // either read at once or signalled. IN_MOVED_TO catches the probe's rename, IN_CLOSE_WRITE a
    // script that writes the report directly.
    inotify_add_watch(fd, dir.host.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    std::optional<std::string> report;
    // Any file in the directory can raise an event, so the report is looked for again after each
    // wake-up, up to 100 times.
    for (int events = 0; !(report = dir.Read("report")) && events < 100; ++events) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 30000) <= 0) break;
      char buffer[4096];
      (void)!read(fd, buffer, sizeof buffer);
    }
    close(fd);
    EXPECT_TRUE(report.has_value()) << "the probe never reported";
    return report.value_or("");
  }

  static std::vector<std::string> Args(const std::string& report) {
    std::vector<std::string> args;
    size_t pos = 0;
    while (pos < report.size()) {
      size_t end = report.find('\n', pos);
      // Without a final line feed end is npos, and the huge length then makes substr take the rest
      // of the text.
      const std::string line = report.substr(pos, end - pos);
      if (line.rfind("arg=", 0) == 0) args.push_back(line.substr(4));
      pos = end == std::string::npos ? report.size() : end + 1;
    }
    return args;
  }

  TempDir dir;
  TempDir windows;
  std::string previousDir;
};

TEST_F(WinExecTest, BareNameWithExeIsFoundInTheProgramDirectory) {
  ASSERT_TRUE(std::filesystem::exists(ProbeHostPath()));
  // Results from 33 up mean the program was started; lower values are error codes.
  EXPECT_GE(sys::WinExec("winexec_probe.exe eins", sys::SW_SHOWMAXIMIZED), 33u);
  const std::string report = WaitForReport();
  EXPECT_NE(report.find("cwd=" + dir.host + "\n"), std::string::npos) << report;
  EXPECT_NE(report.find("show=3\n"), std::string::npos) << report;
  // The probe reads the target of its own standard output, which shows that the started program is
  // cut off from the test's output.
  EXPECT_NE(report.find("stdout=/dev/null\n"), std::string::npos) << report;
  EXPECT_EQ(Args(report), std::vector<std::string>{"eins"});
}

// A file in the current directory named like a program never runs in its place; a program
// there runs when it is named with its path.
TEST_F(WinExecTest, BareNamesAreNotSearchedInTheCurrentDirectory) {
  TempDir program;
  std::filesystem::copy_file(ProbeHostPath(), program.Host("quillet"));
  // Moves the program directory to the one holding the real "quillet"; the script of the same name
  // in the current directory must lose against it.
  sys::SetModuleFileNameForTesting(program.Dos("STARTEL.EXE"));
  dir.Write("quillet", "#!/bin/sh\necho decoy > \"$WINEXEC_PROBE_OUT\"\n");
  chmod(dir.Host("quillet").c_str(), 0755);
  std::filesystem::copy_file(ProbeHostPath(), dir.Host("lokal"));
  // "lokal" exists only in the current directory, so the bare name is not found, while the same
  // file starts below when its path is given.
  EXPECT_EQ(sys::WinExec("LOKAL.COM", sys::SW_SHOWNORMAL), 2u);
  EXPECT_GE(sys::WinExec("quillet.exe " + dir.Dos("KUNDEN.DBF"), sys::SW_SHOWNORMAL), 33u);
  EXPECT_EQ(WaitForReport().find("decoy"), std::string::npos);
  // Otherwise the next WaitForReport would return at once with the report of the previous start.
  std::filesystem::remove(dir.Host("report"));
  EXPECT_GE(sys::WinExec(dir.Dos("LOKAL.COM"), sys::SW_SHOWNORMAL), 33u);
  EXPECT_NE(WaitForReport().find("show=1\n"), std::string::npos);
}

TEST_F(WinExecTest, ABatchFileRunsInTheCommandInterpreter) {
  TempDir program;
  std::filesystem::copy_file(ProbeHostPath(), program.Host(SUITE_INTERPRETER_NAME));
  sys::SetModuleFileNameForTesting(program.Dos("STARTEL.EXE"));
  dir.Write("mit blank.bat", "echo hallo\r\n");
  // The file is named in upper case but stored in lower case, and its blank makes the quotes
  // necessary.
  EXPECT_GE(sys::WinExec("\"" + dir.Dos("MIT BLANK.BAT") + "\" eins", sys::SW_SHOW), 33u);
  // The file found, in its DOS form, and the parameters as typed: one line for the interpreter.
  const std::string report = WaitForReport();
  const std::vector<std::string> args = Args(report);
  ASSERT_EQ(args.size(), 2u) << report;
  EXPECT_EQ(args[0], "/c");
  const std::string batch = dos::HostToDos(dir.Host("mit blank.bat")).value_or("?");
  EXPECT_EQ(args[1], "\"" + batch + "\" eins");
  std::filesystem::remove(dir.Host("report"));
  // Commas, semicolons and inner quotes must reach the interpreter unsplit, as part of its one
  // argument.
  EXPECT_GE(sys::WinExec("\"" + dir.Dos("MIT BLANK.BAT") + "\" a,b;c \"d e\"", sys::SW_SHOW), 33u);
  EXPECT_EQ(Args(WaitForReport()), (std::vector<std::string>{"/c", "\"" + batch + "\" a,b;c \"d e\""}));
}

// The interpreter's file has a name no shell takes; the suite's names for it reach that file,
// never a file named "command" (some systems ship one that runs the shell's builtin).
class InterpreterNameTest : public WinExecTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InterpreterNameTest, TheSuitesNameStartsTheInterpretersFile) {
  TempDir program, bin;
  std::filesystem::copy_file(ProbeHostPath(), program.Host(SUITE_INTERPRETER_NAME));
  bin.Write("command", "#!/bin/sh\necho decoy > \"$WINEXEC_PROBE_OUT\"\n");
  std::filesystem::permissions(bin.Host("command"), std::filesystem::perms::owner_all);
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // PATH now leads to the decoy "command" alone, so a search along PATH would run the script.
  setenv("PATH", bin.host.c_str(), 1);
  sys::SetModuleFileNameForTesting(program.Dos("STARTEL.EXE"));
  const unsigned started = sys::WinExec(std::string(GetParam()) + " /c DIR /w", sys::SW_SHOW);
  // The Windows directory of the fixture has no interpreter, so the second call has only the decoy
  // left to find and must answer 2.
  sys::SetModuleFileNameForTesting(windows.Dos("STARTEL.EXE"));
  const unsigned missing = sys::WinExec(std::string(GetParam()) + " /c DIR", sys::SW_SHOW);
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_GE(started, 33u);
  EXPECT_EQ(Args(WaitForReport()), (std::vector<std::string>{"/c", "DIR /w"}));
  EXPECT_EQ(missing, 2u) << "a file named command is not the interpreter";
}

// GoogleTest allows only letters, digits and underscores in these names, so "command.com" becomes
// "command_com". The spellings differ in case, which keeps the names distinct.
INSTANTIATE_TEST_SUITE_P(Names, InterpreterNameTest,
                         ::testing::Values("command.com", "COMMAND.COM", "command", "Command"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = c == '.' ? '_' : c;
                           return name;
                         });

// "command.com /c LINE" hands LINE over as typed, as one argument: the interpreter, not the
// starter, decides what its quotes, ";" and ">" mean.
TEST_F(WinExecTest, TheInterpreterGetsItsLineWhole) {
  TempDir program;
  std::filesystem::copy_file(ProbeHostPath(), program.Host(SUITE_INTERPRETER_NAME));
  sys::SetModuleFileNameForTesting(program.Dos("STARTEL.EXE"));
  struct Case {
    std::string line;
    std::vector<std::string> args;
  };
  // The switch arrives as "/c" even when typed "/C", and blanks between it and the line are
  // dropped. Everything after that is kept, including double and trailing blanks. A bare "/c" gets
  // no empty second argument.
  const Case cases[] = {
      {"command.com /c DEL \"x;y.txt\"", {"/c", "DEL \"x;y.txt\""}},
      {"COMMAND.COM /C  DIR /B > liste.txt", {"/c", "DIR /B > liste.txt"}},
      {"command /c TYPE \"Bericht>2024.txt\" | SORT", {"/c", "TYPE \"Bericht>2024.txt\" | SORT"}},
      {"command.com /c REN readme.txt  readme2.txt ", {"/c", "REN readme.txt  readme2.txt "}},
      {"command.com /c CLS", {"/c", "CLS"}},
      {"command.com /c", {"/c"}},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh report, or the one of the case before would be compared.
    std::filesystem::remove(dir.Host("report"));
    EXPECT_GE(sys::WinExec(c.line, sys::SW_SHOW), 33u) << c.line;
    EXPECT_EQ(Args(WaitForReport()), c.args) << c.line;
  }
}

struct TailCase {
  const char* name;
  std::string line;
  // How many leading words to drop before the tail begins.
  size_t words;
  std::string tail;
};

class CommandLineTailTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandLineTailTest, KeepsTheRestAsWritten) {
  EXPECT_EQ(sys::CommandLineTail(GetParam().line, GetParam().words), GetParam().tail);
}

// Dropping two words from "command.com /c DIR /w" also drops the blanks after them and leaves "DIR
// /w". A quoted word counts as one, blanks included. Fewer words than asked for leave an empty
// tail, and zero words leave the line as it is.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTailTest,
    ::testing::Values(TailCase{"AfterTwoWords", "command.com /c DIR /w", 2, "DIR /w"},
                      TailCase{"QuotedFirstWord", "\"c:\\mit blank\\x.bat\" a,b", 1, "a,b"},
                      TailCase{"QuotesKept", "x  \"a b\" c", 1, "\"a b\" c"},
                      TailCase{"TrailingBlanksKept", "x /c ECHO a  ", 2, "ECHO a  "},
                      TailCase{"TooFewWords", "x", 2, ""},
                      TailCase{"NoWords", "x y", 0, "x y"}),
    [](const auto& info) { return info.param.name; });

TEST_F(WinExecTest, TheOldEditorsStartAnInstalledOne) {
  TempDir bin;
  std::filesystem::copy_file(ProbeHostPath(), bin.Host("mousepad"));
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // "mousepad" is the only program within reach, so notepad.exe can start it while the other two
  // find no counterpart and answer 2.
  setenv("PATH", bin.host.c_str(), 1);
  const unsigned notepad = sys::WinExec("notepad.exe " + dir.Dos("X.TXT"), sys::SW_SHOWNORMAL);
  const unsigned pbrush = sys::WinExec("pbrush.exe x.pcx", sys::SW_SHOWNORMAL);
  const unsigned other = sys::WinExec("write.exe x.wri", sys::SW_SHOWNORMAL);
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_GE(notepad, 33u);
  // X.TXT was never created, yet it arrives as a host path, in lower case.
  EXPECT_EQ(Args(WaitForReport()), std::vector<std::string>{dir.Host("x.txt")});
  EXPECT_EQ(pbrush, 2u);
  EXPECT_EQ(other, 2u);
}

TEST_F(WinExecTest, ProgramDirectoryFollowsTheModuleName) {
  TempDir other;
  std::filesystem::copy_file(ProbeHostPath(), other.Host("anderes"));
  sys::SetModuleFileNameForTesting(other.Dos("STARTEL.EXE"));
  EXPECT_GE(sys::WinExec("anderes.exe", sys::SW_SHOW), 33u);
  // Waits for the probe to finish before the local directory with its copy is deleted.
  WaitForReport();
}

TEST_F(WinExecTest, ProgramNamedByADosPathWithItsExtension) {
  std::filesystem::copy_file(ProbeHostPath(), dir.Host("quillet"));
  // The file is called "quillet" on disk, so the lookup has to ignore both the case and the DOS
  // extension.
  EXPECT_GE(sys::WinExec(dir.Dos("QUILLET.EXE") + " x", sys::SW_SHOW), 33u);
  EXPECT_EQ(Args(WaitForReport()), std::vector<std::string>{"x"});
}

TEST_F(WinExecTest, AbsoluteDosPathArgumentsArriveAsHostPaths) {
  dir.Write("kunden.dbf", "");
  // One file that exists and one that does not are both translated; a relative name and a bare
  // drive stay as typed.
  const std::string line = "winexec_probe " + dir.Dos("KUNDEN.DBF") + " \"" + dir.Dos("NEU.TXT") +
                           "\" relativ\\name.txt C:";
  EXPECT_GE(sys::WinExec(line, sys::SW_SHOW), 33u);
  EXPECT_EQ(Args(WaitForReport()),
            (std::vector<std::string>{dir.Host("kunden.dbf"), dir.Host("neu.txt"),
                                      "relativ\\name.txt", "C:"}));
}

TEST_F(WinExecTest, NoShellIsInvolved) {
  const std::string marker = dir.Host("touched");
  // A shell would end the command at ";" and run touch, creating the marker. Here each sign
  // arrives as an ordinary word.
  EXPECT_GE(sys::WinExec("winexec_probe \"a b\" ; touch " + marker + " $(id) `id` | &&",
                         sys::SW_SHOW),
            33u);
  EXPECT_EQ(Args(WaitForReport()),
            (std::vector<std::string>{"a b", ";", "touch", marker, "$(id)", "`id`", "|", "&&"}));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(WinExecTest, ArgumentsTravelAsUtf8) {
  // 0xFC and 0xDF are ü and ß in ANSI; the probe must receive their two-byte UTF-8 forms.
  EXPECT_GE(sys::WinExec("winexec_probe Gr\xFC\xDF" "e", sys::SW_SHOW), 33u);
  EXPECT_EQ(Args(WaitForReport()), std::vector<std::string>{"Grüße"});
}

TEST_F(WinExecTest, FailuresAnswerTheirCodes) {
  dir.Write("daten.txt", "kein Programm");  // no execute permission
  dir.Write("kaputt", "\x7f" "ELF garbage that is no program");
  chmod(dir.Host("kaputt").c_str(), 0755);
  std::filesystem::create_directory(dir.Host("ordner"));
  // 2 stands for a file not found, 3 for a missing directory and 11 for a file that is there but
  // cannot be run. "daten.txt" gives 11 with its path but 2 as a bare name, because the current
  // directory is not searched.
  const struct {
    std::string line;
    unsigned code;
  } cases[] = {
      {"gibtesnicht.exe", 2},
      {dir.Dos("GIBTESNICHT.EXE"), 2},
      {dir.Dos("FEHLT\\PROG.EXE"), 3},
      {dir.Dos("DATEN.TXT"), 11},
      {"daten.txt", 2},
      {dir.Dos("KAPUTT"), 11},
      {"ordner", 2},
      {"", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sys::WinExec(c.line, sys::SW_SHOW), c.code) << c.line;
  }
}

TEST_F(WinExecTest, ReplacedStarterReceivesTheCall) {
  std::string seen;
  int seenShow = -1;
  // The replacement gets the line unsplit and its result is passed back as it is, so no process is
  // started.
  sys::SetStarterForTesting([&](const std::string& line, int show) {
    seen = line;
    seenShow = show;
    return 8u;
  });
  EXPECT_EQ(sys::WinExec("vexel.exe c:\\x.bin", sys::SW_SHOWMINIMIZED), 8u);
  EXPECT_EQ(seen, "vexel.exe c:\\x.bin");
  EXPECT_EQ(seenShow, sys::SW_SHOWMINIMIZED);
}

// Quotes group without ending a word, so a"b c"d becomes "ab cd". An empty pair still makes an
// empty word, and an unclosed quote runs to the end of the line.
TEST(SplitCommandLineTest, BlanksSeparateAndQuotesGroup) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"notepad.exe c:\\a.txt", {"notepad.exe", "c:\\a.txt"}},
      {"  a   b\t c  ", {"a", "b", "c"}},
      {"prog \"c:\\mit blank\\x.txt\" y", {"prog", "c:\\mit blank\\x.txt", "y"}},
      {"a\"b c\"d", {"ab cd"}},
      {"a \"\" b", {"a", "", "b"}},
      {"a \"offen", {"a", "offen"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sys::SplitCommandLine(c.line), c.words) << c.line;
  }
}

}  // namespace
