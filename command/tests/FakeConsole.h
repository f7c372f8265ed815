#pragma once

#include <deque>
#include <string>

#include "command/core/Console.h"

// The console of the interpreter tests: typed lines and keys come from a script, what is
// written is kept; Ctrl+C is pressed when a chosen text appears in the output.
class FakeConsole : public command::Console {
 public:
  void Write(std::string_view oem) override {
    text.append(oem);
    if (!breakOn.empty() && oem.find(breakOn) != std::string::npos) {
      breakOn.clear();
      pending = true;
    }
  }
  bool ReadLine(std::string& oem) override {
    if (lines.empty()) return false;
    oem = lines.front();
    lines.pop_front();
    return true;
  }
  int ReadKey() override {
    if (keys.empty()) return -1;
    const int k = static_cast<unsigned char>(keys.front());
    keys.pop_front();
    return k;
  }
  void Clear() override { ++clears; }
  bool BreakPending() override { return pending; }
  void ClearBreak() override { pending = false; }
  ProgramInput TakeProgramInput(std::string& bytes) override {
    bytes += programInput;
    programInput.clear();
    return ProgramInput::End;
  }

  std::string text;
  std::deque<std::string> lines;
  std::deque<char> keys;
  std::string breakOn;
  std::string programInput;
  bool pending = false;
  int clears = 0;
};
