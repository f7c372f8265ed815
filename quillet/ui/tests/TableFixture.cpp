/*
 * Builds dBase table images in memory, puts them in a temporary folder that stands for drive C:,
 * and opens them in browse windows for tests to drive. SetUp has to succeed first, because the
 * file helpers build on root and Browse needs frame. Browse writes the bytes, opens the file again
 * through its DOS path and gives the table to a new window. StoredField goes the other way: it
 * finds a field through the header now on disk, so a test sees what was really saved and not what
 * the window holds.
 */
#include "quillet/ui/tests/TableFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos/DosPath.h"
#include "platform/gui/MdiClient.h"
#include "platform/system/Module.h"
#include "platform/system/Resources.h"
#include "platform/testing/Input.h"
#include "quillet/engine/EngineStrings.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/resources/QuilletResources.h"

namespace quillet::test {

namespace {

// Overwrites bytes that s already has, lowest byte first, and never extends s. The value 65 in two
// bytes becomes 0x41 0x00.
void PutLE(std::string& s, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string TableBytes(const std::vector<Field>& fields, const std::vector<Row>& rows,
                       uint8_t version) {
  // The extra byte is the deletion mark in front of the fields: one field of length 6 makes
  // records of 7 bytes.
  int recordLength = 1;
  for (const Field& f : fields) recordLength += f.length;
  std::string out(32, '\0');
  out[0] = static_cast<char>(version);
  // These bytes are constant, so equal arguments give equal images and a test can compare a whole
  // file with a second call's result.
  out[1] = 26, out[2] = 1, out[3] = 15;
  PutLE(out, 4, static_cast<uint32_t>(rows.size()), 4);
  // The 33 is the 32-byte header plus the 0x0D after the descriptors. One field gives 65, the
  // offset of the first record.
  PutLE(out, 8, static_cast<uint32_t>(32 * fields.size() + 33), 2);
  PutLE(out, 10, static_cast<uint32_t>(recordLength), 2);
  for (const Field& f : fields) {
    std::string d(32, '\0');
    // As many bytes go out as come in, so the descriptor stays 32 long. A name of up to 10
    // characters leaves a zero before the type at byte 11.
    d.replace(0, f.name.size(), f.name);
    d[11] = f.type;
    d[16] = static_cast<char>(f.length);
    d[17] = static_cast<char>(f.decimals);
    out += d;
  }
  out += '\x0d';
  for (const Row& row : rows) {
    out += row.deleted ? '*' : ' ';
    for (size_t i = 0; i < fields.size(); ++i) {
      // A row with fewer values than fields is filled up with blanks.
      std::string v = i < row.values.size() ? row.values[i] : "";
      size_t len = static_cast<size_t>(fields[i].length);
      // Cutting first keeps the unsigned len - v.size() below from wrapping around.
      if (v.size() > len) v.resize(len);
      if (fields[i].type == 'N')
        out += std::string(len - v.size(), ' ') + v;
      else
        out += v + std::string(len - v.size(), ' ');
    }
  }
  out += '\x1a';
  return out;
}

std::string NumberedTable(int32_t count) {
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(count));
  for (int32_t i = 1; i <= count; ++i) rows.push_back({{std::to_string(i)}});
  return TableBytes({{"NR", 'C', 6}}, rows);
}

void BrowserTest::SetUp() {
  // mkdtemp writes the folder's name over the X characters, so this must be a writable array.
  char pattern[] = "/tmp/quillet-ui-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root = pattern;
  setenv("DOSDRIVES", ("C=" + root).c_str(), 1);
  dos::ReloadDrives();
  ASSERT_EQ(dos::SetCurrentDrive('C'), dos::kOk);
  ASSERT_EQ(dos::ChangeDir("C:\\"), dos::kOk);
  sys::SetModuleFileNameForTesting("C:\\QUILLET.EXE");
  RegisterQuilletResources();
  RegisterEngineStrings();
  // The engine's questions reach the scripted user as they reach the person at the screen.
  SetEngineHost(&host);
  app = std::make_unique<gui::Application>("Quillet");
  user = std::make_unique<uitest::ScriptedUser>(*app);
  auto mainWindow = std::make_unique<gui::MdiFrame>("Quillet", MainMenu(), POS_WINDOW_MENU);
  // The application takes ownership below; this pointer is good only as long as app lives.
  frame = mainWindow.get();
  app->SetMainWindow(std::move(mainWindow));
  ASSERT_TRUE(app->CreateMainWindow());
  frame->MoveWindow(gui::Rect::FromSize(0, 0, 1000, 700));
  uitest::ProcessEvents();
}

void BrowserTest::TearDown() {
  // The scripted user was built on *app, so it goes before it. The engine host stays set until the
  // application and its windows are gone.
  user.reset();
  app.reset();
  SetEngineHost(nullptr);
  sys::SetModuleFileNameForTesting("");
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void BrowserTest::WriteHostFile(const std::string& name, const std::string& bytes) {
  // An existing file is truncated and stays the same file, unlike one renamed over it.
  std::ofstream out(HostPath(name), std::ios::binary);
  out << bytes;
}

std::string BrowserTest::ReadHostFile(const std::string& name) const {
  std::ifstream in(HostPath(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

BrowseWindow* BrowserTest::Browse(const std::string& name, const std::string& bytes, int width,
                                  int height) {
  WriteHostFile(name, bytes);
  std::unique_ptr<TableFile> table = TableFile::Open("C:\\" + name);
  if (!table) {
    ADD_FAILURE() << "cannot open " << name;
    // ASSERT macros need a void function, so the failure is recorded here and the caller checks
    // for null.
    return nullptr;
  }
  auto* window = new BrowseWindow(*frame, std::move(table));
  if (!frame->GetClient()->CreateChild(window)) {
    ADD_FAILURE() << "cannot create the window of " << name;
    return nullptr;
  }
  // The client area of the window gets the size asked for.
  gui::Rect outer = window->GetWindowRect();
  gui::Rect client = window->GetClientRect();
  // Outer minus client size is the border: if that is 8 pixels across, a width of 640 needs a
  // window of 648.
  window->MoveWindow(gui::Rect::FromSize(0, 0, width + outer.Width() - client.Width(),
                                         height + outer.Height() - client.Height()));
  uitest::ProcessEvents();
  return window;
}

// Records count from 1, and offsetInRecord starts after the deletion mark. In a NumberedTable,
// record 4 at offset 0 lies at 65 + 3 * 7 + 1 = 87. A field that runs past the end of the file
// gives an empty string.
std::string BrowserTest::StoredField(const std::string& name, int32_t record, int offsetInRecord,
                                     int length) const {
  std::string bytes = ReadHostFile(name);
  size_t headerLength = static_cast<uint8_t>(bytes[8]) | (static_cast<uint8_t>(bytes[9]) << 8);
  size_t recordLength = static_cast<uint8_t>(bytes[10]) | (static_cast<uint8_t>(bytes[11]) << 8);
  size_t at = headerLength + static_cast<size_t>(record - 1) * recordLength + 1 +
              static_cast<size_t>(offsetInRecord);
  return at + length <= bytes.size() ? bytes.substr(at, static_cast<size_t>(length)) : "";
}

}  // namespace quillet::test
