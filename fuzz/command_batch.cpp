// Batch files: any bytes split into lines, expand, and read as IF and FOR clauses without a
// fault; the expansion of a line without '%' is the line itself.
#include <cstdint>
#include <string>

#include "command/core/BatchText.h"
#include "command/core/ClockText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  command::Environment env;
  env.Set("PATH", "C:\\DOS");
  env.Set("X", "%1%%");
  const std::vector<std::string> params{"TEST.BAT", "eins", "%X%"};
  const std::vector<std::string> lines = command::SplitBatchFile(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string expanded = command::ExpandBatchLine(line, params, i % 4, env);
    if (line.find('%') == std::string::npos && expanded != line) __builtin_trap();
    command::IfClause ifClause = command::ParseIf(expanded);
    if (ifClause.ok && ifClause.command.empty()) __builtin_trap();
    command::ForClause forClause = command::ParseFor(expanded);
    if (forClause.ok) command::SubstituteForVariable(forClause.command, forClause.variable, "x");
    if (!command::LabelOf(line).empty() && command::FindLabel(lines, command::LabelOf(line)) > int(i)) __builtin_trap();
    dos::DateTime dt;
    if (command::ParseDate(line, dt) && (dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > 31)) __builtin_trap();
    if (command::ParseTime(line, dt) && (dt.hour > 23 || dt.minute > 59 || dt.second > 59)) __builtin_trap();
  }
  return 0;
}
