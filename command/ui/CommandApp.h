#pragma once

#include <string>
#include <vector>

namespace command {

/// What the command line asks for: one line (/C), a batch file, or the prompt.
struct Invocation {
  enum class Mode { Prompt, Line, Batch };
  Mode mode = Mode::Prompt;
  std::string line;                // /C: the command line (code page 850)
  std::string batch;               // the batch file as named
  std::vector<std::string> args;   // its arguments
  std::string title;               // the window's title (ANSI)
};

/// Reads the program's arguments (already in DOS form, code page 850): "/C LINE",
/// "FILE.BAT ARGS", "/C FILE.BAT ARGS" or nothing. Words holding blanks are quoted again.
Invocation ReadInvocation(const std::vector<std::string>& args);

/// The program: the DOS window and the interpreter on a thread of its own.
int RunCommand(int argc, char** argv);

}  // namespace command
