// The interpreter's core: the command table, running lines and pipes with their
// redirections, the batch loop with Ctrl+C, the prompt, output and questions.
#include "command/core/Interpreter.h"

#include "command/core/BatchText.h"
#include "command/core/LineParser.h"
#include "command/core/Messages.h"
#include "command/core/NameRules.h"
#include "command/core/Spool.h"
#include "command/core/Streams.h"
#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/OemUnicode.h"

namespace command {
namespace {

// StartBatch checks this before it stacks another file, so the file started first counts as one of
// the 32. A batch file that takes the place of the running one does not count again.
constexpr int kMaxCallDepth = 32;
// As cmd.exe's line: DOS's 127 characters are too few for Linux paths.
constexpr size_t kMaxLineLength = 8191;
constexpr const char* kDefaultPrompt = "$P$G";

// Message texts stand in the source as UTF-8, while the console takes OEM bytes; texts with
// umlauts would come out wrong without this step.
std::string Oem(const std::string& utf8) { return sys::Utf8ToOem(utf8); }

}  // namespace

namespace msg {

// Gives a text for whatever code comes in: codes without a case of their own fall to the default,
// so a caller need not check first whether a message exists.
std::string ErrorText(dos::IoCode code) {
  switch (code) {
    case dos::kFileNotFound:
      return kFileNotFound;
    case dos::kPathNotFound:
      return kPathNotFound;
    case dos::kTooManyOpenFiles:
      return kTooManyOpen;
    case dos::kAccessDenied:
      return kAccessDenied;
    case dos::kInvalidDrive:
    case dos::kUnknownDrive:
      return kInvalidDrive;
    case dos::kNotSameDevice:
      return kNotSameDevice;
    case dos::kReadError:
      return kReadFault;
    case dos::kWriteError:
      return kWriteFault;
    default:
      return kAccessDenied;
  }
}

}  // namespace msg

// Maps command names to handlers; aliases such as CD and CHDIR share one. Names must be upper
// case, because RunSimple compares them with the upper-cased word. REM, IF, CALL and FOR need
// their entries although ExecuteLine takes them first at the start of a line: they make the names
// known to SplitCommandWord, and in a later part of a pipe they are reached through RunSimple.
const std::vector<Interpreter::CommandEntry>& Interpreter::CommandTable() {
  static const std::vector<CommandEntry> table = {
      {"CALL", &Interpreter::CmdCall},      {"CD", &Interpreter::CmdCd},
      {"CHCP", &Interpreter::CmdChcp},      {"CHDIR", &Interpreter::CmdCd},
      {"CLS", &Interpreter::CmdCls},        {"COPY", &Interpreter::CmdCopy},
      {"CTTY", &Interpreter::CmdCtty},      {"DATE", &Interpreter::CmdDate},
      {"DEL", &Interpreter::CmdDel},        {"DIR", &Interpreter::CmdDir},
      {"ECHO", &Interpreter::CmdEcho},      {"ERASE", &Interpreter::CmdDel},
      {"EXIT", &Interpreter::CmdExit},      {"FOR", &Interpreter::CmdFor},
      {"GOTO", &Interpreter::CmdGoto},      {"IF", &Interpreter::CmdIf},
      {"MD", &Interpreter::CmdMd},          {"MKDIR", &Interpreter::CmdMd},
      {"PATH", &Interpreter::CmdPath},      {"PAUSE", &Interpreter::CmdPause},
      {"PROMPT", &Interpreter::CmdPrompt},  {"RD", &Interpreter::CmdRd},
      {"REM", &Interpreter::CmdRem},        {"REN", &Interpreter::CmdRen},
      {"RENAME", &Interpreter::CmdRen},     {"RMDIR", &Interpreter::CmdRd},
      {"SET", &Interpreter::CmdSet},        {"SHIFT", &Interpreter::CmdShift},
      {"TIME", &Interpreter::CmdTime},      {"TRUENAME", &Interpreter::CmdTruename},
      {"TYPE", &Interpreter::CmdType},      {"VER", &Interpreter::CmdVer},
      {"VERIFY", &Interpreter::CmdVerify},  {"VOL", &Interpreter::CmdVol},
  };
  return table;
}

// Derived from the command table once, on the first call, so the parser's idea of an internal name
// cannot drift from what RunSimple can run.
const std::vector<std::string>& Interpreter::InternalNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const CommandEntry& e : CommandTable()) n.emplace_back(e.name);
    return n;
  }();
  return names;
}

