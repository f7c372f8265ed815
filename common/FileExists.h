#pragma once

#include <string>

namespace common {

/// True when a file of that name (DOS path, with or without directory) can be found; nothing
/// is opened.
bool FileExists(const std::string& name);

}  // namespace common
