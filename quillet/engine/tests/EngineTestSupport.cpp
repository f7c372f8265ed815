/*
 * Supplies engine tests with a scripted host, a builder for table files and a temporary directory
 * that serves as drive C:. A test queues the prompts it expects; when the engine asks something,
 * the host takes the front entry, compares it and returns the queued answer. SetUp must map the
 * drive and install the host before engine code runs, and TearDown reports prompts that never came
 * before it removes the directory.
 */
#include "quillet/engine/tests/EngineTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"
#include "platform/system/CodePage.h"
#include "quillet/engine/EngineStrings.h"

namespace quillet::testing {

namespace fs = std::filesystem;

// The values follow the member order of Expected; a new member there must go at the end or be
// added here too.
void FakeEngineHost::ExpectRetry(uint16_t code, const std::string& caption, uint16_t answer) {
  expected.push_back({Kind::Retry, code, caption, std::nullopt, 0, answer});
}

void FakeEngineHost::ExpectRetryAnyCaption(uint16_t code, uint16_t answer) {
  expected.push_back({Kind::Retry, code, "", std::nullopt, 0, answer, true});
}

void FakeEngineHost::ExpectMessage(const std::string& text, std::optional<std::string> caption,
                                   unsigned style) {
  expected.push_back({Kind::Message, 0, text, std::move(caption), style, 0});
}

void FakeEngineHost::ExpectOutOfMemory() {
  Expected e{};
  e.kind = Kind::OutOfMemory;
  expected.push_back(e);
}

void FakeEngineHost::VerifyDone() {
  for (const Expected& e : expected)
    ADD_FAILURE() << "expected prompt not shown: " << (e.kind == Kind::Retry ? "retry " : "")
                  << e.code << " " << sys::AnsiToUtf8(e.text);
  // Emptied so that a second call, such as the one in TearDown after a test's own, does not report
  // the same prompts again.
  expected.clear();
}

// Logs the prompt and runs the callback before looking at the queue, so both happen for unexpected
// prompts too. On a mismatch of kind the front entry stays queued, and VerifyDone will report it
// as well.
bool FakeEngineHost::Next(Kind kind, Expected& out, const std::string& shown) {
  log.push_back(shown);
  if (whilePrompted) whilePrompted();
  if (expected.empty() || expected.front().kind != kind) {
    ADD_FAILURE() << "unexpected prompt: " << sys::AnsiToUtf8(shown);
    return false;
  }
  out = expected.front();
  expected.pop_front();
  return true;
}

uint16_t FakeEngineHost::ReportIOError(uint16_t code, const std::string& caption) {
  Expected e{};
  const std::string shown = "retry " + std::to_string(code) + " " + caption;
  // Abort rather than Retry for an unexpected question: a caller that repeats on Retry could
  // otherwise ask without end.
  if (!Next(Kind::Retry, e, shown)) return IoAbort;
  retryCaptions.push_back(caption);
  EXPECT_EQ(e.code, code) << shown;
  if (!e.anyCaption) {
    EXPECT_EQ(e.text, caption) << shown;
  }
  return e.answer;
}

void FakeEngineHost::OutOfMemoryMessage() {
  Expected e{};
  Next(Kind::OutOfMemory, e, "out of memory");
}

int FakeEngineHost::MessageBox(const std::string& text, const char* captionOrNull,
                               unsigned style) {
  Expected e{};
  const std::string shown = "message " + text;
  if (!Next(Kind::Message, e, shown)) return IDOK;
  // The engine passes ANSI text while tests write their expectation in UTF-8, so the shown text is
  // converted before it is compared.
  EXPECT_EQ(sys::AnsiToUtf8(text), e.text);
  EXPECT_EQ(captionOrNull != nullptr, e.caption.has_value()) << shown;
  if (captionOrNull && e.caption) {
    EXPECT_EQ(sys::AnsiToUtf8(captionOrNull), *e.caption);
  }
  EXPECT_EQ(style, e.style) << shown;
  return IDOK;
}

// Returns the depth after counting this call, and EndWaitCursor must get that number back. Two
// nested calls return 1 and 2; ending 1 while 2 is still open fails the test.
int FakeEngineHost::BeginWaitCursor() {
  ++waitCursorCalls;
  return ++waitDepth;
}

void FakeEngineHost::EndWaitCursor(int previous) {
  EXPECT_EQ(previous, waitDepth) << "wait cursors not nested";
  --waitDepth;
}

// Accepts only the query for the backups option with default 1; another key or default fails the
// test, though the backups value is returned all the same.
int FakeEngineHost::ReadProfileInt(int sectionId, int keyId, int def) {
  EXPECT_EQ(sectionId, IDS_CONFIG_SECTION);
  EXPECT_EQ(keyId, IDS_BACKUPS_KEY);
  EXPECT_EQ(def, 1);
  ++profileReads;
  return backups;
}

TableImage& TableImage::Field(const std::string& name, char type, uint8_t length,
                              uint8_t decimals) {
  fields.push_back({name, type, length, decimals});
  return *this;
}

// Pads or cuts the values to the fields declared so far, so the Field calls have to come first.
// Missing values become blanks, and surplus ones are ignored.
TableImage& TableImage::Record(const std::vector<std::string>& values, bool deleted) {
  std::string record(1, deleted ? '*' : ' ');
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string v = i < values.size() ? values[i] : std::string();
    v.resize(fields[i].length, ' ');
    record += v;
  }
  records.push_back(record);
  return *this;
}

