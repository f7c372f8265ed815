// Opening and reading a table of any bytes: the table opens exactly when its header, field
// descriptors and records are all there and fit together, and then every record, deletion flag
// and field (by index and by name) reads as the file's bytes say. Reading never writes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/EngineFuzzHost.h"
#include "fuzz/FuzzSupport.h"
#include "platform/system/CodePage.h"
#include "quillet/engine/EngineStrings.h"
#include "quillet/engine/TableFile.h"

namespace {

using fuzzing::Check;

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + size_t(i)]);
  return v;
}

struct Layout {
  bool valid = false;
  int32_t count = 0;
  uint16_t headerLength = 0, recordLength = 0;
  std::vector<std::pair<std::string, uint8_t>> fields;  // name, length
  std::vector<char> types;
};

// What a dBase III+ reader makes of the bytes, worked out here on its own.
Layout Expect(const std::string& b) {
  Layout l;
  if (b.size() < 32) return l;
  const uint8_t version = static_cast<uint8_t>(b[0]);
  l.count = static_cast<int32_t>(Le(b, 4, 4));
  l.headerLength = static_cast<uint16_t>(Le(b, 8, 2));
  l.recordLength = static_cast<uint16_t>(Le(b, 10, 2));
  if ((version & 7) != 3 || l.recordLength == 0 || l.count < 0) return l;
  // The descriptors lie between the 32 header bytes and the records, and end at the 0x0D
  // terminator or with the header; a descriptor cut by the records is refused. The one byte a
  // header of whole descriptors leaves is the terminator's, whatever it holds.
  if (l.headerLength < 33 || l.headerLength > b.size()) return l;
  const std::string area = b.substr(32, l.headerLength - 32);
  size_t n = 0;
  while ((n + 1) * 32 <= area.size() && area[n * 32] != '\r') ++n;
  if (n * 32 + 1 < area.size() && area[n * 32] != '\r' && area[n * 32] != 0) return l;
  uint64_t used = 1;
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 32 + 32 * i;
    std::string name = b.substr(at, 10);
    name.resize(std::strlen(name.c_str()));
    l.fields.emplace_back(name, static_cast<uint8_t>(b[at + 16]));
    l.types.push_back(b[at + 11]);
    used += static_cast<uint8_t>(b[at + 16]);
  }
  if (used > l.recordLength) return l;
  if (uint64_t(l.headerLength) + uint64_t(l.count) * l.recordLength > b.size()) return l;
  l.valid = true;
  return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::EngineFuzzSetUp& setUp = fuzzing::FreshEngineSetUp();
  fuzzing::TempDrive& drive = setUp.drive;
  fuzzing::EngineFuzzHost& host = setUp.host;

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  drive.Write("t.dbf", data, size);
  const Layout expected = Expect(bytes);

  std::unique_ptr<quillet::TableFile> table = quillet::TableFile::Open("C:\\T.DBF");
  Check((table != nullptr) == expected.valid, "a table opens exactly when it is sound");
  if (!table) {
    Check(host.prompts > 0, "a refused table is explained");
  } else {
    Check(host.prompts == 0, "a sound table opens without a question");
    Check(table->RecordCount() == expected.count, "record count");
    Check(table->FieldCount() == static_cast<int16_t>(expected.fields.size()), "field count");
    std::string text;
    Check(!table->GetField(-1, text) && !table->GetField(table->FieldCount(), text),
          "no field outside the list");
    Check(!table->ReadRecord(0) && !table->ReadRecord(expected.count + 1) &&
              !table->ReadRecord(-1),
          "no record outside the table");
    for (int32_t k = 1; k <= expected.count; ++k) {
      Check(table->ReadRecord(k), "every record reads");
      const size_t at = size_t(expected.headerLength) + size_t(k - 1) * expected.recordLength;
      Check(table->IsDeleted() == (bytes[at] == '*' ? 1 : 0), "deletion flag");
      size_t offset = at + 1;
      for (int16_t i = 0; i < table->FieldCount(); ++i) {
        const auto& [name, length] = expected.fields[size_t(i)];
        std::string want = bytes.substr(offset, length);
        offset += length;
        // Texts and names are read in the table's own code page; ASCII is the same in each.
        const bool ascii = std::all_of(want.begin(), want.end(), [](char c) { return c >= 0; });
        if (expected.types[size_t(i)] == 'C') want.erase(want.find_last_not_of(' ') + 1);
        const quillet::FieldDescriptor* field = nullptr;
        Check(table->GetField(i, field, text) && field == table->Field(i), "field by index");
        Check(expected.types[size_t(i)] != 'C' || !ascii || text == want,
              "field text is the file's bytes");
        Check(expected.types[size_t(i)] == 'C' || text == want, "field bytes are the file's");
        char room[quillet::kMaxFieldText];
        size_t roomLength = 0;
        Check(table->GetField(i, room, roomLength) && std::string(room, roomLength) == text,
              "field into the caller's room reads as into a string");
        const bool asciiName = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0; });
        Check((!asciiName || field->Name == name) && field->Length == length, "descriptor");
        // By name the first field of that name answers.
        int16_t first = 0;
        while (table->Field(first)->Name != table->Field(i)->Name) ++first;
        std::string byName;
        Check(table->GetFieldByName(table->Field(i)->Name, field, byName) &&
                  field == table->Field(first),
              "field by name");
        std::string again;
        table->GetField(first, again);
        Check(byName == again, "field by name reads as by index");
      }
    }
    std::string untouched = "x";
    const quillet::FieldDescriptor* none = nullptr;
    // Names hold at most 10 characters.
    Check(!table->GetFieldByName("NO_SUCH_FIELD", none, untouched) &&
              untouched == "x" && none == nullptr,
          "an unknown name finds nothing");
    table->Close();
  }
  Check(drive.Read("t.dbf") == bytes, "reading never writes");
  Check(drive.EntryCount() == 1, "reading leaves no file behind");
  return 0;
}