std::string Interpreter::VersionLine() { return "DOS-Befehlsinterpreter der Suite, Version 1.0"; }

Interpreter::Interpreter(Console& console, Environment environment)
    : console(console),
      env(std::move(environment)),
      consoleOutput(std::make_unique<ConsoleSink>(console)),
      consoleInput(std::make_unique<ConsoleSource>(console)) {
  // The raw pointers say where output and input go now and own nothing. RunPipeline points them
  // elsewhere for one command and sets them back; the console streams live as long as the
  // interpreter.
  output = consoleOutput.get();
  input = consoleInput.get();
  // A PROMPT handed in with the environment wins over the default.
  if (!env.Get("PROMPT")) env.Set("PROMPT", kDefaultPrompt);
}

// Defined here because the header merely declares OutputSink and InputSource, and unique_ptr needs
// the complete types to delete them.
Interpreter::~Interpreter() = default;

// --- Output and questions ------------------------------------------------------------------

void Interpreter::Out(std::string_view oem) { output->Write(oem); }

void Interpreter::OutLine(std::string_view oem) {
  output->Write(oem);
  output->Write("\r\n");
}

// Goes to the console and not through the current output, so a failure stays visible and does not
// end up in a redirected file or in the next command's input.
void Interpreter::Message(const std::string& utf8) { console.Write(Oem(utf8) + "\r\n"); }

void Interpreter::Fail(const std::string& utf8) { Message(utf8); }

void Interpreter::FailCode(dos::IoCode code) { Fail(msg::ErrorText(code)); }

bool Interpreter::OutputIsConsole() const { return output->IsConsole(); }

bool Interpreter::ReadArgs(const std::string& tail, const std::string& allowed, Arguments& args) {
  std::string bad;
  if (ReadArguments(tail, allowed, args, bad)) return true;
  Fail(std::string(msg::kInvalidSwitch) + " - " + bad);
  return false;
}

// Latches a pending Ctrl+C in breakSeen, so later calls keep answering true until the break is
// handled. To end that state both the console's break and breakSeen must be cleared; with one of
// them left, the next call answers true again.
bool Interpreter::Broken() {
  if (console.Closing()) return true;
  if (!breakSeen && console.BreakPending()) breakSeen = true;
  return breakSeen;
}

int Interpreter::ReadKeyFromInput() { return input->ReadKey(); }

bool Interpreter::ReadLineFromInput(std::string& line) { return input->ReadLine(line); }

dos::IoCode Interpreter::TakeInputFailure() { return input->TakeFailure(); }

// The question is written to the console, but the answer comes from the current input, so a
// redirected file or a pipe can supply it. Other keys repeat the question.
bool Interpreter::AskYesNo(const std::string& questionUtf8) {
  while (true) {
    console.Write(Oem(questionUtf8));
    const int key = input->ReadKey();
    // Checked after the read, since Ctrl+C may come while it waits. End of input and a break both
    // count as no, so nothing is confirmed by accident and the loop cannot run on without input.
    if (key < 0 || Broken()) {
      console.Write("\r\n");
      return false;
    }
    const char c = OemUpperChar(char(key));
    if (c == 'J' || c == 'N') {
      console.Write(std::string(1, char(key)) + "\r\n");
      return c == 'J';
    }
    console.Write("\r\n");
  }
}

