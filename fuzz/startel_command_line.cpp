// A chosen path put into a command line arrives as one argument, whatever it holds, unless it
// holds a double quote (which the launcher refuses). The split of any line never fails.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/WinExec.h"
#include "startel/core/FileTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)sys::SplitCommandLine(text);
  if (text.empty() || text.find('"') != std::string::npos) return 0;
  const std::vector<std::string> words =
      sys::SplitCommandLine("quillet " + startel::QuotedPath(text) + " -x");
  const bool blankOnly = text.find_first_not_of(" \t") == std::string::npos;
  if (!blankOnly && words != std::vector<std::string>{"quillet", text, "-x"}) __builtin_trap();
  return 0;
}
