/*
 * Answers Windows-style system queries from the Linux host: version, mode flags, task count, free
 * memory and environment. Each call reads the host afresh and keeps no state. Where the host gives
 * no answer, the queries fall back to a plain value instead of reporting an error.
 */
#include "platform/system/SystemInfo.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system/CodePage.h"

extern char** environ;

namespace sys {
namespace {

constexpr uint32_t kWindowsMajor = 3;
constexpr uint32_t kWindowsMinor = 10;

// Leading decimal number of s at pos, advancing pos; 0 when there is none.
uint32_t ReadNumber(const char* s, size_t& pos) {
  uint32_t n = 0;
  while (s[pos] >= '0' && s[pos] <= '9') {
    n = n * 10 + static_cast<uint32_t>(s[pos] - '0');
    // Clamping inside the loop also prevents overflow, while the remaining digits are still
    // consumed: "300" yields 255 and pos stops behind the last 0.
    if (n > 0xFF) n = 0xFF;  // a version byte
    ++pos;
  }
  return n;
}

// MemAvailable counts what can be had without swapping: page cache that can be dropped too.
uint64_t AvailableMemory() {
  if (FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    unsigned long long kb = 0;
    bool found = false;
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
        found = true;
        break;
      }
    }
    std::fclose(f);
    if (found) return static_cast<uint64_t>(kb) * 1024;
  }
  // Reached when /proc/meminfo can't be opened or has no MemAvailable line. freeram counts units
  // of mem_unit bytes; widening before the multiplication keeps large sizes from overflowing 32
  // bits.
  struct sysinfo info;
  if (sysinfo(&info) == 0) return static_cast<uint64_t>(info.freeram) * info.mem_unit;
  return 0;
}

}  // namespace

uint32_t GetVersion() {
  uint32_t dosMajor = 0, dosMinor = 0;
  struct utsname name;
  if (uname(&name) == 0) {
    size_t pos = 0;
    dosMajor = ReadNumber(name.release, pos);
    if (name.release[pos] == '.') {
      ++pos;
      dosMinor = ReadNumber(name.release, pos);
    }
  }
  // The kernel release stands in for the DOS version in the high word, and the Windows major
  // version is the lowest byte: release "6.8.0" gives 0x06080A03.
  return (dosMajor << 24) | (dosMinor << 16) | (kWindowsMinor << 8) | kWindowsMajor;
}

uint32_t GetWinFlags() { return WF_PMODE | WF_ENHANCED | WF_80x87; }

int GetNumTasks() {
  DIR* proc = opendir("/proc");
  if (!proc) return 1;  // at least this program runs
  const uid_t me = getuid();
  int count = 0;
  while (dirent* entry = readdir(proc)) {
    const char* n = entry->d_name;
    // Process directories have purely numeric names; entries such as "self" are skipped.
    if (*n < '1' || *n > '9' || std::strspn(n, "0123456789") != std::strlen(n)) continue;
    struct stat st;
    const std::string path = std::string("/proc/") + n;
    // A process that ends between readdir and stat makes stat fail and isn't counted.
    if (stat(path.c_str(), &st) == 0 && st.st_uid == me) ++count;
  }
  closedir(proc);
  return count > 0 ? count : 1;
}

uint64_t GetFreeSpace() { return AvailableMemory(); }

uint64_t GlobalCompact() { return AvailableMemory(); }

std::vector<std::string> GetDOSEnvironment() {
  std::vector<std::string> entries;
  for (char** e = environ; e && *e; ++e) entries.push_back(Utf8ToAnsi(*e));
  return entries;
}

}  // namespace sys
