/*
 * Decodes header bytes and packed numbers that the caller has already read, and turns them into
 * figures and texts. ReadDosHeader comes first; if HasNewHeaderOffset then agrees, the bytes at
 * that offset are for ReadWinHeader. Both readers leave info unchanged when they return false.
 */
#include "startel/core/ExeHeader.h"

#include <cstdio>

namespace startel {

namespace {

uint16_t Word(const uint8_t* bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

bool ReadDosHeader(const uint8_t* bytes, size_t count, DosHeaderInfo& info) {
  if (count < kMinimumDosHeader || bytes[0] != 'M' || bytes[1] != 'Z') return false;
  // The buffer is zero-filled to 65 bytes; fields past what was read count as 0.
  uint8_t header[kHeaderBuffer] = {};
  for (size_t i = 0; i < count && i < kHeaderBuffer; ++i) header[i] = bytes[i];
  info.lastPageBytes = Word(header, 2);
  info.pages = Word(header, 4);
  info.headerParagraphs = Word(header, 8);
  info.minExtra = Word(header, 10);
  info.maxExtra = Word(header, 12);
  // After a read of 60 bytes or fewer this is 0, and HasNewHeaderOffset says no.
  const uint32_t offset = uint32_t(Word(header, kNewHeaderOffsetField)) |
                          (uint32_t(Word(header, kNewHeaderOffsetField + 2)) << 16);
  info.newHeaderOffset = static_cast<int32_t>(offset);
  return true;
}

bool HasNewHeaderOffset(const DosHeaderInfo& info) {
  // The field is signed, so an offset of 0x80000000 or more is negative and fails here as well.
  return info.newHeaderOffset > static_cast<int32_t>(kMinimumDosHeader);
}

bool ReadWinHeader(const uint8_t* bytes, size_t count, WinHeaderInfo& info) {
  if (count < kHeaderBuffer || bytes[0] != 'N' || bytes[1] != 'E') return false;
  info.programFlags = bytes[12];
  info.minorVersion = bytes[62];
  info.majorVersion = bytes[63];
  return true;
}

DosSizes DosLoadSizes(const DosHeaderInfo& info) {
  DosSizes sizes;
  // Each term is cut to whole KB before the sum. With 101 pages, 0 bytes in the last page and 128
  // header paragraphs, the image is 50 + 0 - 2 = 48 KB; a minExtra of 640 makes the minimum 58.
  sizes.image = (int64_t(info.pages) - 1) / 2 + int64_t(info.lastPageBytes) / 1024 -
                int64_t(info.headerParagraphs) / 64;
  sizes.minimum = sizes.image + int64_t(info.minExtra) / 64;
  sizes.maximum = sizes.image + int64_t(info.maxExtra) / 64;
  return sizes;
}

std::string RightAlignedKb(int64_t kb) {
  char text[32];
  std::snprintf(text, sizeof text, "%10lld KB", static_cast<long long>(kb));
  return text;
}

std::string WindowsVersionText(const WinHeaderInfo& info) {
  return std::to_string(info.majorVersion) + "." + std::to_string(info.minorVersion);
}

std::string ModeText(const WinHeaderInfo& info) {
  return (info.programFlags & 0x08) ? "Protected" : "Protected+Real";
}

// An empty file shows as 1 KB, and one of exactly 1024 bytes as 2.
int64_t SizeInKb(int64_t bytes) { return bytes / 1024 + 1; }

std::string FormatFileTime(uint32_t packed) {
  // The date is in the high half. Seconds are stored in steps of two: a low half of 0x6BC5 gives
  // 13:30:10.
  const unsigned date = packed >> 16, time = packed & 0xFFFF;
  char text[40];
  std::snprintf(text, sizeof text, "%02u.%02u.%u, %02u:%02u:%02uh", date & 0x1F, (date >> 5) & 0x0F,
                (date >> 9) + 1980, time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2);
  return text;
}

}  // namespace startel
