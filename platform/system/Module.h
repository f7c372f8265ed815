#pragma once

#include <string>

namespace sys {

/// DOS form of the running executable with ".EXE" added, upper case
/// ("C:\WORK\BUILD\BIN\QUILLET.EXE").
std::string GetModuleFileName();
/// Tests point the module name at a DOS path of their own; empty restores the real one.
void SetModuleFileNameForTesting(const std::string& dosPath);

/// Host directory of the running executable.
std::string ExecutableHostDir();

/// The Windows directory (where WIN.INI lives) as a DOS path: $WINDIR (a host path) when set,
/// else the directory of the running executable.
std::string GetWindowsDirectory();

}  // namespace sys
