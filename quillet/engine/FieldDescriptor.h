#pragma once

#include <cstdint>
#include <string>

namespace quillet {

// One field of a table, in record order.
struct FieldDescriptor {
  std::string Name;     // at most 10 characters (ASCII)
  char FieldType = 'C'; // 'C', 'N', 'D', 'L', 'M' or whatever the file holds
  uint8_t Length = 0;   // bytes in the record
  uint8_t Decimals = 0;
  uint16_t Offset = 0;  // position in RecordBuffer (the record without its deletion flag)
};

}  // namespace quillet
