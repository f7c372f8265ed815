#include "platform/system/Module.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"

// The build names the package once; it names the data folder and the settings folder.
#ifndef SUITE_PACKAGE_NAME
#error "SUITE_PACKAGE_NAME is defined by packaging/CMakeLists.txt"
#endif

namespace sys {
namespace {

namespace fs = std::filesystem;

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

// Host directory of the module, empty when it cannot be named.
std::string ModuleHostDir() {
  if (ModuleOverride().empty()) return ExecutableHostDir();
  const dos::HostPath dir = dos::ResolvePath(DirectoryOf(ModuleOverride()));
  return dir.code == dos::kOk && dir.exists ? dir.host : std::string();
}

bool IsDirectory(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An installed program runs from <prefix>/bin with its data in <prefix>/share/<package>; any
// other place, a build tree above all, keeps everything beside the program.
std::optional<std::string> InstalledDataHostDir() {
  const fs::path bin = ModuleHostDir();
  if (bin.empty() || bin.filename() != "bin") return std::nullopt;
  const std::string data = (bin.parent_path() / "share" / SUITE_PACKAGE_NAME).string();
  if (!IsDirectory(data)) return std::nullopt;
  return data;
}

std::string WithoutTrailingSlashes(std::string host) {
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

// $XDG_CONFIG_HOME/<package>; a relative $XDG_CONFIG_HOME is to be ignored, as the base
// directory rules say.
std::string ConfigHostDir() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
      const passwd* user = getpwuid(getuid());
      home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return std::string();
    base = WithoutTrailingSlashes(home) + "/.config";
  }
  return WithoutTrailingSlashes(base) + "/" SUITE_PACKAGE_NAME;
}

// Every missing directory on the way is made private, as the base directory rules ask.
bool MakeDirectories(const std::string& host) {
  for (size_t slash = host.find('/', 1);; slash = host.find('/', slash + 1)) {
    const std::string part = host.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return IsDirectory(host);
}

std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Copies a default through a temporary file and links it under its name, so that a full disk
// leaves no half file behind and a file the user already has is never replaced.
void CopyNew(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return;
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::string temp = (to.parent_path() / ".default.XXXXXX").string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return;
  const mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  // An existing file of that name, made meanwhile by another program of the suite, wins.
  if (ok) link(temp.c_str(), to.c_str());
  unlink(temp.c_str());
}

// The defaults are the data folder's INI files; one the folder has already (in any case, as
// the DOS view finds it) is the user's and stays.
void CopyDefaults(const std::string& dataHost, const std::string& configHost) {
  std::error_code error;
  std::set<std::string> present;
  for (fs::directory_iterator it(configHost, error), end; !error && it != end; it.increment(error))
    present.insert(LowerAscii(it->path().filename().string()));
  if (error) return;
  for (fs::directory_iterator it(dataHost, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    if (it->is_regular_file(ignored) && LowerAscii(it->path().extension().string()) == ".ini" &&
        !present.count(LowerAscii(name)))
      CopyNew(it->path(), fs::path(configHost) / name);
  }
}

std::optional<std::string> DosDirectory(const std::string& host) {
  std::optional<std::string> dos = dos::HostToDos(host);
  if (dos) *dos = AnsiUpper(*dos);
  return dos;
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

std::string GetDataDirectory() {
  if (const std::optional<std::string> data = InstalledDataHostDir()) {
    if (std::optional<std::string> dos = DosDirectory(*data)) return *dos;
  }
  return DirectoryOf(GetModuleFileName());
}

std::string GetProfileDirectory() {
  const std::optional<std::string> data = InstalledDataHostDir();
  if (!data) return DirectoryOf(GetModuleFileName());
  const std::string config = ConfigHostDir();
  // The folder is made ready once per process (and again when tests move it).
  static std::string prepared;
  if (!config.empty() && prepared != *data + '\n' + config && MakeDirectories(config)) {
    CopyDefaults(*data, config);
    prepared = *data + '\n' + config;
  }
  // A folder outside every mapped drive cannot be named; the files then go to the current
  // directory, as for a module outside them.
  return DosDirectory(config).value_or(std::string());
}

std::string GetWindowsDirectory() {
  if (const char* windir = std::getenv("WINDIR"); windir && *windir) {
    if (std::optional<std::string> dos = DosDirectory(WithoutTrailingSlashes(windir))) return *dos;
  }
  return GetProfileDirectory();
}

}  // namespace sys
