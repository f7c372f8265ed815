// A chosen path put into a command line arrives as one argument, whatever it holds, unless it
// holds a double quote (which the launcher refuses). The split of any line never fails. A path
// shortened for a name field is never longer than the path and keeps its file name.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/WinExec.h"
#include "startel/core/FileTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)sys::SplitCommandLine(text);
  const std::string shown = startel::CompactPath(text, size % 64);
  const size_t slash = text.find_last_of('\\');
  if (shown.size() > text.size()) __builtin_trap();
  if (slash != std::string::npos && shown.size() < text.size() &&
      shown.compare(shown.size() - (text.size() - slash), std::string::npos, text, slash) != 0)
    __builtin_trap();
  if (text.empty() || text.find('"') != std::string::npos) return 0;
  const std::vector<std::string> words =
      sys::SplitCommandLine("quillet " + sys::QuoteCommandWord(text) + " -x");
  const bool blankOnly = text.find_first_not_of(" \t") == std::string::npos;
  if (!blankOnly && words != std::vector<std::string>{"quillet", text, "-x"}) __builtin_trap();
  return 0;
}
