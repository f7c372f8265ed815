#pragma once

#include <string>
#include <string_view>

// What the interpreter talks to: the DOS window, or a script in tests. Texts are code page
// 850 bytes.
namespace command {

class Console {
 public:
  virtual ~Console() = default;
  virtual void Write(std::string_view oem) = 0;
  /// A line typed by the user, without its line end; false when no more input will come (the
  /// window closed). A Ctrl+C during the line answers true with the break pending.
  virtual bool ReadLine(std::string& oem) = 0;
  /// One key as an OEM character; -1 when no more input will come.
  virtual int ReadKey() = 0;
  virtual void Clear() = 0;
  /// Ctrl+C was pressed and not yet taken.
  virtual bool BreakPending() = 0;
  virtual void ClearBreak() = 0;
  /// The user closed the window: everything running ends.
  virtual bool Closing() { return false; }

  // While a host program runs, lines typed in the window are its standard input.
  enum class ProgramInput { Some, None, End };
  virtual void BeginProgramInput() {}
  /// Appends what was typed since the last call (with line ends); End after Ctrl+Z.
  virtual ProgramInput TakeProgramInput(std::string& bytes) {
    (void)bytes;
    return ProgramInput::End;
  }
  virtual void EndProgramInput() {}
  /// Readable when input or a break arrives; -1 for none. DrainWake empties it.
  virtual int WakeFd() { return -1; }
  virtual void DrainWake() {}
};

}  // namespace command
