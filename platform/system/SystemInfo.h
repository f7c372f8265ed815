#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sys {

constexpr uint32_t WF_PMODE = 0x0001;
constexpr uint32_t WF_CPU286 = 0x0002;
constexpr uint32_t WF_CPU386 = 0x0004;
constexpr uint32_t WF_CPU486 = 0x0008;
constexpr uint32_t WF_STANDARD = 0x0010;
constexpr uint32_t WF_ENHANCED = 0x0020;
constexpr uint32_t WF_CPU086 = 0x0040;
constexpr uint32_t WF_CPU186 = 0x0080;
constexpr uint32_t WF_80x87 = 0x0400;

/// Low word: Windows major (low byte) and minor (high byte), 3.10; high word: DOS major (high
/// byte) and minor (low byte) = the host kernel's major.minor.
uint32_t GetVersion();
/// Enhanced and protected mode, coprocessor; no processor flag (a newer processor).
uint32_t GetWinFlags();
/// Processes of the current user.
int GetNumTasks();
/// Available host memory in bytes.
uint64_t GetFreeSpace();
/// Largest free block: the available host memory.
uint64_t GlobalCompact();
/// The process environment as "NAME=value" entries.
std::vector<std::string> GetDOSEnvironment();

}  // namespace sys
