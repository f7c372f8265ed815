// CHCP, CLS, CTTY, DATE, TIME, PATH, PROMPT, SET, VER and VERIFY. None of them changes the
// host: the clock, the devices and the code page stay; the environment is the interpreter's.
#include "command/core/ClockText.h"
#include "command/core/Interpreter.h"
#include "command/core/LineParser.h"
#include "command/core/Messages.h"
#include "platform/dos/DosDateTime.h"
#include "platform/system/OemUnicode.h"

namespace command {
namespace {

std::string Oem(const std::string& utf8) { return sys::Utf8ToOem(utf8); }

// The value after "PATH", "PROMPT": a leading '=' belongs to the syntax, not the value.
std::string ValueOf(const std::string& tail) {
  std::string value = Trim(tail);
  if (!value.empty() && value[0] == '=') value = Trim(value.substr(1));
  return value;
}

}  // namespace

void Interpreter::CmdChcp(const std::string& tail) {
  const std::string page = Trim(tail);
  if (!page.empty() && page != "850") return Fail(msg::kInvalidCodePage);
  OutLine(Oem(msg::kCodePage));
}

void Interpreter::CmdCls(const std::string&) {
  if (OutputIsConsole()) console.Clear();
}

void Interpreter::CmdCtty(const std::string& tail) {
  if (Trim(tail).empty()) return Fail(msg::kParameterMissing);
  Fail(msg::kNoDevice);
}

void Interpreter::CmdDate(const std::string& tail) { ClockCommand(tail, true); }

void Interpreter::CmdTime(const std::string& tail) { ClockCommand(tail, false); }

// A value given is checked and refused; without one the current value is shown and a new one
// asked for until Enter keeps it or a valid one is refused.
void Interpreter::ClockCommand(const std::string& tail, bool date) {
  const auto parse = date ? ParseDate : ParseTime;
  const char* invalid = date ? msg::kInvalidDate : msg::kInvalidTime;
  dos::DateTime typed;
  if (!Trim(tail).empty()) return Fail(parse(tail, typed) ? msg::kClockKept : invalid);
  const dos::DateTime now = dos::Now();
  OutLine(date ? Oem(msg::kCurrentDate) + DateText(now) : Oem(msg::kCurrentTime) + TimeText(now));
  while (!Broken()) {
    Out(Oem(date ? msg::kNewDate : msg::kNewTime));
    std::string line;
    if (!ReadLineFromInput(line)) break;
    if (input != consoleInput.get()) OutLine(line);
    if (Trim(line).empty()) return;
    if (parse(line, typed)) return Fail(msg::kClockKept);
    Message(invalid);
  }
}

void Interpreter::CmdPath(const std::string& tail) {
  const std::string value = ValueOf(tail);
  if (value.empty()) {
    const auto path = env.Get("PATH");
    return OutLine(path && !path->empty() ? "PATH=" + *path : Oem(msg::kNoPath));
  }
  if (!env.Set("PATH", value == ";" ? std::string() : OemUpper(value))) Fail(msg::kNoEnvironmentSpace);
}

void Interpreter::CmdPrompt(const std::string& tail) {
  const std::string value = ValueOf(tail);
  if (!env.Set("PROMPT", value.empty() ? std::string("$P$G") : value)) Fail(msg::kNoEnvironmentSpace);
}

void Interpreter::CmdSet(const std::string& tail) {
  const size_t start = tail.find_first_not_of(" \t");
  const std::string text = start == std::string::npos ? std::string() : tail.substr(start);
  if (text.empty()) {
    for (const auto& [name, value] : env.Entries()) OutLine(name + "=" + value);
    return;
  }
  const size_t eq = text.find('=');
  if (eq == std::string::npos || Trim(text.substr(0, eq)).empty()) return Fail(msg::kSyntaxError);
  if (!env.Set(Trim(text.substr(0, eq)), text.substr(eq + 1))) Fail(msg::kNoEnvironmentSpace);
}

void Interpreter::CmdVer(const std::string&) {
  OutLine("");
  OutLine(Oem(VersionLine()));
  OutLine("");
}

void Interpreter::CmdVerify(const std::string& tail) {
  const std::string word = OemUpper(Trim(tail));
  if (word.empty()) {
    return OutLine(Oem(verify ? msg::kVerifyOn : msg::kVerifyOff));
  }
  if (word != "ON" && word != "OFF") return Fail(msg::kOnOrOff);
  verify = word == "ON";
}

}  // namespace command
