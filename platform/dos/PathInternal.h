#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/DosError.h"

// Shared by the files of the DOS layer; not for callers outside platform/dos.
namespace dos::detail {

/// A DOS path taken apart: the drive letter and the names below its root, with `.` and
/// `..` already resolved.
struct Expanded {
  char drive = 'C';
  std::vector<std::string> parts;  // ANSI
  bool trailingSeparator = false;
};
std::optional<Expanded> Expand(const std::string& path);
std::string DosText(char drive, const std::vector<std::string>& parts);

struct Resolved {
  IoCode code = kOk;
  std::string host;
  bool exists = false;
  char drive = 'C';
  std::vector<std::string> parts;  // ANSI names as found on the host
};
Resolved Resolve(const std::string& path);

std::string HostJoin(const std::string& dir, const std::string& name);
/// Host name for a new entry: lower case when the given name has no lower-case letter.
std::string NewHostName(const std::string& ansiName);

}  // namespace dos::detail
