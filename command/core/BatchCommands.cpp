// ECHO, REM, PAUSE, GOTO, IF, CALL, SHIFT, FOR and EXIT: what batch files are made of.
#include "command/core/BatchText.h"
#include "command/core/Interpreter.h"
#include "command/core/LineParser.h"
#include "command/core/Messages.h"
#include "command/core/Streams.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/OemUnicode.h"

namespace command {
namespace {

bool HasWildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

}  // namespace

void Interpreter::CmdEcho(const std::string& tail) {
  const std::string word = OemUpper(Trim(tail));
  if (tail.empty() || Trim(tail).empty()) {
    // "ECHO" alone tells the state; "ECHO " with blanks too.
    return OutLine(sys::Utf8ToOem(echo ? msg::kEchoOn : msg::kEchoOff));
  }
  const bool blankFirst = tail[0] == ' ' || tail[0] == '\t';
  if (blankFirst && word == "ON") {
    echo = true;
    return;
  }
  if (blankFirst && word == "OFF") {
    echo = false;
    return;
  }
  // The character right after ECHO separates; "ECHO." prints an empty line.
  OutLine(tail.substr(1));
}

void Interpreter::CmdRem(const std::string&) {}

void Interpreter::CmdPause(const std::string&) {
  console.Write(sys::Utf8ToOem(msg::kPause));
  ReadKeyFromInput();
  console.Write("\r\n");
}

void Interpreter::CmdGoto(const std::string& tail) {
  if (batches.empty()) return;
  std::vector<std::string> args = SplitArguments(tail);
  if (args.empty()) return Fail(msg::kLabelNotFound);
  BatchContext& b = batches.back();
  const int at = FindLabel(b.lines, args[0]);
  if (at < 0) {
    Fail(msg::kLabelNotFound);
    batches.pop_back();
    return;
  }
  b.next = static_cast<size_t>(at) + 1;
}

std::optional<std::string> Interpreter::IfCommand(const std::string& tail) {
  const IfClause clause = ParseIf(tail);
  if (!clause.ok) {
    Fail(msg::kSyntaxError);
    return std::nullopt;
  }
  bool result = false;
  switch (clause.kind) {
    case IfClause::Kind::ErrorLevel:
      result = errorLevel >= clause.level;
      break;
    case IfClause::Kind::Compare:
      result = clause.left == clause.right;
      break;
    case IfClause::Kind::Exist: {
      const std::string name = sys::OemToAnsi(clause.left);
      const dos::PathParts parts = dos::SplitPath(name);
      if (IsDeviceName(parts.name + parts.ext, "NUL") && !parts.dir.empty()) {
        // "IF EXIST DIR\NUL" asks for a directory.
        uint8_t attr = 0;
        result = dos::GetFileAttr(parts.dir.size() > 3 ? parts.dir.substr(0, parts.dir.size() - 1) : parts.dir,
                                  attr) == dos::kOk &&
                 (attr & dos::faDirectory);
      } else {
        dos::SearchRec rec;
        result = dos::FindFirst(name, 0, rec) == dos::kOk;
      }
      break;
    }
  }
  if (result == clause.negated) return std::nullopt;
  return clause.command;
}

void Interpreter::CmdIf(const std::string& tail) {
  if (std::optional<std::string> command = IfCommand(tail)) ExecuteLine(*command);
}

void Interpreter::CmdCall(const std::string& tail) {
  // A CALL inside a pipe; ExecuteLine takes it at the start of a line.
  ExecuteLine("CALL " + tail);
}

void Interpreter::CmdShift(const std::string&) {
  if (batches.empty()) return;
  BatchContext& b = batches.back();
  if (b.shift < b.params.size()) ++b.shift;
}

void Interpreter::CmdFor(const std::string& tail) {
  if (ForRunning()) return Fail(msg::kNestedFor);
  const ForClause clause = ParseFor(tail);
  if (!clause.ok) return Fail(msg::kSyntaxError);
  // The flag belongs to this batch file (or the prompt): a file CALLed from the loop has its
  // own, and may run a FOR of its own.
  const size_t depth = batches.size();
  ForRunning() = true;
  auto run = [&](const std::string& value) {
    const std::string command = SubstituteForVariable(clause.command, clause.variable, value);
    EchoCommand(command);
    ExecuteLine(command);
  };
  for (const std::string& item : clause.set) {
    if (Broken() || exited) break;
    if (!HasWildcards(item)) {
      run(item);
      continue;
    }
    // Names found keep the directory as it was typed.
    const std::string pattern = sys::OemToAnsi(item);
    const std::string prefix = item.substr(0, item.size() - (dos::SplitPath(pattern).name.size() +
                                                             dos::SplitPath(pattern).ext.size()));
    std::vector<std::string> names;
    dos::SearchRec rec;
    for (dos::IoCode code = dos::FindFirst(pattern, 0, rec); code == dos::kOk; code = dos::FindNext(rec))
      names.push_back(prefix + sys::AnsiToOem(rec.name));
    for (const std::string& name : names) {
      if (Broken() || exited) break;
      run(name);
    }
  }
  if (batches.size() == depth) ForRunning() = false;
}

void Interpreter::CmdExit(const std::string&) {
  exited = true;
  batches.clear();
}

}  // namespace command
