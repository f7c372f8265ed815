/*
 * Keeps variables as an ordered list of pairs and translates them between the host's form and the
 * DOS form. FromHost fills the list from `environ`, Get and Set work on it, and ToHost converts it
 * back for a program about to start. Lookups walk the list and compare upper-cased copies, so the
 * first match wins. Set measures the change and leaves the storing to Put, which FromHost calls
 * directly to add its extra directory without the size check.
 */
#include "command/core/Environment.h"

#include <cstring>

#include "command/core/LineParser.h"
#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/OemUnicode.h"

extern char** environ;

namespace command {
namespace {

// Empty pieces are dropped: "/bin::/usr/bin" gives two parts. Stepping to `end + 1` takes `begin`
// past the size after the last piece, which ends the loop.
std::vector<std::string> SplitList(const std::string& list, char separator) {
  std::vector<std::string> parts;
  size_t begin = 0;
  while (begin <= list.size()) {
    size_t end = list.find(separator, begin);
    if (end == std::string::npos) end = list.size();
    if (end > begin) parts.push_back(list.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

}  // namespace

std::string DosPathList(const std::string& hostPath) {
  std::string result;
  for (const std::string& dir : SplitList(hostPath, ':')) {
    // Relative directories are left out, as are those HostToDos finds no drive for.
    if (dir.empty() || dir[0] != '/') continue;
    const std::optional<std::string> dos = dos::HostToDos(dir);
    if (!dos) continue;
    const std::string entry = sys::AnsiToOem(sys::AnsiUpper(*dos));
    if (!result.empty()) result += ';';
    result += entry;
  }
  return result;
}

std::string HostPathList(const std::string& dosPath) {
  std::string result;
  for (const std::string& dir : SplitList(dosPath, ';')) {
    const dos::HostPath resolved = dos::ResolvePath(sys::OemToAnsi(Trim(dir)));
    if (resolved.code != dos::kOk || !resolved.exists) continue;
    if (!result.empty()) result += ':';
    result += resolved.host;
  }
  return result;
}

Environment Environment::FromHost(const std::string& extraPath) {
  Environment env;
  bool hasPath = false;
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    // Skips strings without "=" and those with nothing before it.
    if (!eq || eq == *e) continue;
    const std::string name(*e, static_cast<size_t>(eq - *e));
    // The show state was meant for this window, not for the programs started in it.
    if (name == "SHOW_WINDOW") continue;
    if (name == "PATH") {
      env.entries.emplace_back("PATH", DosPathList(eq + 1));
      hasPath = true;
    } else {
      // The name keeps its spelling, so ToHost can hand "http_proxy" back in lower case, although
      // Get finds it in any case.
      env.entries.emplace_back(sys::Utf8ToOem(name), sys::Utf8ToOem(eq + 1));
    }
  }
  if (!extraPath.empty()) {
    // `hasPath` guarantees that Get finds an entry, even if its translated list is empty.
    std::string path = hasPath ? *env.Get("PATH") : std::string();
    bool present = false;
    for (const std::string& dir : SplitList(path, ';')) present = present || OemUpper(dir) == OemUpper(extraPath);
    if (!present) env.Put("PATH", path.empty() ? extraPath : path + ";" + extraPath);
  }
  return env;
}

std::optional<std::string> Environment::Get(const std::string& name) const {
  const std::string upper = OemUpper(name);
  for (const auto& [key, value] : entries) {
    if (OemUpper(key) == upper) return value;
  }
  return std::nullopt;
}

size_t Environment::Size() const {
  // The 1 is the block's closing byte. A lone "A=B" takes 1 + 1 + 1 + 1 bytes, so the size is 5.
  size_t size = 1;
  for (const auto& [key, value] : entries) size += key.size() + 1 + value.size() + 1;
  return size;
}

bool Environment::Set(const std::string& name, const std::string& value) {
  const std::string upper = OemUpper(name);
  auto it = entries.begin();
  while (it != entries.end() && OemUpper(it->first) != upper) ++it;
  // Changing "A=B" to "A=BCD" gives old = 4 and now = 6, and a size of 5 would become 7. A missing
  // name counts as 0, as does an empty value.
  const size_t old = it == entries.end() ? 0 : it->first.size() + 1 + it->second.size() + 1;
  const size_t now = value.empty() ? 0 : upper.size() + 1 + value.size() + 1;
  // What the host brought may already be more: it may shrink, never grow past the room.
  if (now > old && Size() - old + now > kRoom) return false;
  Put(name, value);
  return true;
}

void Environment::Put(const std::string& name, const std::string& value) {
  const std::string upper = OemUpper(name);
  auto it = entries.begin();
  while (it != entries.end() && OemUpper(it->first) != upper) ++it;
  // An existing variable keeps its place and the spelling of its name. Only the value changes.
  if (it != entries.end()) {
    if (value.empty()) {
      entries.erase(it);
    } else {
      it->second = value;
    }
  } else if (!value.empty()) {
    entries.emplace_back(upper, value);
  }
}

std::vector<std::string> Environment::ToHost() const {
  std::vector<std::string> host;
  for (const auto& [key, value] : entries) {
    if (OemUpper(key) == "PATH") {
      host.push_back("PATH=" + HostPathList(value));
    } else {
      host.push_back(sys::OemToUtf8(key) + "=" + sys::OemToUtf8(value));
    }
  }
  return host;
}

}  // namespace command
