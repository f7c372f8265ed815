#pragma once

#include <cstdint>
#include <string>

namespace common {

/// The help file beside the executable: its path with the last three characters made "HLP"
/// (C:\TOOLS\QUILLET.EXE gives C:\TOOLS\QUILLET.HLP).
std::string HelpFileName();
/// The INI file beside the executable: directory (ending in "\"), base name and ".INI".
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
