/*
 * Sorts the terminal's answer into end, some or none, judging by whether `bytes` has grown.
 */
#include "command/ui/WindowConsole.h"

namespace command {

Console::ProgramInput WindowConsole::TakeProgramInput(std::string& bytes) {
  const size_t before = bytes.size();
  if (terminal->TakeProgramInput(bytes) != 0) return ProgramInput::End;
  return bytes.size() > before ? ProgramInput::Some : ProgramInput::None;
}

}  // namespace command
