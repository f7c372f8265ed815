/*
 * Gives a test an empty directory of its own that the DOS layer sees as drive C:. SetUp has to
 * publish the mapping in DOSDRIVES before it reloads the drives, and only then can it select C:.
 * The file helpers go straight to the host directory, past the DOS layer.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"

namespace vexel::test {

// A temporary directory as drive C:, also the current directory.
class DriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/vexel-core-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    setenv("DOSDRIVES", ("C=" + root).c_str(), 1);
    dos::ReloadDrives();
    ASSERT_EQ(dos::SetCurrentDrive('C'), dos::kOk);
    ASSERT_EQ(dos::ChangeDir("C:\\"), dos::kOk);
  }
  void TearDown() override {
    dos::testing::ClearFaults();
    std::error_code ec;
    // Without the owner's write permission the directory would keep its entries, so the rights
    // come back before remove_all.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root, ec);
  }
  std::string HostPath(const std::string& name) const { return root + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root + "/" + name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(root + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    // A missing file reads as an empty string, just like an empty file; Exists tells the two
    // apart.
    bytes << in.rdbuf();
    return std::move(bytes).str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(root + "/" + name); }
  size_t FileCount() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(root)) ++n;
    return n;
  }

  std::string root;
};

}  // namespace vexel::test
