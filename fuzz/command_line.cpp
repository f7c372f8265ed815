// Command lines as typed or read from a batch file: every text parses without a fault, the
// parts of a pipe hold no pipe sign outside quotes, and no redirection target is empty. A
// word quoted for the interpreter's line comes back as that one word, and the rest of a
// line after its first words splits into exactly the words that followed them.
#include <cstdint>
#include <string>
#include <vector>

#include "command/core/Interpreter.h"
#include "command/core/LineParser.h"
#include "command/core/NameRules.h"
#include "platform/system/WinExec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const command::ParsedLine parsed = command::ParseLine(line);
  if (!parsed.error) {
    for (const command::SimpleCommand& c : parsed.pipeline) {
      bool quoted = false;
      for (char ch : c.text) {
        if (ch == '"') quoted = !quoted;
        if (!quoted && (ch == '|' || ch == '<' || ch == '>')) __builtin_trap();
      }
      for (const command::Redirection& r : c.redirections) {
        if (r.target.empty()) __builtin_trap();
      }
      const command::CommandWord cw = command::SplitCommandWord(c.text, command::Interpreter::InternalNames());
      for (const std::string& arg : command::SplitArguments(cw.tail)) {
        command::Switch s;
        if (!arg.empty() && arg[0] == '/') command::ParseSwitch(arg, s);
      }
      command::SplitProgramArguments(cw.tail);
    }
  }
  if (line.find('"') == std::string::npos && line.find_first_of("\r\n") == std::string::npos) {
    const std::string quoted = sys::QuoteCommandWord(line);
    if (command::SplitBatchParameters(quoted) != std::vector<std::string>{line}) __builtin_trap();
    const bool op = line == ">" || line == ">>" || line == "<" || line == "|";
    const command::ParsedLine echoed = command::ParseLine("ECHO " + quoted);
    if (!op && (echoed.error || echoed.pipeline.size() != 1 || !echoed.pipeline[0].redirections.empty()))
      __builtin_trap();
  }
  const std::vector<std::string> words = sys::SplitCommandLine(line);
  for (size_t count = 0; count <= words.size() && count < 4; ++count) {
    const std::vector<std::string> rest = sys::SplitCommandLine(sys::CommandLineTail(line, count));
    if (rest != std::vector<std::string>(words.begin() + static_cast<long>(count), words.end())) __builtin_trap();
  }
  // The first half as a name, the rest as a pattern for REN and COPY.
  const std::string name = line.substr(0, size / 2), pattern = line.substr(size / 2);
  const std::string renamed = command::ApplyNamePattern(name, pattern);
  if (renamed.size() > name.size() + pattern.size()) __builtin_trap();
  return 0;
}