// Expands the '$' codes of PROMPT into OEM text. With the default "$P$G" and the current directory
// C:\DOS the result is "C:\DOS>".
std::string Interpreter::PromptText() const {
  const std::string prompt = env.Get("PROMPT").value_or(kDefaultPrompt);
  std::string out;
  for (size_t i = 0; i < prompt.size(); ++i) {
    // A '$' at the very end has no code after it and is shown as it stands.
    if (prompt[i] != '$' || i + 1 >= prompt.size()) {
      out += prompt[i];
      continue;
    }
    // The increment takes the code letter along with its '$', so "$$" yields one '$' and the
    // second does not start a new code.
    const char code = OemUpperChar(prompt[++i]);
    const dos::DateTime now = dos::Now();
    char buf[32];
    switch (code) {
      case 'P': {
        const std::string dir = dos::GetCurrentDir();
        // An empty directory means the current drive gave none; the message takes its place so
        // that the prompt still appears. The directory comes in ANSI and is upper-cased before it
        // is converted, as AnsiUpper works on ANSI bytes.
        out += dir.empty() ? Oem(msg::kInvalidDrive) : sys::AnsiToOem(sys::AnsiUpper(dir));
        break;
      }
      case 'N':
        out += dos::CurrentDrive();
        break;
      case 'G':
        out += '>';
        break;
      case 'L':
        out += '<';
        break;
      case 'B':
        out += '|';
        break;
      case 'Q':
        out += '=';
        break;
      case '$':
        out += '$';
        break;
      case '_':
        out += "\r\n";
        break;
      case 'E':
        out += '\x1B';
        break;
      case 'H':
        out += '\b';
        break;
      case 'V':
        out += VersionLine();
        break;
      case 'T':
        // The hour is padded with a blank and the hundredths are fixed at 00: five past nine shows
        // as " 9:05:00,00".
        std::snprintf(buf, sizeof buf, "%2d:%02d:%02d,00", now.hour, now.minute, now.second);
        out += buf;
        break;
      case 'D':
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", now.day, now.month, now.year);
        out += buf;
        break;
      default:
        break;  // unknown codes show nothing, as in DOS
    }
  }
  return out;
}

// --- Running lines ---------------------------------------------------------------------------

void Interpreter::RunLine(const std::string& line) {
  ExecuteLine(line);
  if (batches.empty()) {
    // Outside batch files a Ctrl+C only stops the command it hit.
    console.ClearBreak();
    breakSeen = false;
  }
}

// Peels '@', IF and CALL off the front in a loop until a command is left to run. If the condition
// of "@IF EXIST A CALL B" holds, the line becomes "CALL B", then "B" with call set, and "B" goes
// to RunPipeline.
void Interpreter::ExecuteLine(const std::string& rawLine) {
  if (rawLine.size() > kMaxLineLength) return Fail(msg::kLineTooLong);
  // Leading blanks and '@' go; trailing blanks belong to the command (SET keeps them).
  auto skipLeading = [](std::string s) {
    const size_t at = s.find_first_not_of(" \t");
    return at == std::string::npos ? std::string() : s.erase(0, at);
  };
  std::string line = skipLeading(rawLine);
  bool call = false;
  // IF and CALL hand on the rest of their line; it is taken here in turn, never nested, so a
  // line of many of them costs no more than its own length.
  while (true) {
    while (!line.empty() && line[0] == '@') line = skipLeading(line.substr(1));
    // Nothing is left to run, or the line is a label.
    if (line.empty() || line[0] == ':') break;
    const CommandWord cw = SplitCommandWord(line, InternalNames());
    const std::string word = OemUpper(cw.word);
    // Dropped before the line is parsed, so '>' or '|' in a remark makes no file and starts no
    // command.
    if (word == "REM") break;
    if (word == "IF") {
      // No value means the condition failed or was not understood; either way the rest of the line
      // is skipped.
      std::optional<std::string> next = IfCommand(cw.tail);
      if (!next) break;
      line = skipLeading(std::move(*next));
      continue;
    }
    if (word == "CALL") {
      call = true;
      line = skipLeading(cw.tail);
      continue;
    }
    // These take the rest of the line whole: their own commands carry their redirections.
    callPending = call;
    if (word == "FOR") {
      CmdFor(cw.tail);
    } else {
      RunPipeline(line);
    }
    break;
  }
  // The flag holds for this one command. Left set, it would turn a batch file named on a later
  // line into a called one.
  callPending = false;
}

