#pragma once

#include <string>
#include <vector>

// Reading a DOS command line: redirection and pipes, the command word, arguments and switches.
// Texts are code page 850 bytes, as the console and batch files hold them.
namespace command {

struct Redirection {
  enum class Kind { In, Out, Append };
  Kind kind = Kind::Out;
  std::string target;  // quotes removed
};

/// One command of a pipeline: its text without the redirections, and those.
struct SimpleCommand {
  std::string text;
  std::vector<Redirection> redirections;
};

/// A line split at the pipe signs outside quotes. `error` is set (and nothing is run) for a
/// redirection without a target or an empty part of a pipe.
struct ParsedLine {
  std::vector<SimpleCommand> pipeline;
  bool error = false;
};
ParsedLine ParseLine(const std::string& line);

/// The command word and the rest of the line, as DOS split them: the word ends at a blank,
/// a switch sign or one of ",;=+"; "CD.." and "CD\" are CD with ".." and "\" when the name
/// before the dot or backslash is one of `internalNames` (upper case). A word in quotes is one
/// word. `tail` keeps its leading separator ("ECHO." gives ".", "ECHO x" gives " x").
struct CommandWord {
  std::string word;   // as typed, quotes removed
  std::string tail;
};
CommandWord SplitCommandWord(const std::string& text, const std::vector<std::string>& internalNames);

/// Arguments of an internal command: separated by blanks, tabs, ",", ";" and "="; a switch
/// sign starts a new argument ("A.TXT/W" is "A.TXT" and "/W"); double quotes group and are
/// removed.
std::vector<std::string> SplitArguments(const std::string& tail);

/// Arguments for a host program: separated by blanks and tabs only, double quotes group and
/// are removed; everything else arrives as typed.
std::vector<std::string> SplitProgramArguments(const std::string& tail);

/// Parameters of a batch file (%1, %2 ...): separated by blanks, tabs, ",", ";" and "=", as
/// DOS separated them; double quotes group and are removed.
std::vector<std::string> SplitBatchParameters(const std::string& tail);

/// A switch "/X", "/X:VALUE", "/XVALUE" or "/-X" (upper-case letter).
struct Switch {
  char letter = 0;
  bool negated = false;
  std::string value;  // upper case, without a leading ':'
};
bool ParseSwitch(const std::string& argument, Switch& result);

/// Upper case of a code page 850 text (the letters with accents included).
std::string OemUpper(const std::string& text);
char OemUpperChar(char c);

/// Leading and trailing blanks and tabs removed.
std::string Trim(const std::string& text);

}  // namespace command
