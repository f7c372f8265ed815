#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace gui {

/// The character cells of a DOS window with their scroll-back: code page 850 bytes written as
/// the console wrote them (CR, LF, backspace, tab and bell act; every other byte is a glyph).
/// Lines have absolute numbers that stay valid while the text scrolls; the oldest lines beyond
/// the scroll-back are dropped.
class DosWindowScreen {
 public:
  explicit DosWindowScreen(int columns = 80, int rows = 25, int scrollBack = 2000);

  void Write(std::string_view oem);
  /// Empties the screen and the scroll-back; the cursor goes home.
  void Clear();
  /// A new size in cells; lines keep their text (a longer line is shown cut).
  void Resize(int columns, int rows);

  int Columns() const { return columns; }
  int Rows() const { return rows; }
  /// Absolute numbers of the first kept and one past the last line.
  int64_t FirstLine() const { return first; }
  int64_t EndLine() const { return first + static_cast<int64_t>(lines.size()); }
  /// The first line of the screen (the last `rows` lines, or the first when fewer).
  int64_t ScreenTop() const;
  /// The text of a line (code page 850, as long as written); empty outside the kept lines.
  const std::string& Line(int64_t number) const;
  /// The byte of a cell, blank where nothing was written.
  char Cell(int64_t line, int column) const;

  int64_t CursorLine() const { return cursorLine; }
  int CursorColumn() const { return cursorColumn; }
  /// Moves the cursor; lines are added up to `line` when it lies below the last.
  void SetCursor(int64_t line, int column);
  /// Bells rung so far.
  int Bells() const { return bells; }

 private:
  void NewLine();
  std::string& Current();
  void Trim();

  int columns;
  int rows;
  int scrollBack;
  std::deque<std::string> lines;
  std::string spare;  // the text of a dropped line, kept for the next one's storage
  int64_t first = 0;
  int64_t cursorLine = 0;
  int cursorColumn = 0;
  int bells = 0;
};

/// The DOS line input over a screen: Backspace, Left/Right, Home/End, Delete, Insert (insert
/// or overwrite), Escape (empties the line), F1 (one character of the last line), F3 (the
/// rest of the last line), Enter. The line is drawn where the cursor stood when it began.
class DosLineEditor {
 public:
  enum class Key { Left, Right, Home, End, Backspace, Delete, Insert, Escape, F1, F3, Enter };
  static constexpr size_t kMaxLength = 1000;

  /// Starts a line at the screen's cursor; `last` is what F1 and F3 copy from.
  void Begin(DosWindowScreen& screen, const std::string& last);
  bool Active() const { return active; }
  /// A typed character (code page 850).
  void Type(DosWindowScreen& screen, char c);
  /// An editing key; true when the line is complete (Enter).
  bool Press(DosWindowScreen& screen, Key key);
  /// Ends the line without taking it (Ctrl+C): the cursor goes below it.
  void Cancel(DosWindowScreen& screen);

  const std::string& Text() const { return text; }
  bool Inserting() const { return insert; }

 private:
  void Draw(DosWindowScreen& screen, size_t oldLength);
  void PlaceCursor(DosWindowScreen& screen, size_t at);

  bool active = false;
  bool insert = false;
  std::string text;
  std::string last;
  size_t pos = 0;
  int64_t startLine = 0;
  int startColumn = 0;
};

}  // namespace gui