// Opens the redirections from left to right, so the last one of each direction wins. newInput may
// arrive holding the output of the pipe's previous part, which a '<' then replaces. After a
// failure the message is already out and the caller must not run the command.
bool Interpreter::OpenRedirections(const std::vector<Redirection>& redirections,
                                   std::unique_ptr<OutputSink>& newOutput, std::unique_ptr<InputSource>& newInput) {
  for (const Redirection& r : redirections) {
    // The parser works on OEM bytes, while the DOS view takes names in ANSI.
    const std::string name = sys::OemToAnsi(r.target);
    if (r.kind == Redirection::Kind::In) {
      if (IsDeviceName(name, "CON")) {
        newInput.reset();
        continue;
      }
      if (IsDeviceName(name, "NUL")) {
        newInput = std::make_unique<StringSource>(std::string());
        continue;
      }
      auto source = std::make_unique<FileSource>();
      const dos::IoCode code = source->Open(name);
      if (code != dos::kOk) {
        FailCode(code);
        return false;
      }
      newInput = std::move(source);
    } else {
      // An earlier output of the same command is closed before the next is opened: "DIR > A > B"
      // makes both files, but the listing goes to B.
      if (newOutput) newOutput->Finish();
      if (IsDeviceName(name, "CON")) {
        newOutput.reset();
        continue;
      }
      if (IsDeviceName(name, "NUL")) {
        newOutput = std::make_unique<NullSink>();
        continue;
      }
      // DOS made the file before the command ran: a listing of its folder shows it, empty yet.
      if (!dos::Exists(name)) {
        dos::DosFile made;
        // Nothing was written to it: a fault shows when the output opens it next.
        if (made.CreateNew(name) == dos::kOk) (void)made.Close();
      }
      auto sink = std::make_unique<FileSink>();
      const dos::IoCode code = sink->Open(name, r.kind == Redirection::Kind::Append);
      if (code != dos::kOk) {
        FailCode(code);
        return false;
      }
      newOutput = std::move(sink);
    }
  }
  return true;
}

namespace {

// Answers for one direction: with input true it looks for '<', otherwise for '>' or '>>', which
// both count as output.
bool Redirects(const SimpleCommand& part, bool input) {
  for (const Redirection& r : part.redirections) {
    if ((r.kind == Redirection::Kind::In) == input) return true;
  }
  return false;
}

}  // namespace

// Runs the pipe in groups, a group being either one internal command or a run of neighbouring
// programs. In "DIR | P | Q > F", with P and Q programs, the first pass runs DIR into a spool; the
// second starts P and Q together, reading that spool and writing to F.
void Interpreter::RunPipeline(const std::string& line) {
  const ParsedLine parsed = ParseLine(line);
  // The whole line is parsed before its first part runs, so a syntax error near the end leaves
  // nothing half done.
  if (parsed.error) return Fail(msg::kSyntaxError);
  const std::vector<SimpleCommand>& parts = parsed.pipeline;
  // The streams found on entry are put back after each group; they need not be the console's.
  OutputSink* const savedOutput = output;
  InputSource* const savedInput = input;
  // The output of the part before, for the next: programs side by side are joined by OS
  // pipes and run at once; an internal command hands over through a spool, as in DOS.
  std::unique_ptr<InputSource> carried;
  size_t i = 0;
  while (i < parts.size() && !Broken() && !exited) {
    std::vector<sys::ProcessSpec> programs;
    size_t end = i + 1;
    sys::ProcessSpec spec;
    if (ProgramOf(parts[i].text, spec)) {
      programs.push_back(std::move(spec));
      // A program joins the group if nothing redirects the seam between it and the one before; an
      // output sent to a file or an input taken from one leaves nothing for an OS pipe to carry.
      // ProgramOf comes last in the test because it fills spec, which is then moved into the list.
      while (end < parts.size() && !Redirects(parts[end - 1], false) && !Redirects(parts[end], true) &&
             ProgramOf(parts[end].text, spec)) {
        programs.push_back(std::move(spec));
        ++end;
      }
    }
    std::vector<Redirection> redirections = parts[i].redirections;
    // The group reads through its first program and writes through its last. The test above keeps
    // redirections off the seams, so those of the first and last program can be joined without one
    // overriding the other.
    if (end - 1 > i)
      redirections.insert(redirections.end(), parts[end - 1].redirections.begin(), parts[end - 1].redirections.end());
    std::unique_ptr<OutputSink> newOutput;
    // Handed over before the redirections are opened, so that an explicit '<' takes precedence
    // over the pipe.
    std::unique_ptr<InputSource> newInput = std::move(carried);
    // The current streams are still untouched here, so leaving the loop needs no restoring.
    if (!OpenRedirections(redirections, newOutput, newInput)) break;
    const bool last = end == parts.size();
    Spool* spool = nullptr;
    // A spool is needed when another part follows and this one's output was not sent elsewhere.
    // The raw pointer is kept to ask for the reader later; newOutput owns the spool until the end
    // of this pass.
    if (!last && !newOutput) {
      auto made = std::make_unique<Spool>();
      if (made->Status() != dos::kOk) {
        FailCode(made->Status());
        break;
      }
      spool = made.get();
      newOutput = std::move(made);
    }
    output = newOutput ? newOutput.get() : savedOutput;
    input = newInput ? newInput.get() : savedInput;
    if (programs.empty()) {
      RunSimple(parts[i].text);
    } else {
      RunPrograms(programs);
    }
    // Must come before the end of the pass: newOutput and newInput are destroyed there, and the
    // members would point at dead streams.
    output = savedOutput;
    input = savedInput;
    // A command whose input was cut by a read error has not done what was asked.
    if (newInput) {
      if (const dos::IoCode code = newInput->TakeFailure()) FailCode(code);
    }
    if (newOutput) {
      // Finish reports write errors that showed up late, and it must run before the spool's reader
      // is asked for below, so the next part sees the complete output.
      const dos::IoCode code = newOutput->Finish();
      if (code != dos::kOk) FailCode(code);
    }
    // A part whose output went to a file leaves the next one nothing to read.
    if (!last) carried = spool ? spool->Reader() : std::make_unique<StringSource>(std::string());
    i = end;
  }
}

