#pragma once

#include <optional>
#include <string>

namespace gui {

/// The first step of every program's main, before anything of the program is made: with
/// "--help" as the first argument the usage text goes to standard output and the answer is 0,
/// the exit code. Otherwise there is no answer and the program goes on. A program that then
/// finds no display says so in one line on standard error and ends with kNoDisplayExit, not
/// with an abort (the platform's start of the Qt application sees to it).
std::optional<int> CheckProgramStart(int argc, char** argv, const std::string& usage);

/// The exit code of a program started where it cannot reach a display.
constexpr int kNoDisplayExit = 2;

}  // namespace gui
