#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/WinConstants.h"

namespace gui {

class Window;

/// Mouse cursors.
enum class Cursor { Arrow, Wait };

/// Stands in for the person at the keyboard (the scripted user of tests): while one is set,
/// message boxes, modal dialogs, beeps and help calls go to it and nothing modal runs.
class UserStandIn {
 public:
  virtual ~UserStandIn() = default;
  /// Answers a message box (IDOK, IDCANCEL, IDYES, IDNO). `caption` is null for none.
  virtual int AnswerMessageBox(Window* owner, const std::string& text, const std::string* caption,
                               unsigned style) = 0;
  /// Works the live, shown dialog: fills controls and presses a button, which ends the modal
  /// run through EndModal. A dialog left running counts as cancelled.
  virtual void AnswerDialog(Window& dialog) = 0;
  virtual void Beep(unsigned type) = 0;
  /// A WinHelp call; true as WinHelp answers.
  virtual bool Help(const std::string& helpFile, unsigned command, uint32_t data) = 0;
};

/// The application object: the Qt application underneath, the main window, the message loop
/// with accelerator translation and the MDI keys, modal runs, message boxes, cursors and help.
/// One exists at a time; the free functions below reach it.
class Application {
 public:
  /// `args` are the command-line arguments after the program name (already in DOS form).
  explicit Application(const std::string& name, std::vector<std::string> args = {});
  /// The arguments of `main` after the program name, each put into the form the programs
  /// read (dos::ArgumentToDos: an existing host path becomes its DOS form, text turns ANSI).
  Application(const std::string& name, int argc, char** argv);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const std::string& GetName() const;
  const std::vector<std::string>& GetArgs() const;

  /// Makes the main window; a program overrides it and calls SetMainWindow.
  virtual void InitMainWindow();
  /// InitMainWindow, creates and shows the main window (with the SHOW_WINDOW state on its first
  /// show) and runs the message loop until the main window is destroyed. Returns the exit code.
  int Run();
  /// Creates and shows the main window without running the loop (tests); runs InitMainWindow
  /// first when no main window is set. False when there is none to create.
  bool CreateMainWindow();
  /// Handles the queued messages and events, then returns (tests).
  void ProcessMessages();

  void SetMainWindow(std::unique_ptr<Window> window);
  Window* GetMainWindow() const;
  /// The accelerator table translated for the main window, or from resource `resourceId`.
  void SetAccelerators(const sys::AcceleratorTable& table);
  bool LoadAccelerators(int resourceId);

  /// Creates the top-level window, shows it modally and returns its EndModal result once it
  /// ended (IDCANCEL when it was closed another way). The window is hidden again afterwards.
  int ExecDialog(Window& dialog);
  /// A modal message box (MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL with MB_ICONSTOP or
  /// MB_ICONEXCLAMATION): German buttons, Escape answers IDCANCEL where there is a Cancel
  /// button (for MB_OK, IDOK). A null caption shows "Fehler". Texts ANSI.
  int MessageBox(Window* owner, const std::string& text, const std::string* caption,
                 unsigned style);
  void MessageBeep(unsigned type);
  /// Sets the cursor shown over all windows; returns the previous one.
  Cursor SetCursor(Cursor cursor);
  Cursor GetCursor() const;
  /// The window with the keyboard focus, nullptr for none.
  Window* GetFocus() const;
  bool IsClipboardFormatAvailable(unsigned format) const;
  /// Opens the help viewer on a help file (DOS path; HTML inside) at its contents for
  /// HELP_INDEX / HELP_CONTENTS; HELP_QUIT closes the viewer. False when the file cannot be read.
  bool WinHelp(Window* owner, const std::string& helpFile, unsigned command, uint32_t data);

  /// Ends the program as its exit command does, but without asking anyone: each MDI child and
  /// then the main window is asked to close (a valid pending value is stored), whatever they
  /// answer; questions they put are answered as Escape would, unseen; then the windows are
  /// destroyed. SIGTERM, SIGHUP and a lost display connection end the program this way.
  void EndSession();
  /// True from the moment the session is to end: message boxes and dialogs no longer show.
  bool IsEndingSession() const;

  /// Installs the stand-in (nullptr to remove); it is not owned.
  void SetUserStandIn(UserStandIn* standIn);
  UserStandIn* GetUserStandIn() const;

  struct Impl;
  Impl& GetImpl() const { return *impl; }

 private:
  std::unique_ptr<Impl> impl;
};

/// The current application object, nullptr when there is none.
Application* GetApplication();

// The platform's functions, reaching the current application.

/// `caption` null leaves the caption to the box.
int MessageBox(Window* owner, const std::string& text, const char* caption, unsigned style);
int MessageBox(Window* owner, const std::string& text, const std::string& caption,
               unsigned style);
void MessageBeep(unsigned type = MB_DEFAULTBEEP);
Cursor SetCursor(Cursor cursor);
Cursor GetCursor();
Window* GetFocus();
bool IsClipboardFormatAvailable(unsigned format);
bool WinHelp(Window* owner, const std::string& helpFile, unsigned command, uint32_t data);

}  // namespace gui
