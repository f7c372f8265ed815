#pragma once

#include <gtest/gtest.h>

#include <string>

// A temporary tree seen as drives C: and D: for the duration of a test.
namespace dos::testing {

class DosTree : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Maps the drives anew ("C=...;E=...") and re-reads the table.
  void MapDrives(const std::string& table);

  /// Host helpers that bypass the DOS view.
  void WriteHost(const std::string& relative, const std::string& bytes, unsigned mode = 0644);
  std::string ReadHost(const std::string& relative);
  bool HostExists(const std::string& relative);
  void MakeHostDir(const std::string& relative);

  std::string c;  // host directory of C:
  std::string d;  // host directory of D:

 private:
  std::string base;
  std::string savedCwd;
  std::string savedDrives;
  bool hadDrives = false;
  std::string savedTmp;
  bool hadTmp = false;
};

}  // namespace dos::testing
