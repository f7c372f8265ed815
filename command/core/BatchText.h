#pragma once

#include <string>
#include <vector>

#include "command/core/Environment.h"

// The text of batch files: replaceable parameters and variables, labels, and the clauses of
// IF and FOR. Texts are code page 850.
namespace command {

/// Replaces %0 to %9 (from `params` after `shift`), %NAME% (from `env`, empty when unset)
/// and %% (one %). A % that starts none of these is dropped, as DOS did; "%%v" of a FOR
/// line becomes "%v".
std::string ExpandBatchLine(const std::string& line, const std::vector<std::string>& params, size_t shift,
                            const Environment& env);

/// The label a line defines (":ENDE" -> "ENDE", upper case), empty when it defines none.
std::string LabelOf(const std::string& line);

/// Index of the first line that defines `label` (compared without case, by the first eight
/// characters, as DOS compared them), or -1.
int FindLabel(const std::vector<std::string>& lines, const std::string& label);

/// IF [NOT] ERRORLEVEL n | EXIST name | a==b, then the command.
struct IfClause {
  enum class Kind { ErrorLevel, Exist, Compare };
  bool ok = false;  // false: syntax error
  bool negated = false;
  Kind kind = Kind::Compare;
  int level = 0;
  std::string left, right;  // EXIST: `left` is the name
  std::string command;
};
IfClause ParseIf(const std::string& tail);

/// FOR %v IN (set) DO command; the variable is one character after the %.
struct ForClause {
  bool ok = false;
  char variable = 0;
  std::vector<std::string> set;
  std::string command;
};
ForClause ParseFor(const std::string& tail);

/// Replaces every %v of the FOR variable by `value`.
std::string SubstituteForVariable(const std::string& command, char variable, const std::string& value);

/// The lines of a batch file: split at CR LF, LF or CR, up to an end-of-file mark (Ctrl+Z).
/// A file in UTF-8 (as Linux editors write it) is turned into code page 850; anything else
/// is taken as code page 850 already.
std::vector<std::string> SplitBatchFile(const std::string& bytes);

}  // namespace command
