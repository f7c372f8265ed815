#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/Application.h"
#include "platform/gui/MdiFrame.h"
#include "platform/testing/ScriptedUser.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/QuilletHost.h"

namespace quillet::test {

struct Field {
  std::string name;
  char type;
  int length;
  int decimals = 0;
};

// A record as its field texts; each is laid out as dBase stores it (C, D, L, M left-aligned,
// N right-aligned) and given in code page 850 where it matters.
struct Row {
  std::vector<std::string> values;
  bool deleted = false;
};

/// The bytes of a dBase III+ table: header, descriptors, 0x0D, records, 0x1A.
std::string TableBytes(const std::vector<Field>& fields, const std::vector<Row>& rows,
                       uint8_t version = 0x03);
/// A table of `count` records of one C field "NR" holding the record number.
std::string NumberedTable(int32_t count);

// A temporary drive C:, Quillet's resources, an application with a scripted user and an MDI
// frame with Quillet's menu, in which the tests open browse windows.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes a file below the temporary drive's root.
  void WriteHostFile(const std::string& name, const std::string& bytes);
  std::string ReadHostFile(const std::string& name) const;
  std::string HostPath(const std::string& name) const { return root + "/" + name; }

  /// Writes the table as `name` (lower case on the host) and opens it in a browse window of
  /// the given client size.
  BrowseWindow* Browse(const std::string& name, const std::string& bytes, int width = 640,
                       int height = 300);
  /// The bytes of record n's field as stored in the file.
  std::string StoredField(const std::string& name, int32_t record, int offsetInRecord,
                          int length) const;

  std::string root;
  QuilletHost host;
  std::unique_ptr<gui::Application> app;
  std::unique_ptr<uitest::ScriptedUser> user;
  gui::MdiFrame* frame = nullptr;
};

}  // namespace quillet::test
