#pragma once

#include <cstdint>
#include <string>

// The nine values of the system information, computed from the platform's figures.
namespace startel {

constexpr uint32_t WF_LARGEFRAME = 0x0100;
constexpr uint32_t WF_SMALLFRAME = 0x0200;

struct SystemFigures {
  uint32_t version = 0;  // GetVersion: Windows in the low word, DOS in the high word
  uint32_t flags = 0;    // GetWinFlags
  unsigned tasks = 0;
  uint64_t freeSpace = 0;        // GetFreeSpace(0)
  uint64_t freeUnbanked = 0;     // GetFreeSpace(0x1000), added with an EMS frame
  uint64_t largestBlock = 0;     // GlobalCompact(0)
};

struct SystemTexts {
  std::string dosVersion, windowsVersion, mode, ems, cpu, coprocessor, tasks, freeMemory,
      largestBlock;
};

/// `notText` and `presentText` are the strings "nicht " and "vorhanden!".
SystemTexts MakeSystemTexts(const SystemFigures& figures, const std::string& notText,
                            const std::string& presentText);

/// An amount in KB: bytes div 1024 and " KB".
std::string KbText(uint64_t bytes);

}  // namespace startel
