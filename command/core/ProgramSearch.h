#pragma once

#include <string>

// Finding the program a command line names, as DOS searched: the named place, or the current
// directory and then each directory of PATH; a name without extension tries .COM, .EXE, .BAT
// and then the bare name (Linux programs have no extension). Names are ANSI.
namespace command {

struct FoundProgram {
  enum class Kind { None, NotExecutable, Program, Batch };
  Kind kind = Kind::None;
  std::string dosName;
  std::string hostName;
};

/// `pathList` is the interpreter's PATH (DOS directories separated by ';', ANSI).
FoundProgram FindProgram(const std::string& name, const std::string& pathList);

}  // namespace command
