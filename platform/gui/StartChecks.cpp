#include "platform/gui/StartChecks.h"

#include <cstring>
#include <iostream>

namespace gui {

std::optional<int> CheckProgramStart(int argc, char** argv, const std::string& usage) {
  // Only the first argument: later ones belong to the program (command /c echo --help).
  if (argc < 2 || std::strcmp(argv[1], "--help") != 0) return std::nullopt;
  std::cout << usage << '\n';
  return 0;
}

}  // namespace gui