// Tries the command table, then a drive letter, and leaves the rest to RunExternal. The
// comparisons use the upper-cased word, but RunExternal gets it as typed.
void Interpreter::RunSimple(const std::string& text) {
  const CommandWord cw = SplitCommandWord(text, InternalNames());
  if (cw.word.empty()) return;
  const std::string upper = OemUpper(cw.word);
  for (const CommandEntry& e : CommandTable()) {
    if (upper == e.name) return (this->*e.handler)(cw.tail);
  }
  // "D:" changes the drive.
  if (upper.size() == 2 && upper[1] == ':' && Trim(cw.tail).empty() && upper[0] >= 'A' && upper[0] <= 'Z')
    return ChangeDrive(upper[0]);
  RunExternal(cw.word, cw.tail);
}

// --- Batch files -----------------------------------------------------------------------------

void Interpreter::EchoCommand(const std::string& line) {
  // The '@' is still on the line here, because callers echo before ExecuteLine strips it.
  if (!echo || line.empty() || line[0] == '@') return;
  // As at the prompt: an empty line, the prompt, the command.
  Out("\r\n");
  OutLine(PromptText() + line);
}

// The reference points into the top batch context, so it must not be kept across anything that
// starts or ends a batch file.
bool& Interpreter::ForRunning() { return batches.empty() ? forAtPrompt : batches.back().inFor; }

void Interpreter::RunBatch(const std::string& name, const std::vector<std::string>& args) {
  std::string dosName = sys::OemToAnsi(name);
  if (dos::SplitPath(dosName).ext.empty()) dosName += ".BAT";
  if (!dos::FileExists(dosName)) return Fail(msg::kBadCommand);
  // StartBatch answers false when the file took the place of a running one; the loop already at
  // work then carries on with it, and a second loop here would be wrong. Otherwise the depth is
  // the stack's size before this file was added.
  if (StartBatch(dosName, name, args, false)) RunBatchLoop(batches.size() - 1);
}

