/*
 * Passes the interpreter's console calls on to a DOS terminal and keeps nothing but the pointer to
 * it. TakeProgramInput is the one call that is more than a forward, since it turns a status and a
 * growing buffer into a ProgramInput.
 */
#pragma once

#include <memory>

#include "command/core/Console.h"
#include "platform/gui/DosWindow.h"

namespace command {

/// The interpreter's console in a DOS window, used from the interpreter's thread.
class WindowConsole : public Console {
 public:
  explicit WindowConsole(std::shared_ptr<gui::DosTerminal> terminal) : terminal(std::move(terminal)) {}

  void Write(std::string_view oem) override { terminal->Write(oem); }
  bool ReadLine(std::string& oem) override { return terminal->ReadLine(oem); }
  int ReadKey() override { return terminal->ReadKey(); }
  void Clear() override { terminal->Clear(); }
  bool BreakPending() override { return terminal->BreakPending(); }
  void ClearBreak() override { terminal->ClearBreak(); }
  bool Closing() override { return terminal->Closing(); }
  void BeginProgramInput() override { terminal->BeginProgramInput(); }
  ProgramInput TakeProgramInput(std::string& bytes) override;
  void EndProgramInput() override { terminal->EndProgramInput(); }
  int WakeFd() override { return terminal->WakeFd(); }
  void DrainWake() override { terminal->DrainWake(); }

 private:
  // Shared, so the terminal object outlives the window for as long as this console still uses it.
  std::shared_ptr<gui::DosTerminal> terminal;
};

}  // namespace command
