#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sys {

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

/// The show state this program was started with (SHOW_WINDOW, as WinExec hands it on), else
/// SW_SHOWNORMAL.
int StartedShowState();

/// Starts a program directly (no shell), detached, in the current directory, standard streams
/// on /dev/null, the show state in SHOW_WINDOW. The first word names the program: a path
/// through the DOS view, a bare name in the running program's directory, the Windows
/// directory and PATH (never the current directory), ".exe"/".com" also without the
/// extension; "notepad" and "pbrush" fall back to an installed text or picture editor. A
/// ".bat" file runs as "command /c FILE.BAT ARGS". Answers 33 or more for success; 2 file not
/// found, 3 path not found, 11 not an executable, 0 out of resources. The interpreter named
/// with "/c" gets the rest of the line as typed, as one argument.
unsigned WinExec(const std::string& commandLine, int show);

/// The file name a bare program name has on the host: the suite's command interpreter is
/// installed under a name no shell takes for its builtin, "command" and "command.com" are
/// its names inside the suite (Startel, WIN.INI, batch files). Any other name is itself.
std::string HostProgramName(const std::string& name);

/// True when the DOS path names an existing ordinary file that the user may execute.
bool IsExecutableFile(const std::string& dosPath);

/// Tests replace the starter; the replacement receives the command line and show state.
using Starter = std::function<unsigned(const std::string& commandLine, int show)>;
void SetStarterForTesting(Starter starter);

/// Splits a command line at blanks; double quotes group.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

/// The text after the first `count` words of a command line exactly as written (quotes and
/// all), without the blanks before it.
std::string CommandLineTail(const std::string& commandLine, size_t count);

/// A word for a DOS command line that reads back as one word: quoted when it holds a blank or
/// one of `; , = < > |` (a word that is only a redirection or pipe sign stays one), as it is
/// when it already holds a double quote.
std::string QuoteCommandWord(const std::string& word);

/// The command line of the interpreter's "/c": one word is the line itself, several are
/// joined with blanks, each through QuoteCommandWord.
std::string JoinCommandWords(const std::vector<std::string>& words);

/// True for the names the suite's command interpreter is started by ("command",
/// "command.com" and its file's own name, with or without a path, in any case).
bool IsInterpreterName(const std::string& program);

}  // namespace sys
