// Typed numbers of the search values and record jumps: any text either parses into the 32-bit range or
// is refused, and a parsed value prints back to a text that parses to the same value.
#include <cstdint>
#include <string>

#include "quillet/ui/RecordMatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  int32_t value = 0;
  if (quillet::ParseNumberText(text, value)) {
    int32_t again = 0;
    if (!quillet::ParseNumberText(std::to_string(value), again) || again != value) __builtin_trap();
  }
  return 0;
}
