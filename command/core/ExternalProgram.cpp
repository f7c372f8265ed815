// Programs named in a line: batch files run here, host programs are started without a shell
// and waited for, their output in the console or the redirection, their exit code the
// ERRORLEVEL.
#include <cerrno>

#include "command/core/Interpreter.h"
#include "command/core/LineParser.h"
#include "command/core/Messages.h"
#include "command/core/ProgramSearch.h"
#include "command/core/Streams.h"
#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/OemUnicode.h"
#include "platform/system/ProcessRun.h"

namespace command {
namespace {

// "C:\X" and "c:/x" qualify. "C:X" and "\X" depend on the current directory or drive and are
// passed on as plain text.
bool IsAbsoluteDosPath(const std::string& arg) {
  return arg.size() >= 3 && ((arg[0] >= 'A' && arg[0] <= 'Z') || (arg[0] >= 'a' && arg[0] <= 'z')) && arg[1] == ':' &&
         (arg[2] == '\\' || arg[2] == '/');
}

// An argument in the host program's terms: an absolute DOS path as its host path, text as UTF-8.
std::string HostArgument(const std::string& oem) {
  if (IsAbsoluteDosPath(oem)) {
    const dos::HostPath resolved = dos::ResolvePath(sys::OemToAnsi(oem));
    // `exists` is not asked for, so a program can also be given the path of a file it is yet to
    // create. A path that does not resolve falls through to plain text.
    if (resolved.code == dos::kOk) return resolved.host;
  }
  return sys::OemToUtf8(oem);
}

// Connects the running programs with the interpreter's console and redirections. It holds
// references only, so the console, output and input must outlive it.
class ProgramStreams : public sys::ProcessIo {
 public:
  ProgramStreams(Console& console, OutputSink& output, InputSource& input)
      : console(console), output(output), input(input) {}

  // Error text goes to the console even when the output is redirected. Each stream has its own
  // converter, because a UTF-8 character may be split between two blocks and the blocks of both
  // streams can alternate. Redirected output keeps its bytes unconverted.
  void Output(const char* data, size_t size, bool error) override {
    const std::string_view bytes(data, size);
    if (error) {
      console.Write(errorText.Convert(bytes));
    } else if (output.IsConsole()) {
      output.Write(outputText.Convert(bytes));
    } else {
      output.Write(bytes);
    }
  }

  InputState Input(std::string& bytes) override {
    if (input.IsConsole()) {
      // No input yet means Wait, not End, since the user may still type something.
      switch (console.TakeProgramInput(bytes)) {
        case Console::ProgramInput::Some:
        case Console::ProgramInput::None:
          return InputState::Wait;
        case Console::ProgramInput::End:
          return InputState::End;
      }
    }
    // A file or a pipe is handed to the program as it is.
    return input.ReadChunk(bytes) ? InputState::More : InputState::End;
  }

  int WakeFd() override { return console.WakeFd(); }

  // Gives 0 while nothing happened, 1 after the first break and 2 after a second one or when the
  // console closes. The level does not fall back after a break, because `breaks` only grows.
  int Stop() override {
    console.DrainWake();
    if (console.Closing()) return 2;
    if (console.BreakPending()) {
      console.ClearBreak();
      ++breaks;
    }
    return breaks == 0 ? 0 : breaks == 1 ? 1 : 2;
  }

  // To be called once the programs have ended: it writes what the converters still hold of an
  // incomplete character.
  void Finish() {
    console.Write(errorText.Finish());
    if (output.IsConsole()) output.Write(outputText.Finish());
  }

  int breaks = 0;

 private:
  Console& console;
  OutputSink& output;
  InputSource& input;
  sys::Utf8ToOemStream outputText, errorText;
};

}  // namespace

sys::ProcessSpec Interpreter::ProgramSpec(const std::string& hostName, const std::string& tail) {
  sys::ProcessSpec spec;
  spec.program = hostName;
  for (const std::string& a : SplitProgramArguments(tail)) spec.args.push_back(HostArgument(a));
  spec.env = env.ToHost();
  const dos::HostPath cwd = dos::ResolvePath(dos::GetCurrentDir());
  // If the current directory does not resolve, `spec.cwd` stays as it was constructed.
  if (cwd.code == dos::kOk) spec.cwd = cwd.host;
  return spec;
}

// Tells whether the text names a host program, without starting it. Internal commands and a change
// of drive such as "D:" are ruled out before the search, and batch files after it. `spec` is
// written only when the result is true.
bool Interpreter::ProgramOf(const std::string& text, sys::ProcessSpec& spec) {
  const CommandWord cw = SplitCommandWord(text, InternalNames());
  if (cw.word.empty()) return false;
  const std::string upper = OemUpper(cw.word);
  for (const CommandEntry& e : CommandTable()) {
    if (upper == e.name) return false;
  }
  if (upper.size() == 2 && upper[1] == ':') return false;
  const FoundProgram found = FindProgram(sys::OemToAnsi(cw.word), sys::OemToAnsi(env.Get("PATH").value_or("")));
  if (found.kind != FoundProgram::Kind::Program) return false;
  spec = ProgramSpec(found.hostName, cw.tail);
  return true;
}

void Interpreter::RunExternal(const std::string& word, const std::string& tail) {
  const std::string name = sys::OemToAnsi(word);
  const FoundProgram found = FindProgram(name, sys::OemToAnsi(env.Get("PATH").value_or("")));
  switch (found.kind) {
    case FoundProgram::Kind::None:
      return Fail(msg::kBadCommand);
    case FoundProgram::Kind::NotExecutable:
      return Fail(msg::kNotExecutable);
    case FoundProgram::Kind::Batch: {
      // The flag is taken and cleared before the batch starts, so a CALL counts for this one batch
      // and not for the next one named inside it.
      const bool call = callPending;
      callPending = false;
      if (StartBatch(found.dosName, word, SplitBatchParameters(tail), call)) RunBatchLoop(batches.size() - 1);
      return;
    }
    case FoundProgram::Kind::Program:
      break;
  }
  // A single program runs as a pipeline of one, so both cases share the same handling of input,
  // breaks and exit codes.
  RunPrograms({ProgramSpec(found.hostName, tail)});
}

void Interpreter::RunPrograms(const std::vector<sys::ProcessSpec>& programs) {
  ProgramStreams streams(console, *output, *input);
  // Program input is opened only for the console and closed right after the run, before any
  // message is printed. Files and pipes are read through `input` instead.
  if (input->IsConsole()) console.BeginProgramInput();
  const sys::ProcessResult result = sys::RunPipeline(programs, streams);
  if (input->IsConsole()) console.EndProgramInput();
  streams.Finish();
  if (result.startError != 0) {
    // The codes from the host become DOS messages. Those not listed here all end up as the
    // out-of-memory message.
    const int e = result.startError;
    return Fail(e == ENOENT ? msg::kBadCommand
                : (e == EACCES || e == ENOEXEC || e == EPERM || e == ETXTBSY) ? msg::kNotExecutable
                                                                              : msg::kNoMemory);
  }
  if (streams.breaks > 0) breakSeen = true;
  // Only the low byte counts: 257 becomes 1. A failed start has already returned above and does
  // not reach this line.
  errorLevel = result.exitCode & 0xFF;
}

}  // namespace command