// True means a new context was stacked and the caller must run it with RunBatchLoop. False means
// either a reported failure or that the running file was replaced.
bool Interpreter::StartBatch(const std::string& dosName, const std::string& shownName,
                             const std::vector<std::string>& args, bool call) {
  dos::DosFile file;
  dos::IoCode code = file.Open(dosName, dos::OpenMode::Read);
  int64_t size = 0;
  if (code == dos::kOk) code = file.Size(size);
  // If opening or asking for the size failed, size is still 0 or unused and the read is skipped,
  // so one check of code covers all three steps.
  std::string bytes(static_cast<size_t>(size), '\0');
  if (code == dos::kOk && size > 0) code = file.Read(bytes.data(), bytes.size());
  if (code != dos::kOk) {
    Fail(msg::kBatchNotFound);
    return false;
  }
  BatchContext context;
  context.name = shownName;
  context.lines = SplitBatchFile(bytes);
  // The name as typed becomes %0, the arguments follow from %1.
  context.params.push_back(shownName);
  context.params.insert(context.params.end(), args.begin(), args.end());
  // The rest of the replaced file is dropped and control does not come back to it. The stack does
  // not grow, so the depth limit is not tested.
  if (!call && !batches.empty()) {
    // A batch file named in a batch file takes its place, as in DOS.
    batches.back() = std::move(context);
    return false;
  }
  if (batches.size() >= kMaxCallDepth) {
    Fail(msg::kTooDeep);
    return false;
  }
  // ERRORLEVEL stays what the last program left: a called file may test it.
  batches.push_back(std::move(context));
  return true;
}

// Asks whether to abort after Ctrl+C. The break is cleared first, or it would still count while
// the answer is typed. J drops the whole stack of batch files, not just the innermost; N lets the
// loop go on with the next line.
void Interpreter::HandleBreakInBatch() {
  console.ClearBreak();
  breakSeen = false;
  if (batches.empty() || console.Closing()) return;
  while (true) {
    console.Write(Oem(msg::kAbortBatch));
    // Read from the console itself, since the current input may be a file or a pipe.
    const int key = console.ReadKey();
    // Sampled before it is cleared: a second Ctrl+C at the question counts as yes.
    const bool again = console.BreakPending();
    console.ClearBreak();
    if (key < 0 || again) {
      console.Write("\r\n");
      batches.clear();
      return;
    }
    const char c = OemUpperChar(char(key));
    if (c == 'J' || c == 'N') {
      console.Write(std::string(1, char(key)) + "\r\n");
      if (c == 'J') batches.clear();
      return;
    }
    console.Write("\r\n");
  }
}

// Runs lines until the stack is back at the given depth. For a file started from the prompt the
// depth is 0, so the loop ends when its context is gone.
void Interpreter::RunBatchLoop(size_t depth) {
  while (batches.size() > depth && !exited) {
    // Must come before the test of Broken, which is also true while closing: HandleBreakInBatch
    // returns then without emptying the stack, and the loop would spin forever.
    if (console.Closing()) {
      batches.clear();
      break;
    }
    if (Broken()) {
      HandleBreakInBatch();
      continue;
    }
    BatchContext& b = batches.back();
    if (b.next >= b.lines.size()) {
      batches.pop_back();
      continue;
    }
    // The position moves on before the line runs, so when a called file ends, this one continues
    // after the call.
    const std::string& raw = b.lines[b.next++];
    // Skipped before the echo, so labels and blank lines are not shown with ECHO ON.
    if (!LabelOf(raw).empty() || Trim(raw).empty() || Trim(raw)[0] == ':') continue;
    // A copy is needed: running it may stack, replace or drop contexts, after which b and raw may
    // refer to memory that is gone.
    std::string line = Trim(ExpandBatchLine(raw, b.params, b.shift, env));
    EchoCommand(line);
    ExecuteLine(line);
  }
  // A Ctrl+C that arrives when the files above this depth are done has nothing left to stop here,
  // so it is dropped and does not hit the next command.
  if (batches.size() <= depth && Broken()) {
    console.ClearBreak();
    breakSeen = false;
  }
}

void Interpreter::Interactive() {
  while (!exited && !console.Closing()) {
    // The prompt goes straight to the console and appears only with ECHO ON.
    if (echo) console.Write("\r\n" + PromptText());
    std::string line;
    if (!console.ReadLine(line)) break;
    // Ctrl+C while typing discards the line and brings a new prompt.
    if (console.BreakPending()) {
      console.ClearBreak();
      continue;
    }
    RunLine(line);
  }
}

}  // namespace command
