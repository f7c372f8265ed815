#pragma once

#include <string>

// Private profiles (INI files) with Windows semantics. File names are DOS paths.
namespace sys {

/// Leading decimal number of the value (optional sign), 0 when it does not start with a digit,
/// `def` only when the key or the file is missing.
int GetPrivateProfileInt(const std::string& section, const std::string& key, int def,
                         const std::string& file);
/// Value of the key (blanks trimmed), else `def`; cut to `maxLen` - 1 characters when maxLen > 0.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& def, const std::string& file,
                                    size_t maxLen = 0);
/// Replaces the key in place, or appends it to its section, or appends the section; creates the
/// file when missing. CR and LF in key or value are replaced by blanks. False on an I/O failure.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& file);

/// WIN.INI in the Windows directory.
std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& def, size_t maxLen = 0);

}  // namespace sys
