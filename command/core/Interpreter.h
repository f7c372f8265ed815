#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command/core/Console.h"
#include "command/core/Environment.h"
#include "platform/dos/DosError.h"
#include "platform/system/ProcessRun.h"

// The suite's DOS command interpreter without its window: command lines, batch files and the
// prompt over the DOS view. Texts are code page 850 bytes; names reach the DOS view in ANSI.
namespace command {

class OutputSink;
class InputSource;
struct Arguments;

class Interpreter {
 public:
  explicit Interpreter(Console& console, Environment env = Environment());
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  /// Runs one command line as typed at the prompt (a batch file named in it included).
  void RunLine(const std::string& line);
  /// Runs a batch file (".BAT" added when the name has no extension) with its arguments.
  void RunBatch(const std::string& name, const std::vector<std::string>& args);
  /// The prompt: reads and runs lines until EXIT or the end of the input.
  void Interactive();

  int ErrorLevel() const { return errorLevel; }
  bool Exited() const { return exited; }
  bool EchoOn() const { return echo; }
  void SetEcho(bool on) { echo = on; }
  Environment& Env() { return env; }
  /// The prompt as PROMPT's codes make it.
  std::string PromptText() const;

  /// The names of the internal commands, upper case.
  static const std::vector<std::string>& InternalNames();

  /// The version line VER shows.
  static std::string VersionLine();

 private:
  struct BatchContext {
    std::string name;
    std::vector<std::string> lines;
    size_t next = 0;
    std::vector<std::string> params;  // %0 first
    size_t shift = 0;
    bool inFor = false;  // FOR cannot be nested within one file; a file it CALLs has its own
  };
  using Handler = void (Interpreter::*)(const std::string& tail);
  struct CommandEntry {
    const char* name;
    Handler handler;
  };
  static const std::vector<CommandEntry>& CommandTable();

  // Running lines (Interpreter.cpp).
  void ExecuteLine(const std::string& line);
  void RunPipeline(const std::string& line);
  void RunSimple(const std::string& text);
  void RunBatchLoop(size_t depth);
  bool StartBatch(const std::string& dosName, const std::string& shownName, const std::vector<std::string>& args,
                  bool call);
  void HandleBreakInBatch();
  /// With ECHO ON, a command of a batch file or of FOR is shown as typed at the prompt.
  void EchoCommand(const std::string& line);
  /// The running batch file's FOR flag (the prompt's outside batch files).
  bool& ForRunning();
  bool OpenRedirections(const std::vector<struct Redirection>& redirections, std::unique_ptr<OutputSink>& output,
                        std::unique_ptr<InputSource>& input);

  // Output, messages, questions (Interpreter.cpp).
  void Out(std::string_view oem);
  void OutLine(std::string_view oem);
  /// A message of the interpreter (UTF-8 in the source) on the console, with a line end.
  void Message(const std::string& utf8);
  /// A failure: the message. ERRORLEVEL stays: only programs set it, as in DOS.
  void Fail(const std::string& utf8);
  void FailCode(dos::IoCode code);
  /// True once Ctrl+C was pressed or the window closes; the running command stops.
  bool Broken();
  /// Asks until J or N is typed (from the input, or the console); false for N or no input.
  bool AskYesNo(const std::string& questionUtf8);
  int ReadKeyFromInput();
  bool ReadLineFromInput(std::string& line);
  /// The read error that cut the input short (once; 0 when none): a command that must not
  /// finish on a part of its input reports it itself.
  dos::IoCode TakeInputFailure();
  bool OutputIsConsole() const;
  /// The arguments and switches of an internal command; a switch not in `allowed` is
  /// reported as a failure and answers false.
  bool ReadArgs(const std::string& tail, const std::string& allowed, Arguments& args);

  // Batch commands (BatchCommands.cpp).
  void CmdEcho(const std::string& tail);
  void CmdRem(const std::string& tail);
  void CmdPause(const std::string& tail);
  void CmdGoto(const std::string& tail);
  void CmdIf(const std::string& tail);
  /// The command an IF runs, or nothing when its condition fails or it is not understood.
  std::optional<std::string> IfCommand(const std::string& tail);
  void CmdCall(const std::string& tail);
  void CmdShift(const std::string& tail);
  void CmdFor(const std::string& tail);
  void CmdExit(const std::string& tail);

  // Files and directories (FileCommands.cpp, CopyCommand.cpp, DirCommand.cpp).
  void CmdCd(const std::string& tail);
  void CmdMd(const std::string& tail);
  void CmdRd(const std::string& tail);
  void CmdDel(const std::string& tail);
  void CmdRen(const std::string& tail);
  void CmdType(const std::string& tail);
  void CmdTruename(const std::string& tail);
  void CmdCopy(const std::string& tail);
  void CmdDir(const std::string& tail);
  void CmdVol(const std::string& tail);
  void ChangeDrive(char letter);
  void PrintVolumeHeader(char drive);

  // The system and the environment (SystemCommands.cpp).
  void CmdChcp(const std::string& tail);
  void CmdCls(const std::string& tail);
  void CmdCtty(const std::string& tail);
  void CmdDate(const std::string& tail);
  void CmdTime(const std::string& tail);
  void CmdPath(const std::string& tail);
  void CmdPrompt(const std::string& tail);
  void CmdSet(const std::string& tail);
  void CmdVer(const std::string& tail);
  void CmdVerify(const std::string& tail);
  void ClockCommand(const std::string& tail, bool date);

  // Host programs (ExternalProgram.cpp).
  void RunExternal(const std::string& word, const std::string& tail);
  /// True when the part of a line names a host program; `spec` then starts it.
  bool ProgramOf(const std::string& text, sys::ProcessSpec& spec);
  sys::ProcessSpec ProgramSpec(const std::string& hostName, const std::string& tail);
  /// Runs programs joined by OS pipes, all at once, between the current input and output.
  void RunPrograms(const std::vector<sys::ProcessSpec>& programs);

  friend class CopyJob;
  friend class DirListing;

  Console& console;
  Environment env;
  std::unique_ptr<OutputSink> consoleOutput;
  std::unique_ptr<InputSource> consoleInput;
  OutputSink* output = nullptr;
  InputSource* input = nullptr;
  std::vector<BatchContext> batches;
  int errorLevel = 0;
  bool echo = true;
  bool verify = false;
  bool exited = false;
  bool breakSeen = false;
  bool forAtPrompt = false;
  bool callPending = false;
  int callDepth = 0;
};

}  // namespace command
