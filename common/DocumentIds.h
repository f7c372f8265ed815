#pragma once

#include <cstdint>

// Resource and command ids that Quillet and Vexel give the same meaning: the document frame
// answers them, and each program's resources are made under them.
namespace common {

constexpr int IDM_MAIN = 101;   // menu of the frame
constexpr int IDA_MAIN = 101;   // accelerator table
constexpr int IDI_MAIN = 101;   // icon of the program and its windows
constexpr int IDD_ABOUT = 103;  // the About box

// File menu.
constexpr uint16_t CM_OPEN = 101;

// Help menu.
constexpr uint16_t CM_HELP_INDEX = 998;
constexpr uint16_t CM_ABOUT = 999;

}  // namespace common
