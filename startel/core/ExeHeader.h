#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The headers of DOS and Windows executables as the Info button reads them.
namespace startel {

constexpr size_t kHeaderBuffer = 65;
/// A DOS header needs this much before its fields count.
constexpr size_t kMinimumDosHeader = 28;
/// The 32-bit offset of a newer header lies at 0x3C of the DOS header.
constexpr size_t kNewHeaderOffsetField = 0x3C;

struct DosHeaderInfo {
  uint16_t lastPageBytes = 0;   // offset 2
  uint16_t pages = 0;           // offset 4, 512-byte pages
  uint16_t headerParagraphs = 0;  // offset 8
  uint16_t minExtra = 0;        // offset 10, paragraphs
  uint16_t maxExtra = 0;        // offset 12, paragraphs
  int32_t newHeaderOffset = 0;  // offset 0x3C, signed
};

struct WinHeaderInfo {
  uint8_t programFlags = 0;  // offset 12; 0x08 = protected mode only
  uint8_t minorVersion = 0;  // offset 62
  uint8_t majorVersion = 0;  // offset 63
};

/// The fields of a DOS header buffer of `count` bytes read; false when it is not "MZ" or
/// shorter than 28 bytes.
bool ReadDosHeader(const uint8_t* bytes, size_t count, DosHeaderInfo& info);
/// True when a newer header should be looked for at the offset: it lies beyond the first 28
/// bytes.
bool HasNewHeaderOffset(const DosHeaderInfo& info);
/// The fields of a Windows (NE) header; false unless all 65 bytes were read and it starts
/// with "NE".
bool ReadWinHeader(const uint8_t* bytes, size_t count, WinHeaderInfo& info);

/// The image size of a DOS program and its load sizes in KB, in 64 bits.
struct DosSizes {
  int64_t image = 0, minimum = 0, maximum = 0;
};
DosSizes DosLoadSizes(const DosHeaderInfo& info);
/// A KB figure right-aligned in 10 characters, " KB" after it.
std::string RightAlignedKb(int64_t kb);

/// "3.10" from major 3, minor 10; "3.0" for minor 0.
std::string WindowsVersionText(const WinHeaderInfo& info);
/// "Protected", or "Protected+Real" when the program also runs in real mode.
std::string ModeText(const WinHeaderInfo& info);

/// Size in KB as the info dialogs show it: size div 1024 plus 1, in 64 bits.
int64_t SizeInKb(int64_t bytes);

/// A packed DOS date and time as "DD.MM.YYYY, HH:MM:SSh".
std::string FormatFileTime(uint32_t packed);

}  // namespace startel
