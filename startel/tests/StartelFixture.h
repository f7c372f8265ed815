#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/ScriptedUser.h"
#include "startel/ui/LaunchDialog.h"
#include "startel/ui/StartelApp.h"

namespace startel::test {

// Startel over a temporary drive C:, with its program in C:\PROG (where STARTEL.INI lies), a
// Windows directory C:\WIN with a WIN.INI, and the current directory C:\.
class StartelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Makes the application and its launch window, as the program starts.
  void Start();

  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  /// A file the user may execute.
  void WriteProgram(const std::string& name) const;
  /// Writes STARTEL.INI with these lines below [Voreinstellungen].
  void Ini(const std::string& lines) const;
  std::string IniText() const { return Read("prog/startel.ini"); }
  /// The value under a key of STARTEL.INI, "(none)" when it is missing.
  std::string IniValue(const std::string& key) const;

  /// Types into the name field and runs Ok as the button does; true when the window went.
  bool TypeAndOk(const std::string& name);

  std::string root;
  std::unique_ptr<StartelApp> app;
  std::unique_ptr<uitest::ScriptedUser> user;
  LaunchDialog* launch = nullptr;
};

}  // namespace startel::test
