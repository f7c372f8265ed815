#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/gui/DosWindowScreen.h"
#include "platform/gui/Window.h"

namespace gui {

/// The side of a DOS window that a command interpreter uses from its own thread: output,
/// typed lines and keys, Ctrl+C, the input of a running program. Texts are code page 850.
/// Safe to use from any thread; it outlives the window (then reads answer "no more input").
class DosTerminal {
 public:
  DosTerminal();
  ~DosTerminal();
  DosTerminal(const DosTerminal&) = delete;
  DosTerminal& operator=(const DosTerminal&) = delete;

  void Write(std::string_view oem);
  /// Waits for a typed line; false once the window is closing.
  bool ReadLine(std::string& oem);
  /// Waits for one key (code page 850 character, 13 Enter, 27 Escape, 3 Ctrl+C); -1 once the
  /// window is closing.
  int ReadKey();
  void Clear();
  bool BreakPending();
  void ClearBreak();
  bool Closing();
  /// True while the interpreter's thread waits in ReadLine or ReadKey.
  bool WaitingForInput();

  /// While a program runs, typed lines (with "\n") are its input; Ctrl+Z ends it.
  void BeginProgramInput();
  /// Appends what was typed; 0 some or none yet, 1 the input has ended.
  int TakeProgramInput(std::string& bytes);
  void EndProgramInput();
  /// Readable when a line, a key or Ctrl+C arrives; DrainWake empties it.
  int WakeFd() const { return wakeRead; }
  void DrainWake();

  /// The work is done: `lastLine` is shown and the window closes at the next key.
  void Finish(const std::string& lastLine);
  /// The work is done and nothing is left to read: the window closes.
  void CloseWindow();

 private:
  friend class DosWindow;
  enum class Want { Nothing, Line, Key, ProgramInput };

  void Wake();
  void Notify();  // called with the lock held

  std::mutex mutex;
  std::condition_variable changed;
  std::string output;
  std::deque<std::string> lines;
  std::deque<int> keys;
  std::string programInput;
  bool programInputEnded = false;
  uint64_t programRun = 0;  // counts BeginProgramInput: each program's input is its own
  Want want = Want::Nothing;
  bool clear = false;
  bool breakPending = false;
  bool closing = false;
  bool finished = false;
  bool closeRequested = false;
  std::string lastLine;
  bool notifyQueued = false;
  std::function<void()> notify;  // asks the window's thread to look; empty once it is gone
  int wakeRead = -1;
  int wakeWrite = -1;
};

/// The DOS window: 80 x 25 cells of Liberation Mono (resizable in whole cells) with a
/// scroll-back, the 256 glyphs of code page 850 (box drawing and blocks drawn to the cell
/// edges), a blinking cursor, the DOS line input, Ctrl+C, and marking with the mouse, which
/// copies the marked text to the clipboard.
class DosWindow : public Window {
 public:
  explicit DosWindow(const std::string& title, int scrollBack = 2000);
  ~DosWindow() override;
  /// Has the font found and read while the application starts (call before it is made), so
  /// that the first window shows sooner; where the font's packaged file holds every glyph,
  /// fontconfig is only brought up once the first window has shown.
  static void PrepareFont();
  /// False while the window writes with the face from the font's packaged file, drawn before
  /// fontconfig is up (after PrepareFont); true once Qt draws the face fontconfig chose.
  bool FontFromFontconfig() const;

  const std::shared_ptr<DosTerminal>& Terminal() const { return terminal; }
  DosWindowScreen& Screen() { return screen; }
  /// True while a line is being typed.
  bool LineInputActive() const { return editor.Active(); }
  /// The size of one cell in pixels.
  Size CellSize() const { return cell; }
  /// Takes what the terminal holds (output, requests) now; the window does it by itself when
  /// its thread comes round.
  void Pump();

  void SetupWindow() override;
  void Paint(Canvas& dc) override;
  void WMSize(int sizeType, Size clientSize) override;
  void WMKeyDown(uint16_t virtualKey, unsigned modifiers) override;
  void WMChar(char character) override;
  bool CanClose() override;

  struct Private;

 private:
  void StartWanted();
  /// Drops the line editor of a program's input once that program has ended.
  void DropEndedProgramEditor();
  void CompleteLine();
  void Key(uint16_t virtualKey, unsigned modifiers, char character);
  void ScrollView(int64_t lines);
  void CopyMarked();

  std::shared_ptr<DosTerminal> terminal;
  DosWindowScreen screen;
  DosLineEditor editor;
  std::string lastLine;
  std::unique_ptr<Private> p;
  Size cell;
  int64_t viewTop = -1;  // -1: follows the cursor
  bool cursorOn = true;
  bool editorForProgram = false;
  uint64_t editorProgramRun = 0;
  bool finished = false;
  std::deque<std::pair<uint16_t, std::pair<unsigned, char>>> typeAhead;
};

}  // namespace gui
