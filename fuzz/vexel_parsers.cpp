// Typed offsets and byte lists of the hex editor: any text is read or refused without touching
// memory beyond it, a read offset prints back to digits that read as the same offset, and a read
// byte list prints back to a list that reads as the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "vexel/core/HexText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  int64_t offset = 0;
  if (vexel::ParseHexOffset(input, offset)) {
    int64_t again = -1;
    if (!vexel::ParseHexOffset(vexel::HexOffsetText(offset, 16), again) || again != offset) __builtin_trap();
  }
  std::string text = input;
  std::vector<uint8_t> bytes;
  int16_t count = 0;
  const bool ok = vexel::ParseByteList(bytes, text, count);
  if (text.size() != input.size() || count < 0 || static_cast<size_t>(count) != bytes.size()) __builtin_trap();
  if (ok) {
    std::string list;
    for (uint8_t b : bytes) list += vexel::HexByteText(b) + " ";
    std::vector<uint8_t> again;
    int16_t n = 0;
    if (!vexel::ParseByteList(again, list, n) || again != bytes) __builtin_trap();
  }
  return 0;
}
