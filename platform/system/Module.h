#pragma once

#include <string>

namespace sys {

/// DOS form of the running executable with ".EXE" added, upper case
/// ("C:\WORK\BUILD\BIN\QUILLET.EXE").
std::string GetModuleFileName();
/// Tests point the module name at a DOS path of their own; empty restores the real one.
/// The directories below follow it.
void SetModuleFileNameForTesting(const std::string& dosPath);

/// Host directory of the running executable.
std::string ExecutableHostDir();

/// Where the program's own read-only files lie (help files, default INI files), as a DOS path:
/// the installed data folder <prefix>/share/<package> when the program runs from <prefix>/bin
/// beside it, else the directory of the running executable (a build tree).
std::string GetDataDirectory();

/// Where the user's INI files live, as a DOS path. An installed program keeps them in
/// $XDG_CONFIG_HOME/<package> (default ~/.config/<package>); the first use makes the folder and
/// copies into it each default INI file of the data folder that it lacks. A program in a build
/// tree keeps them beside the executable.
std::string GetProfileDirectory();

/// The Windows directory (where WIN.INI lives) as a DOS path: $WINDIR (a host path) when set,
/// else the profile directory.
std::string GetWindowsDirectory();

}  // namespace sys
