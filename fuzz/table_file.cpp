// Table files of any content: opening never crashes, reads only within the file and the record
// buffer, and every field of every record (of the first few hundred) can be read; a pack of a
// table that opened keeps its header bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/dos/DosPath.h"
#include "quillet/engine/TableFile.h"

namespace {

std::string Directory() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/fuzz-table-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    setenv("DOSDRIVES", (std::string("C=") + made).c_str(), 1);
    dos::ReloadDrives();
    return std::string(made);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = Directory();
  // The first byte says whether a .cpg lies beside the table, and the next ones hold its text.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string cpg;
  if (!bytes.empty() && (bytes[0] & 1)) {
    const size_t n = std::min<size_t>(bytes.size() - 1, (uint8_t(bytes[0]) >> 1) & 0x0F);
    cpg = bytes.substr(1, n);
    bytes.erase(0, 1 + n);
  }
  std::ofstream(dir + "/t.dbf", std::ios::binary | std::ios::trunc) << bytes;
  if (cpg.empty())
    unlink((dir + "/t.cpg").c_str());
  else
    std::ofstream(dir + "/t.cpg", std::ios::binary | std::ios::trunc) << cpg;

  std::unique_ptr<quillet::TableFile> table = quillet::TableFile::Open("C:\\T.DBF");
  if (!table) return 0;
  const int32_t count = std::min<int32_t>(table->RecordCount(), 300);
  for (int32_t k = 1; k <= count; ++k) {
    if (!table->ReadRecord(k)) __builtin_trap();  // the file holds every record it counts
    for (int16_t f = 0; f < table->FieldCount(); ++f) {
      std::string text;
      if (!table->GetField(f, text) || text.size() > 255) __builtin_trap();
    }
    if (table->IsDeleted() < 0) __builtin_trap();
  }
  const uint16_t headerLength = table->GetHeader().HeaderLength;
  if (table->RecordCount() <= 300 && table->Pack()) {
    table.reset();
    std::ifstream in(dir + "/t.dbf", std::ios::binary);
    std::string packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the record count (4..7) and the date (1..3) of the header change.
    if (packed.size() < headerLength || packed.substr(8, headerLength - 8) != bytes.substr(8, headerLength - 8) ||
        packed[0] != bytes[0])
      __builtin_trap();
  }
  return 0;
}
