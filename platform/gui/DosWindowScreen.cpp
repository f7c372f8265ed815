/*
 * Holds a console's text as a deque of byte strings, lays written bytes out into it, and edits a
 * typed line on top of it. A line's index in the deque is its absolute number minus `first`, which
 * grows as old lines go. Write, NewLine and SetCursor keep the cursor on a kept line and left of
 * `columns`, which Current and the run length in Write rely on. The line editor holds its own text
 * and redraws it through SetCursor and Write; keys have no effect before Begin.
 */
#include "platform/gui/DosWindowScreen.h"

#include <algorithm>
#include <cstring>

namespace gui {
namespace {

constexpr int kTabWidth = 8;

const std::string& EmptyLine() {
  static const std::string empty;
  return empty;
}

}  // namespace

DosWindowScreen::DosWindowScreen(int columns, int rows, int scrollBack)
    : columns(std::max(1, columns)), rows(std::max(1, rows)), scrollBack(std::max(0, scrollBack)) {
  // Current needs a line at the cursor, so the deque starts with one, and Clear puts one back.
  lines.emplace_back();
}

void DosWindowScreen::Clear() {
  // Numbers are not used again: with `first` 0 and 30 lines, the new empty line is number 30, and
  // Line(5) then gives an empty text.
  first += static_cast<int64_t>(lines.size());
  lines.clear();
  lines.emplace_back();
  cursorLine = first;
  cursorColumn = 0;
}

void DosWindowScreen::Resize(int newColumns, int newRows) {
  columns = std::max(1, newColumns);
  rows = std::max(1, newRows);
  cursorColumn = std::min(cursorColumn, columns - 1);
  Trim();
}

int64_t DosWindowScreen::ScreenTop() const { return std::max(first, EndLine() - rows); }

const std::string& DosWindowScreen::Line(int64_t number) const {
  if (number < first || number >= EndLine()) return EmptyLine();
  return lines[static_cast<size_t>(number - first)];
}

char DosWindowScreen::Cell(int64_t line, int column) const {
  const std::string& text = Line(line);
  return column >= 0 && static_cast<size_t>(column) < text.size() ? text[static_cast<size_t>(column)] : ' ';
}

void DosWindowScreen::SetCursor(int64_t line, int column) {
  line = std::max(line, first);
  while (line >= EndLine()) lines.emplace_back();
  cursorLine = line;
  cursorColumn = std::clamp(column, 0, columns - 1);
  Trim();
}

std::string& DosWindowScreen::Current() { return lines[static_cast<size_t>(cursorLine - first)]; }

void DosWindowScreen::NewLine() {
  ++cursorLine;
  cursorColumn = 0;
  // Above the last line a line feed only moves the cursor; the text already there stays until it
  // is overwritten.
  if (cursorLine >= EndLine()) {
    spare.clear();
    lines.push_back(std::move(spare));
    spare = std::string();
  }
  Trim();
}

void DosWindowScreen::Trim() {
  const size_t keep = static_cast<size_t>(rows + scrollBack);
  // The cursor's line and those below it are not dropped even when there are too many, as Current
  // would then index outside the deque.
  while (lines.size() > keep && first < cursorLine) {
    spare = std::move(lines.front());
    lines.pop_front();
    ++first;
  }
}

void DosWindowScreen::Write(std::string_view oem) {
  // Of a long text only the lines that stay are worth laying out: after a line feed the
  // cursor stands at the start of a new line whatever came before.
  const size_t keep = static_cast<size_t>(rows + scrollBack);
  if (oem.size() > keep * static_cast<size_t>(columns) * 2) {
    size_t feeds = 0;
    size_t at = oem.size();
    while (at > 0) {
      const void* hit = memrchr(oem.data(), '\n', at);
      if (!hit) break;
      at = static_cast<size_t>(static_cast<const char*>(hit) - oem.data());
      // With 2025 lines to keep, the search stops at the 2026th line feed from the end; NewLine
      // stands in for that feed, and only the text after it is laid out.
      if (++feeds > keep) {
        NewLine();
        oem.remove_prefix(at + 1);
        break;
      }
    }
  }
  size_t i = 0;
  while (i < oem.size()) {
    const auto c = static_cast<unsigned char>(oem[i]);
    switch (c) {
      case '\n':
        NewLine();
        ++i;
        continue;
      case '\r':
        cursorColumn = 0;
        ++i;
        continue;
      case '\b':
        if (cursorColumn > 0) --cursorColumn;
        ++i;
        continue;
      case '\t':
        // Goes from column 3 to 8 and from 8 to 16; on 80 columns it goes from 76 to 79. Nothing
        // is written, so text passed over stays.
        cursorColumn = std::min(columns - 1, (cursorColumn / kTabWidth + 1) * kTabWidth);
        ++i;
        continue;
      case '\a':
        ++bells;
        ++i;
        continue;
      default:
        break;
    }
    // A run of glyphs up to the next control byte or the end of the line.
    size_t run = i;
    while (run < oem.size() && run - i < static_cast<size_t>(columns - cursorColumn)) {
      const auto b = static_cast<unsigned char>(oem[run]);
      if (b == '\n' || b == '\r' || b == '\b' || b == '\t' || b == '\a') break;
      ++run;
    }
    // The run has at least one byte, since byte i is no control byte and the cursor is left of
    // `columns`; so the outer loop moves on.
    std::string& line = Current();
    const size_t col = static_cast<size_t>(cursorColumn);
    const size_t n = run - i;
    if (line.size() < col + n) line.resize(col + n, ' ');
    line.replace(col, n, oem.data() + i, n);
    cursorColumn += static_cast<int>(n);
    i = run;
    // The wrap comes as soon as the last column is filled, so 80 glyphs and then a line feed on 80
    // columns leave an empty line.
    if (cursorColumn >= columns) NewLine();
  }
}

// --- Line input ---------------------------------------------------------------------------------

void DosLineEditor::Begin(DosWindowScreen& screen, const std::string& lastLine) {
  active = true;
  text.clear();
  pos = 0;
  last = lastLine;
  startLine = screen.CursorLine();
  startColumn = screen.CursorColumn();
}

void DosLineEditor::PlaceCursor(DosWindowScreen& screen, size_t at) {
  // With 80 columns, a start at column 5 and `at` 100, the offset 105 gives column 25 of the line
  // after the start.
  const int64_t offset = startColumn + static_cast<int64_t>(at);
  screen.SetCursor(startLine + offset / screen.Columns(), static_cast<int>(offset % screen.Columns()));
}

void DosLineEditor::Draw(DosWindowScreen& screen, size_t oldLength) {
  PlaceCursor(screen, 0);
  // Blanks cover what a shorter text leaves behind: "abc" cut to "ab" has oldLength 3 and is drawn
  // as "ab" and one blank.
  std::string shown = text;
  if (oldLength > text.size()) shown.append(oldLength - text.size(), ' ');
  // Written cell by cell at their places, so a wrapped line never scrolls the start away.
  for (size_t i = 0; i < shown.size(); ++i) {
    PlaceCursor(screen, i);
    screen.Write(std::string_view(&shown[i], 1));
  }
  PlaceCursor(screen, pos);
}

void DosLineEditor::Type(DosWindowScreen& screen, char c) {
  if (!active) return;
  const size_t oldLength = text.size();
  if (insert || pos >= text.size()) {
    // Only growth is refused; a full line can still be overwritten.
    if (text.size() >= kMaxLength) return;
    text.insert(pos, 1, c);
  } else {
    text[pos] = c;
  }
  ++pos;
  Draw(screen, oldLength);
}

bool DosLineEditor::Press(DosWindowScreen& screen, Key key) {
  if (!active) return false;
  const size_t oldLength = text.size();
  switch (key) {
    case Key::Left:
      if (pos > 0) --pos;
      break;
    case Key::Right:
      // At the end, Right copies from the last line as F1 does.
      if (pos < text.size()) {
        ++pos;
      } else if (pos < last.size() && text.size() < kMaxLength) {
        text += last[pos];
        ++pos;
      }
      break;
    case Key::Home:
      pos = 0;
      break;
    case Key::End:
      pos = text.size();
      break;
    case Key::Backspace:
      if (pos > 0) text.erase(--pos, 1);
      break;
    case Key::Delete:
      if (pos < text.size()) text.erase(pos, 1);
      break;
    case Key::Insert:
      insert = !insert;
      break;
    case Key::Escape:
      text.clear();
      pos = 0;
      break;
    case Key::F1:
      if (pos < last.size()) {
        if (pos < text.size()) {
          text[pos] = last[pos];
        } else {
          text += last[pos];
        }
        ++pos;
      }
      break;
    case Key::F3:
      if (pos < last.size()) {
        // Keeps what stands before the cursor and replaces the rest: "type" with the cursor at 4
        // and a last line "copy a b" becomes "type a b".
        text = text.substr(0, pos) + last.substr(pos);
        if (text.size() > kMaxLength) text.resize(kMaxLength);
        pos = text.size();
      }
      break;
    case Key::Enter:
      // The cursor may stand inside a wrapped line, so it goes to the end first; otherwise the
      // next output would overwrite the line's remainder.
      PlaceCursor(screen, text.size());
      screen.Write("\r\n");
      active = false;
      return true;
  }
  Draw(screen, oldLength);
  return false;
}

void DosLineEditor::Cancel(DosWindowScreen& screen) {
  if (!active) return;
  PlaceCursor(screen, text.size());
  screen.Write("^C\r\n");
  active = false;
  text.clear();
}

}  // namespace gui
