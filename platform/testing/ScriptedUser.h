#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/Application.h"
#include "platform/gui/Window.h"

// The person at the keyboard, as tests script it.
namespace uitest {

/// Answers the message boxes and dialogs a test expects, in order, and records beeps, help
/// calls and program starts. A box or dialog nobody expected fails the test with its text and
/// is answered with Cancel; answers left over fail the test at the end.
class ScriptedUser : public gui::UserStandIn {
 public:
  /// Installs itself in the application and as the program starter.
  explicit ScriptedUser(gui::Application& app);
  ~ScriptedUser() override;
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  /// The next message box is answered with `answer` (gui::IDOK, IDYES, ...).
  void ExpectMessageBox(int answer);
  /// ... and its text (ANSI) must be `text`.
  void ExpectMessageBox(const std::string& text, int answer);
  /// The next modal dialog is handed to `answer`, which fills it and presses a button.
  void ExpectDialog(std::function<void(gui::Window& dialog)> answer);
  /// Answers still waiting.
  size_t PendingAnswers() const { return answers.size(); }

  struct MessageBoxCall {
    std::string text;
    std::optional<std::string> caption;  // none for a null caption
    unsigned style = 0;
    gui::Window* owner = nullptr;
    gui::Cursor cursor = gui::Cursor::Arrow;  // the cursor while it showed
    bool overMainWindow = false;  // the program's main window showed beneath it
  };
  const std::vector<MessageBoxCall>& MessageBoxes() const { return boxes; }
  int Beeps() const { return beeps; }
  struct HelpCall {
    std::string file;
    unsigned command = 0;
    uint32_t data = 0;
  };
  const std::vector<HelpCall>& HelpCalls() const { return helpCalls; }
  struct ProgramStart {
    std::string commandLine;
    int show = 0;
  };
  const std::vector<ProgramStart>& ProgramStarts() const { return starts; }
  /// What the fake starter answers (33 unless set).
  void SetStartResult(unsigned result) { startResult = result; }

  int AnswerMessageBox(gui::Window* owner, const std::string& text, const std::string* caption,
                       unsigned style) override;
  void AnswerDialog(gui::Window& dialog) override;
  void Beep(unsigned type) override;
  bool Help(const std::string& helpFile, unsigned command, uint32_t data) override;

 private:
  struct Answer {
    bool isDialog = false;
    std::optional<std::string> text;
    int code = 0;
    std::function<void(gui::Window&)> dialog;
  };
  gui::Application& app;
  std::deque<Answer> answers;
  std::vector<MessageBoxCall> boxes;
  std::vector<HelpCall> helpCalls;
  std::vector<ProgramStart> starts;
  int beeps = 0;
  unsigned startResult = 33;
};

}  // namespace uitest
