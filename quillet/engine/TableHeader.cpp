/*
 * Converts a table header between its 32 bytes on disk and the TableHeader struct. The bytes are
 * read and written one at a time through small helpers, so the result depends neither on the
 * machine's byte order nor on struct padding. Decode and Encode share one set of offsets and must
 * stay mirror images; neither of them checks a value.
 */
#include "quillet/engine/TableHeader.h"

#include <cstring>

#include "platform/dos/DosDateTime.h"

namespace quillet {
namespace {

// Byte offsets in the header; integers are little-endian.
constexpr size_t kVersionAt = 0;
constexpr size_t kYearAt = 1;
constexpr size_t kMonthAt = 2;
constexpr size_t kDayAt = 3;
constexpr size_t kNumRecordsAt = 4;
constexpr size_t kHeaderLengthAt = 8;
constexpr size_t kRecordLengthAt = 10;
constexpr size_t kReservedAt = 12;

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Widened before the shift: a top byte of 0x80 or more would otherwise be shifted into the sign
// bit of an int.
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TableHeader::Date TableHeader::Today() {
  const dos::DateTime today = dos::Now();
  // 126 for 2026: a year modulo 100 reads as 1926 elsewhere.
  return {static_cast<uint8_t>(today.year - 1900), static_cast<uint8_t>(today.month),
          static_cast<uint8_t>(today.day)};
}

TableHeader TableHeader::Decode(const uint8_t* bytes) {
  TableHeader h;
  h.Version = bytes[kVersionAt];
  h.LastUpdate.Year = bytes[kYearAt];
  h.LastUpdate.Month = bytes[kMonthAt];
  h.LastUpdate.Day = bytes[kDayAt];
  // A stored count of 0x80000000 or more comes out negative here.
  h.NumRecords = static_cast<int32_t>(Get32(bytes + kNumRecordsAt));
  h.HeaderLength = Get16(bytes + kHeaderLengthAt);
  h.RecordLength = Get16(bytes + kRecordLengthAt);
  std::memcpy(h.Reserved.data(), bytes + kReservedAt, h.Reserved.size());
  return h;
}

// Fills all 32 bytes (12 of fields, 20 reserved), so the caller's buffer needs no clearing first.
void TableHeader::Encode(uint8_t* bytes) const {
  bytes[kVersionAt] = Version;
  bytes[kYearAt] = LastUpdate.Year;
  bytes[kMonthAt] = LastUpdate.Month;
  bytes[kDayAt] = LastUpdate.Day;
  Put32(bytes + kNumRecordsAt, static_cast<uint32_t>(NumRecords));
  Put16(bytes + kHeaderLengthAt, HeaderLength);
  Put16(bytes + kRecordLengthAt, RecordLength);
  std::memcpy(bytes + kReservedAt, Reserved.data(), Reserved.size());
}

}  // namespace quillet
