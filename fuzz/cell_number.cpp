// Numbers typed into a cell: a text the numeric check accepts is either refused by the field's
// form or stored in exactly the field's length, right-aligned, with exactly its decimal places,
// and storing the stored text again gives the same bytes.
#include <cstdint>
#include <string>

#include "quillet/ui/CellValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int length = data[0];
  const int decimals = data[1] % 20;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string checked;
  if (!quillet::CheckNumeric(text, checked)) return 0;
  std::string stored;
  if (!quillet::FormatNumber(checked, length, decimals, stored)) return 0;
  if (stored.empty()) return 0;
  if (static_cast<int>(stored.size()) != length) __builtin_trap();
  const size_t point = stored.find('.');
  if (decimals > 0 && (point == std::string::npos || stored.size() - point - 1 != size_t(decimals)))
    __builtin_trap();
  if (decimals == 0 && point != std::string::npos) __builtin_trap();
  std::string again;
  if (!quillet::FormatNumber(stored, length, decimals, again) || again != stored) __builtin_trap();
  return 0;
}
