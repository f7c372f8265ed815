#pragma once

#include <map>
#include <string>

#include "platform/system/Resources.h"

namespace startel {

sys::MenuTemplate MainMenu();
sys::DialogTemplate LaunchDialogTemplate();
std::map<int, std::string> StartelStrings();

/// The help texts of the internal commands (custom resources 1001/101-120).
void RegisterCommandHelp();

/// Registers every resource of Startel (with the shared I/O error texts).
void RegisterStartelResources();

}  // namespace startel
