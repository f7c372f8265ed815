#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command/core/LineParser.h"

// How names look and change in the file commands. Names here are ANSI, as the DOS view has them.
namespace command {

/// True when the name fits DOS's 8.3 form (one dot at most, no blanks, at most eight and
/// three characters).
bool IsShortName(const std::string& name);

/// REN's and COPY's target pattern applied to a name: per part (before and after the last
/// dot), '?' takes the character at its place, '*' the rest of the part.
std::string ApplyNamePattern(const std::string& name, const std::string& pattern);

/// 1234567 -> "1.234.567".
std::string WithThousandsDots(int64_t value);

bool HasWildcards(const std::string& name);

/// A name typed in code page 850 as the DOS view takes it (ANSI), and back for showing.
std::string ToDos(const std::string& oem);
std::string Shown(const std::string& ansi);
/// True when the DOS name is an existing directory.
bool IsDirectory(const std::string& dosName);
/// "C:\DIR" and "NAME" give "C:\DIR\NAME"; after "C:\" or "C:" the name follows directly.
std::string JoinDir(const std::string& dir, const std::string& name);

/// The arguments of an internal command with its switches apart.
struct Arguments {
  std::vector<std::string> names;
  std::vector<Switch> switches;
  bool Has(char letter) const;
  const Switch* Find(char letter) const;
};
/// False (and `bad` the offending switch as typed) when a switch is not among `allowed`.
bool ReadArguments(const std::string& tail, const std::string& allowed, Arguments& args, std::string& bad);

}  // namespace command
