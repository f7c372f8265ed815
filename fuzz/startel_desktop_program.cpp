// Any file read as an ELF program: reading never faults, never asks for bytes without bound,
// and every library name it yields is text that the file holds, without a zero.
#include <cstdint>
#include <string>

#include "startel/core/DesktopProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  size_t asked = 0;
  const startel::ReadAt read = [&](uint64_t offset, size_t count, std::string& out) {
    if (count > (1u << 24)) __builtin_trap();
    asked += count;
    out.clear();
    if (offset < file.size()) out = file.substr(static_cast<size_t>(offset), count);
    return out.size() == count;
  };
  for (const std::string& name : startel::NeededLibraries(read)) {
    if (name.empty() || name.find('\0') != std::string::npos || file.find(name) == std::string::npos)
      __builtin_trap();
  }
  if (asked > (64u << 20)) __builtin_trap();
  startel::NamesWindowingLibrary({file});
  (void)startel::ExecProgram(file);
  return 0;
}
