#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace dos::testing {

// A group a test may give a file that is not the user's own: any for root, else one of the
// user's other groups; none when the user has no other.
inline std::optional<gid_t> OtherGroup() {
  if (::geteuid() == 0) return static_cast<gid_t>(::getegid() + 4321);
  std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
  if (::getgroups(static_cast<int>(groups.size()), groups.data()) < 0) return std::nullopt;
  for (gid_t g : groups)
    if (g != ::getegid()) return g;
  return std::nullopt;
}

}  // namespace dos::testing
