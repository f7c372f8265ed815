#pragma once

// What the benchmarks share: an engine host that asks nothing, a temporary drive C: and the
// leading bytes of a dBase III+ table.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/dos/DosPath.h"
#include "quillet/engine/EngineHost.h"

namespace bench {

// Asks nothing and makes no backups.
class QuietHost final : public quillet::EngineHost {
 public:
  uint16_t ReportIOError(uint16_t, const std::string&) override { return IoAbort; }
  void OutOfMemoryMessage() override {}
  int MessageBox(const std::string&, const char*, unsigned) override { return IDOK; }
  int BeginWaitCursor() override { return 0; }
  void EndWaitCursor(int) override {}
  int ReadProfileInt(int, int, int) override { return 0; }
};

/// A temporary host directory mapped as drive C: for the whole run, removed at exit; the quiet
/// host answers the engine meanwhile.
inline const std::string& TemporaryDrive() {
  static const std::string root = [] {
    char pattern[] = "/tmp/quillet-bench-XXXXXX";
    std::string dir = mkdtemp(pattern);
    setenv("DOSDRIVES", ("C=" + dir).c_str(), 1);
    dos::ReloadDrives();
    static QuietHost host;
    quillet::SetEngineHost(&host);
    // The static string is gone by the time exit handlers run: keep the path apart.
    static const std::string* const removeAtExit = new std::string(dir);
    std::atexit([] { std::filesystem::remove_all(*removeAtExit); });
    return dir;
  }();
  return root;
}

struct Field {
  const char* name;
  char type;
  int length;
  int decimals = 0;
};

/// Header, field descriptors and terminator of a table of `records` records.
inline std::string TableHead(int32_t records, std::initializer_list<Field> fields) {
  const auto headerLength = static_cast<uint16_t>(32 * fields.size() + 33);
  uint16_t recordLength = 1;
  for (const Field& f : fields) recordLength = static_cast<uint16_t>(recordLength + f.length);
  std::string head(32, '\0');
  head[0] = 0x03;
  for (int i = 0; i < 4; ++i) head[4 + i] = char((uint32_t(records) >> (8 * i)) & 0xFF);
  head[8] = char(headerLength & 0xFF), head[9] = char(headerLength >> 8);
  head[10] = char(recordLength & 0xFF), head[11] = char(recordLength >> 8);
  for (const Field& f : fields) {
    std::string d(32, '\0');
    d.replace(0, std::string(f.name).size(), f.name);
    d[11] = f.type, d[16] = char(f.length), d[17] = char(f.decimals);
    head += d;
  }
  return head + '\x0D';
}

}  // namespace bench
