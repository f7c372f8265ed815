#pragma once

namespace common {

/// Ids of the I/O error texts every program holds.
constexpr int IDS_FIRST_IO_ERROR = 1;
constexpr int IDS_UNKNOWN_IO_ERROR = 17;

/// Registers the I/O error texts 1-17 in the program's string table; each program calls it at
/// start-up, before its own strings.
void RegisterCommonStrings();

}  // namespace common
