#include "platform/system/Module.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"

namespace sys {
namespace {

std::string& ModuleOverride() {
  static std::string name;
  return name;
}

std::string ExecutableHostPath() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Drive and directory of a DOS path without the trailing backslash, except at a root ("C:\").
std::string DirectoryOf(const std::string& dosPath) {
  const size_t slash = dosPath.find_last_of('\\');
  if (slash == std::string::npos) return std::string();
  if (slash == 2 && dosPath.size() > 1 && dosPath[1] == ':') return dosPath.substr(0, 3);
  return dosPath.substr(0, slash);
}

}  // namespace

std::string GetModuleFileName() {
  if (!ModuleOverride().empty()) return ModuleOverride();
  const std::string host = ExecutableHostPath();
  const size_t slash = host.find_last_of('/');
  const std::string base = slash == std::string::npos ? host : host.substr(slash + 1);
  // Outside every mapped drive only the bare name is left; callers then work in the current
  // directory, which is the best that can be named in the DOS view.
  std::string name = AnsiUpper(dos::HostToDos(host).value_or(Utf8ToAnsi(base)));
  if (base.find('.') == std::string::npos) name += ".EXE";
  return name;
}

void SetModuleFileNameForTesting(const std::string& dosPath) { ModuleOverride() = dosPath; }

std::string ExecutableHostDir() {
  const std::string host = ExecutableHostPath();
  const size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

std::string GetWindowsDirectory() {
  if (const char* windir = std::getenv("WINDIR"); windir && *windir) {
    std::string host = windir;
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    if (std::optional<std::string> dos = dos::HostToDos(host)) return AnsiUpper(*dos);
  }
  return DirectoryOf(GetModuleFileName());
}

}  // namespace sys
