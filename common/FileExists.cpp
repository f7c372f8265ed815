/*
 * Answers no for an empty name without asking the file system.
 */
#include "common/FileExists.h"

#include "platform/dos/DosFileSystem.h"

namespace common {

bool FileExists(const std::string& name) { return !name.empty() && dos::FileExists(name); }

}  // namespace common
