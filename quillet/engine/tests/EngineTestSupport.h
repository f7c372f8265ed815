#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillet/engine/EngineHost.h"

namespace quillet::testing {

// Scripted host: a test queues the prompts it expects, in order, with their answers; any
// other prompt fails the test with its text. Every prompt is also logged.
class FakeEngineHost : public EngineHost {
 public:
  enum class Kind { Retry, Message, OutOfMemory };
  struct Expected {
    Kind kind;
    uint16_t code = 0;         // Retry
    std::string text;          // Message, or the caption of a Retry
    std::optional<std::string> caption;  // Message; nullopt = no caption
    unsigned style = 0;
    uint16_t answer = 0;
    bool anyCaption = false;
  };

  void ExpectRetry(uint16_t code, const std::string& caption, uint16_t answer);
  /// A retry question whose caption (a temporary file's name) the test cannot know.
  void ExpectRetryAnyCaption(uint16_t code, uint16_t answer);
  void ExpectMessage(const std::string& text, std::optional<std::string> caption, unsigned style);
  void ExpectOutOfMemory();
  /// Fails the test when expected prompts were not shown.
  void VerifyDone();

  uint16_t ReportIOError(uint16_t code, const std::string& caption) override;
  void OutOfMemoryMessage() override;
  int MessageBox(const std::string& text, const char* captionOrNull, unsigned style) override;
  int BeginWaitCursor() override;
  void EndWaitCursor(int previous) override;
  int ReadProfileInt(int sectionId, int keyId, int def) override;

  /// Runs while a prompt is up, as the event loop of a message box would (a repaint reading
  /// other records).
  std::function<void()> whilePrompted;
  int backups = 1;           // value of the backups option
  int profileReads = 0;
  int waitCursorCalls = 0;   // BeginWaitCursor calls
  int waitDepth = 0;         // open BeginWaitCursor calls
  std::vector<std::string> log;
  std::vector<std::string> retryCaptions;

 private:
  bool Next(Kind kind, Expected& out, const std::string& shown);
  std::deque<Expected> expected;
};

// A table file written from a few lines, so each test shows the bytes it relies on. Values are
// OEM bytes, filled with blanks on the right to the field's length.
class TableImage {
 public:
  TableImage& Version(uint8_t v) { version = v; return *this; }
  TableImage& Date(uint8_t y, uint8_t m, uint8_t d) { date = {y, m, d}; return *this; }
  TableImage& Field(const std::string& name, char type, uint8_t length, uint8_t decimals = 0);
  TableImage& Record(const std::vector<std::string>& values, bool deleted = false);
  TableImage& HeaderLength(uint16_t v) { headerLength = v; return *this; }
  TableImage& RecordLength(uint16_t v) { recordLength = v; return *this; }
  TableImage& NumRecords(int32_t v) { numRecords = v; return *this; }
  TableImage& NoEndMarker() { endMarker = false; return *this; }

  std::string Bytes() const;
  /// Offset of record k (from 1), its deletion flag.
  size_t RecordAt(int k) const;

 private:
  struct FieldSpec {
    std::string name;
    char type;
    uint8_t length;
    uint8_t decimals;
  };
  uint8_t version = 0x03;
  std::vector<uint8_t> date = {99, 1, 2};
  std::vector<FieldSpec> fields;
  std::vector<std::string> records;  // whole records with the flag
  std::optional<uint16_t> headerLength, recordLength;
  std::optional<int32_t> numRecords;
  bool endMarker = true;
  uint16_t RealRecordLength() const;
  uint16_t RealHeaderLength() const;
};

// A temporary directory as drive C:, the scripted host and the engine's strings.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// "C:\NAME" for a file of the temporary drive.
  static std::string Dos(const std::string& name) { return "C:\\" + name; }
  /// Host path of a file in the temporary directory.
  std::string Host(const std::string& name) const { return root + "/" + name; }
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  bool HostExists(const std::string& name) const;
  /// Names in the temporary directory, sorted.
  std::vector<std::string> Entries() const;

  FakeEngineHost host;
  std::string root;
};

/// Little-endian integers from a byte string.
uint32_t Le32(const std::string& bytes, size_t at);
uint16_t Le16(const std::string& bytes, size_t at);

}  // namespace quillet::testing
