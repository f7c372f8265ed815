#pragma once

#include <cstdint>
#include <string>

namespace common {

/// The help file: the executable's base name with ".HLP" in the data directory, which is the
/// executable's own one in a build tree (C:\TOOLS\QUILLET.EXE gives C:\TOOLS\QUILLET.HLP).
std::string HelpFileName();
/// The INI file: the executable's base name with ".INI" in the profile directory, beside the
/// executable in a build tree, the user's settings folder when installed.
std::string ProfileFileName();

/// Value of the key in the program's INI file; `def` when the key or the file is missing.
/// Section and key are string ids.
int16_t ReadProfileInt(int sectionId, int keyId, int16_t def);
/// Text value of the key in the program's INI file. `buffer` holds the default on entry and
/// receives the value (blanks trimmed), at most size - 1 characters (0 = the whole value).
void ReadProfileText(int sectionId, int keyId, std::string& buffer, size_t size);
/// Writes the value as plain signed decimal text.
bool WriteProfileInt(int sectionId, int keyId, int16_t value);
/// Writes the key, creating the section and the file when missing. False on an I/O failure.
bool WriteProfileText(int sectionId, int keyId, const std::string& text);

}  // namespace common
