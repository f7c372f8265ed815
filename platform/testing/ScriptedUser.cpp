/*
 * Plays the user from a queue: the Expect methods append answers, and each box or dialog is
 * checked against the front one. A prompt of the wrong kind fails the test but leaves that answer
 * queued for the next prompt. The application must outlive this object, whose destructor still
 * uses it.
 */
#include "platform/testing/ScriptedUser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/gui/Native.h"
#include "platform/system/CodePage.h"
#include "platform/system/WinExec.h"

namespace uitest {

namespace {

// The person at the keyboard looks at the dialog before answering it. Offscreen windows
// become active only when asked, and keys reach the active window only.
void Activate(gui::Window& dialog) {
  QWidget* outer = gui::native::Outer(dialog);
  if (!outer) return;
  QWidget* top = outer->window();
  top->raise();
  top->activateWindow();
  QApplication::processEvents();
  // Forces the activation if the request above has not taken effect, since keys would otherwise
  // miss the dialog.
  if (QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
  // The focus the dialog gave itself at set-up (its first tab stop), else the dialog.
  QWidget* focus = top->focusWidget();
  if (!focus || !focus->isVisible()) focus = gui::native::Widget(dialog);
  if (focus && QApplication::focusWidget() != focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

ScriptedUser::ScriptedUser(gui::Application& app) : app(app) {
  app.SetUserStandIn(this);
  // The starter captures this object, so the destructor has to remove it.
  sys::SetStarterForTesting([this](const std::string& commandLine, int show) {
    starts.push_back({commandLine, show});
    return startResult;
  });
}

ScriptedUser::~ScriptedUser() {
  if (app.GetUserStandIn() == this) app.SetUserStandIn(nullptr);
  sys::SetStarterForTesting(nullptr);
  for (const Answer& a : answers) {
    // A non-fatal failure, so every leftover answer is reported.
    ADD_FAILURE() << "the scripted user still waits for a "
                  << (a.isDialog ? "dialog" : "message box" + (a.text ? " \"" + *a.text + "\"" : std::string()));
  }
}

void ScriptedUser::ExpectMessageBox(int answer) { answers.push_back({false, std::nullopt, answer, {}}); }

void ScriptedUser::ExpectMessageBox(const std::string& text, int answer) {
  answers.push_back({false, text, answer, {}});
}

void ScriptedUser::ExpectDialog(std::function<void(gui::Window&)> answer) {
  answers.push_back({true, std::nullopt, 0, std::move(answer)});
}

int ScriptedUser::AnswerMessageBox(gui::Window* owner, const std::string& text,
                                   const std::string* caption, unsigned style) {
  MessageBoxCall call{text, caption ? std::optional<std::string>(*caption) : std::nullopt, style, owner,
                      app.GetCursor()};
  gui::Window* main = app.GetMainWindow();
  call.overMainWindow = main && main->IsWindowVisible() && owner && main->Contains(owner);
  // Recorded before the check, so unexpected boxes are listed too.
  boxes.push_back(call);
  const std::string shown = sys::AnsiToUtf8(text);
  if (answers.empty() || answers.front().isDialog) {
    ADD_FAILURE() << "unexpected message box: \"" << shown << "\"";
    return gui::IDCANCEL;
  }
  Answer a = answers.front();
  answers.pop_front();
  // The comparison is on ANSI bytes; UTF-8 serves only the report. A wrong text still uses up the
  // answer and returns its code, so the test goes on.
  if (a.text && *a.text != text)
    ADD_FAILURE() << "message box \"" << shown << "\", expected \"" << sys::AnsiToUtf8(*a.text) << "\"";
  return a.code;
}

void ScriptedUser::AnswerDialog(gui::Window& dialog) {
  if (answers.empty() || !answers.front().isDialog) {
    ADD_FAILURE() << "unexpected dialog: \"" << sys::AnsiToUtf8(dialog.GetCaption()) << "\"";
    // Ends the dialog, which nobody would otherwise answer.
    dialog.EndModal(gui::IDCANCEL);
    return;
  }
  // Copied and removed before it runs: the answer may open further prompts, and these must find
  // the next entry at the front.
  Answer a = answers.front();
  answers.pop_front();
  Activate(dialog);
  a.dialog(dialog);
}

void ScriptedUser::Beep(unsigned) { ++beeps; }

bool ScriptedUser::Help(const std::string& helpFile, unsigned command, uint32_t data) {
  helpCalls.push_back({helpFile, command, data});
  return true;
}

}  // namespace uitest