uint16_t TableImage::RealRecordLength() const {
  uint16_t length = 1;
  for (const FieldSpec& f : fields) length = static_cast<uint16_t>(length + f.length);
  return length;
}

// 32 bytes of header, 32 for each field and 1 for the closing 0x0D: two fields give 97.
uint16_t TableImage::RealHeaderLength() const {
  return static_cast<uint16_t>(32 * fields.size() + 33);
}

// Follows the header's lengths, overridden ones included. With fields of 10 and 8 bytes a record
// takes 19, so record 3 starts at 97 + 2 * 19 = 135.
size_t TableImage::RecordAt(int k) const {
  return headerLength.value_or(RealHeaderLength()) +
         size_t(k - 1) * recordLength.value_or(RealRecordLength());
}

// The overrides change only what the header claims; the descriptors and records are written at
// their real size. That is how a test gets a header that disagrees with its file.
std::string TableImage::Bytes() const {
  std::string out(32, '\0');
  auto put16 = [&](size_t at, uint16_t v) {
    out[at] = char(v & 0xFF);
    out[at + 1] = char(v >> 8);
  };
  out[0] = char(version);
  out[1] = char(date[0]);
  out[2] = char(date[1]);
  out[3] = char(date[2]);
  const uint32_t count = uint32_t(numRecords.value_or(int32_t(records.size())));
  for (int i = 0; i < 4; ++i) out[4 + i] = char((count >> (8 * i)) & 0xFF);
  put16(8, headerLength.value_or(RealHeaderLength()));
  put16(10, recordLength.value_or(RealRecordLength()));
  for (const FieldSpec& f : fields) {
    std::string d(32, '\0');
    // A name of up to ten bytes keeps a zero behind it, before the type at offset 11.
    std::copy(f.name.begin(), f.name.end(), d.begin());
    d[11] = f.type;
    d[16] = char(f.length);
    d[17] = char(f.decimals);
    out += d;
  }
  out += '\x0D';
  for (const std::string& r : records) out += r;
  if (endMarker) out += '\x1A';
  return out;
}

void EngineTest::SetUp() {
  // A writable array, because mkdtemp puts the chosen name in place of the X's.
  char pattern[] = "/tmp/quillet-engine-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root = pattern;
  // The mapping has to be in the environment before ReloadDrives is called.
  setenv("DOSDRIVES", ("C=" + root).c_str(), 1);
  dos::ReloadDrives();
  dos::testing::ClearFaults();
  RegisterEngineStrings();
  SetEngineHost(&host);
}

void EngineTest::TearDown() {
  host.VerifyDone();
  EXPECT_EQ(host.waitDepth, 0) << "wait cursor left on";
  // Unset here because the host is a member of the fixture and is destroyed with it.
  SetEngineHost(nullptr);
  dos::testing::ClearFaults();
  // Tests take permissions away from files and folders; the owner gets them back first, since a
  // folder without them could not be emptied. The error code keeps a failed cleanup from throwing.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root, ec);
}

void EngineTest::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(Host(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string EngineTest::ReadFile(const std::string& name) const {
  std::ifstream in(Host(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool EngineTest::HostExists(const std::string& name) const { return fs::exists(Host(name)); }

std::vector<std::string> EngineTest::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename());
  // Directory order is unspecified, so the names are sorted to be comparable with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// Goes from the highest byte down: 01 02 00 00 gives 0x201. A string that is too short throws
// through at() instead of being read past its end.
uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes.at(at + size_t(i)));
  return v;
}

uint16_t Le16(const std::string& bytes, size_t at) {
  return uint16_t(uint8_t(bytes.at(at)) | uint8_t(bytes.at(at + 1)) << 8);
}

}  // namespace quillet::testing
