// The table engine under a sequence of operations that the input chooses (put a field, append,
// delete, undelete, pack, save as, close and reopen), checked after each against a plain model
// of the records: every record the engine shows, its flag and every field by index and by name
// are the model's. Field names repeat on purpose. At every reopen the file's bytes are checked
// too, and no temporary file is ever left behind.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/EngineFuzzHost.h"
#include "fuzz/FuzzSupport.h"
#include "platform/system/CodePage.h"
#include "quillet/engine/EngineStrings.h"
#include "quillet/engine/TableFile.h"

namespace {

using fuzzing::Check;
using quillet::FieldDescriptor;
using quillet::TableFile;

struct ModelField {
  std::string name;
  char type;
  uint8_t length;
  size_t offset;  // in the record image, after the flag
};

struct Model {
  std::vector<ModelField> fields;
  std::vector<std::string> records;  // whole images: flag and fields
  size_t recordLength = 1;
  // A reopened table that declares no code page may read as another by its text.
  sys::TextPage page = sys::TextPage::Cp850;

  std::string Blank() const { return std::string(recordLength, ' '); }

  std::string Shown(size_t record, size_t field) const {
    const ModelField& f = fields[field];
    std::string text = records[record].substr(f.offset, f.length);
    if (f.type != 'C') return text;
    text.erase(text.find_last_not_of(' ') + 1);
    return sys::TextToAnsi(page, text.data(), text.size());
  }
};

const char* const kNames[] = {"A", "B", "NAME"};
const char kTypes[] = {'C', 'N', 'D', 'L'};
const char* const kFiles[] = {"T.DBF", "U.DBF", "V.DBF"};

void CheckTable(TableFile& table, const Model& model) {
  Check(table.RecordCount() == static_cast<int32_t>(model.records.size()), "record count");
  Check(table.FieldCount() == static_cast<int16_t>(model.fields.size()), "field count");
  for (size_t k = 0; k < model.records.size(); ++k) {
    Check(table.ReadRecord(static_cast<int32_t>(k + 1)), "every record reads");
    Check(table.IsDeleted() == (model.records[k][0] == '*' ? 1 : 0), "deletion flag");
    for (size_t i = 0; i < model.fields.size(); ++i) {
      std::string text;
      Check(table.GetField(static_cast<int16_t>(i), text), "field by index");
      Check(text == model.Shown(k, i), "field text");
      size_t first = 0;
      while (model.fields[first].name != model.fields[i].name) ++first;
      const FieldDescriptor* field = nullptr;
      Check(table.GetFieldByName(model.fields[i].name, field, text) &&
                field == table.Field(static_cast<int16_t>(first)) &&
                text == model.Shown(k, first),
            "field by name is the first of that name");
    }
  }
}

// The bytes of a closed table file.
void CheckFile(const fuzzing::TempDrive& drive, const std::string& name, const Model& model) {
  const std::string bytes = drive.Read(sys::AnsiLower(name));  // new files are lower case
  const size_t headerLength = 33 + 32 * model.fields.size();
  const size_t n = model.records.size();
  Check(bytes.size() == headerLength + n * model.recordLength + 1, "file size");
  Check(static_cast<uint8_t>(bytes[4]) == (n & 0xFF) && static_cast<uint8_t>(bytes[5]) == (n >> 8 & 0xFF),
        "record count in the header");
  for (size_t k = 0; k < n; ++k)
    Check(bytes.compare(headerLength + k * model.recordLength, model.recordLength,
                        model.records[k]) == 0,
          "record bytes in the file");
  Check(bytes.back() == '\x1A', "end marker");
}

void CheckNoTemporaryFile(const fuzzing::TempDrive& drive) {
  for (const auto& entry : std::filesystem::directory_iterator(drive.root)) {
    const std::string name = entry.path().filename();
    Check(!(name.size() > 4 && name[0] == '~' && name.ends_with(".tmp")), "a temporary file left");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::EngineFuzzSetUp& setUp = fuzzing::FreshEngineSetUp();
  fuzzing::TempDrive& drive = setUp.drive;
  fuzzing::EngineFuzzHost& host = setUp.host;
  fuzzing::Input in(data, size);

  Model model;
  auto fields = std::make_unique<quillet::FieldList>();
  const unsigned fieldCount = in.Below(4) + 1;
  for (unsigned i = 0; i < fieldCount; ++i) {
    ModelField f;
    f.name = kNames[in.Below(3)];
    f.type = kTypes[in.Below(4)];
    f.length = static_cast<uint8_t>(f.type == 'L' ? 1 : f.type == 'D' ? 8 : in.Below(12) + 1);
    f.offset = model.recordLength;
    model.recordLength += f.length;
    model.fields.push_back(f);
    fields->Add({f.name, f.type, f.length, 0, 0});
  }
  host.backups = in.Below(2) == 1;

  std::string current = kFiles[0];
  std::unique_ptr<TableFile> table = TableFile::Create("C:\\" + current, fields);
  Check(table != nullptr, "create");
  for (size_t i = 0; i < model.fields.size(); ++i)
    Check(size_t{table->Field(static_cast<int16_t>(i))->Offset} + 1 == model.fields[i].offset,
          "field offsets");
  // A new table needs no backup; an opened or saved one gets it at its first change.
  bool modified = true;
  std::vector<std::string> backups;
  auto changed = [&] {
    if (modified) return;
    modified = true;
    if (host.backups) backups.push_back(sys::AnsiLower(current.substr(0, current.size() - 4)) + ".~db");
  };

  for (int step = 0; step < 64 && !in.Empty(); ++step) {
    const unsigned op = in.Below(7);
    const size_t n = model.records.size();
    if ((op == 0 || op == 2 || op == 3) && n == 0) continue;
    switch (op) {
      case 0: {  // put a field
        const size_t k = in.Below(static_cast<unsigned>(n));
        const size_t i = in.Below(static_cast<unsigned>(model.fields.size()));
        const std::string text = in.Text(14);
        const ModelField& f = model.fields[i];
        Check(table->ReadRecord(static_cast<int32_t>(k + 1)), "read before put");
        Check(table->PutField(*table->Field(static_cast<int16_t>(i)), text), "put");
        std::string stored = f.type == 'C' ? sys::AnsiToText(model.page, text, f.length) : text.substr(0, f.length);
        stored.resize(f.length, ' ');
        if (model.records[k].compare(f.offset, f.length, stored) != 0) changed();
        model.records[k].replace(f.offset, f.length, stored);
        break;
      }
      case 1:
        Check(table->AppendBlank(), "append");
        model.records.push_back(model.Blank());
        changed();
        break;
      case 2:
      case 3: {
        const size_t k = in.Below(static_cast<unsigned>(n));
        Check(table->ReadRecord(static_cast<int32_t>(k + 1)), "read before flag");
        Check(op == 2 ? table->MarkDeleted() : table->UnmarkDeleted(), "deletion flag");
        model.records[k][0] = op == 2 ? '*' : ' ';
        changed();
        break;
      }
      case 4:
        Check(table->Pack(), "pack");
        std::erase_if(model.records, [](const std::string& r) { return r[0] == '*'; });
        break;
      case 5: {
        const std::string target = kFiles[in.Below(3)];
        const bool saved = table->SaveAs("C:\\" + target);
        // A table cannot be saved over itself; it goes on with its file.
        Check(saved == (target != current), "save as");
        if (saved) {
          CheckFile(drive, current, model);
          CheckFile(drive, target, model);
          current = target;
          modified = false;
        }
        break;
      }
      case 6:
        table.reset();
        CheckFile(drive, current, model);
        table = TableFile::Open("C:\\" + current);
        Check(table != nullptr, "reopen");
        model.page = table->TextPage();
        modified = false;
        break;
    }
    Check(host.prompts == 0, "no question without a fault");
    Check(table->IsOpen(), "the table stays open");
    CheckTable(*table, model);
    CheckNoTemporaryFile(drive);
    Check(table->IsModified() == modified, "changed since opened or saved");
    for (const std::string& backup : backups)
      Check(std::filesystem::exists(drive.Host(backup)), "a changed table has its backup");
  }
  table.reset();
  CheckFile(drive, current, model);
  CheckNoTemporaryFile(drive);
  return 0;
}
