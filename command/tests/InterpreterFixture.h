#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "command/core/Interpreter.h"
#include "command/tests/FakeConsole.h"

// A temporary directory as drive C: (and another as D:), an interpreter on a fake console,
// and host helpers that bypass the DOS view.
class InterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs each line (UTF-8 here) as typed at the prompt; returns what the console got from them, in UTF-8.
  std::string Run(const std::vector<std::string>& lines);
  std::string Run(const std::string& line) { return Run(std::vector<std::string>{line}); }

  void Write(const std::string& relative, const std::string& bytes, unsigned mode = 0644);
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeDir(const std::string& relative);
  /// Names in a host directory of C:, sorted.
  std::vector<std::string> List(const std::string& relative = "") const;

  FakeConsole console;
  std::unique_ptr<command::Interpreter> interpreter;
  std::string c, d;  // host directories of C: and D:

 private:
  std::string base, savedCwd, savedDrives;
  bool hadDrives = false;
};
