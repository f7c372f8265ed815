#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quillet {

// The 32 bytes at the start of a dBase III+ file, as read; written back with the reserved
// bytes unchanged.
struct TableHeader {
  static constexpr size_t kSize = 32;

  struct Date {
    uint8_t Year = 0;  // years since 1900, as dBase and the other programs read it
    uint8_t Month = 0;
    uint8_t Day = 0;
  };

  uint8_t Version = 0;
  Date LastUpdate;
  int32_t NumRecords = 0;
  uint16_t HeaderLength = 0;  // offset of the first record
  uint16_t RecordLength = 0;  // including the deletion flag
  std::array<uint8_t, 20> Reserved{};

  /// Low three bits 3: dBase III+ (0x03; 0x83 with memo fields).
  bool HasDBaseVersion() const { return (Version & 0x07) == 0x03; }

  /// Today's date in the header's form.
  static Date Today();

  static TableHeader Decode(const uint8_t* bytes);
  void Encode(uint8_t* bytes) const;
};

}  // namespace quillet
