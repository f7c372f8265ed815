// The DOS window: the terminal shared with the interpreter's thread, painting of the cells,
// keys and line input, marking and copying, the blinking cursor.
#include "platform/gui/DosWindow.h"

#include <fcntl.h>
#include <unistd.h>

#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QGlyphRun>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>

#include "platform/gui/CanvasImpl.h"
#include "platform/gui/CellFace.h"
#include "platform/gui/FontFile.h"
#include "platform/gui/WindowImpl.h"
#include "platform/system/CodePage.h"
#include "platform/system/OemUnicode.h"

namespace gui {
namespace {

constexpr size_t kOutputLimit = 1 << 20;  // the writer waits while this much is not yet shown
constexpr char kFontFamily[] = "Liberation Mono";
constexpr int kFontPixels = 16;
constexpr int kBlinkMilliseconds = 530;
constexpr size_t kTypeAheadLimit = 128;
const QColor kText(0xAA, 0xAA, 0xAA);
const QColor kBackground(0, 0, 0);

// The arms of a box-drawing character: 0 none, 1 single, 2 double (up, down, left, right).
struct Arms {
  char32_t glyph;
  uint8_t up, down, left, right;
};
// ╗ for example reads 0, 2, 2, 0: double arms down and left. No entry mixes single with double
// arms, so the gaps DrawBox leaves for a single arm at a double crossing come out as 0 for these.
constexpr Arms kBoxes[] = {
    {U'│', 1, 1, 0, 0}, {U'┤', 1, 1, 1, 0}, {U'╣', 2, 2, 2, 0}, {U'║', 2, 2, 0, 0}, {U'╗', 0, 2, 2, 0},
    {U'╝', 2, 0, 2, 0}, {U'┐', 0, 1, 1, 0}, {U'└', 1, 0, 0, 1}, {U'┴', 1, 0, 1, 1}, {U'┬', 0, 1, 1, 1},
    {U'├', 1, 1, 0, 1}, {U'─', 0, 0, 1, 1}, {U'┼', 1, 1, 1, 1}, {U'╚', 2, 0, 0, 2}, {U'╔', 0, 2, 0, 2},
    {U'╩', 2, 0, 2, 2}, {U'╦', 0, 2, 2, 2}, {U'╠', 2, 2, 0, 2}, {U'═', 0, 0, 2, 2}, {U'╬', 2, 2, 2, 2},
    {U'┘', 1, 0, 1, 0}, {U'┌', 0, 1, 0, 1},
};

const Arms* BoxArms(char32_t glyph) {
  for (const Arms& a : kBoxes) {
    if (a.glyph == glyph) return &a;
  }
  return nullptr;
}

// Lines to the cell edges, so boxes join from cell to cell.
void DrawBox(QPainter& painter, const QRect& r, const Arms& a, const QColor& colour) {
  // In a cell 10 wide the lines are 1 thick, and the two of a double line lie 2 either side of the
  // centre. d is at least w + 1, so they stay apart in narrow cells.
  const int w = std::max(1, r.width() / 8);
  const int d = std::max(w + 1, r.width() / 5);
  const int cx = r.left() + r.width() / 2, cy = r.top() + r.height() / 2;
  auto width = [d](uint8_t arm) { return arm == 2 ? d : 0; };
  // The ends may come in either order; the extra w in length lets arms that meet at a corner fill
  // it.
  auto hline = [&](int x0, int x1, int y) { painter.fillRect(QRect(QPoint(std::min(x0, x1), y - w / 2), QSize(std::abs(x1 - x0) + w, w)), colour); };
  auto vline = [&](int y0, int y1, int x) { painter.fillRect(QRect(QPoint(x - w / 2, std::min(y0, y1)), QSize(w, std::abs(y1 - y0) + w)), colour); };
  const int right = r.right() + 1, bottom = r.bottom() + 1;
  // Where a double line meets the crossing arms: the near line stops at them, the far one
  // reaches past them.
  auto near = [&](uint8_t same, uint8_t other) { return same ? width(same) : (other ? -width(other) : 0); };
  if (a.right == 1) hline(cx + std::max(width(a.up), width(a.down)), right, cy);
  if (a.left == 1) hline(r.left(), cx - std::max(width(a.up), width(a.down)), cy);
  if (a.down == 1) vline(cy + std::max(width(a.left), width(a.right)), bottom, cx);
  if (a.up == 1) vline(r.top(), cy - std::max(width(a.left), width(a.right)), cx);
  // With d = 2, ╔ starts its upper right line at cx - 2 and its lower one at cx + 2, which gives
  // the outer and the inner corner. ╬ starts both at cx + 2 and leaves the middle open; ═ has no
  // crossing arms, so its halves meet at cx.
  if (a.right == 2) {
    hline(cx + near(a.up, a.down), right, cy - d);
    hline(cx + near(a.down, a.up), right, cy + d);
  }
  if (a.left == 2) {
    hline(r.left(), cx - near(a.up, a.down), cy - d);
    hline(r.left(), cx - near(a.down, a.up), cy + d);
  }
  if (a.down == 2) {
    vline(cy + near(a.left, a.right), bottom, cx - d);
    vline(cy + near(a.right, a.left), bottom, cx + d);
  }
  if (a.up == 2) {
    vline(r.top(), cy - near(a.left, a.right), cx - d);
    vline(r.top(), cy - near(a.right, a.left), cx + d);
  }
}

bool IsBlock(char32_t glyph) {
  return glyph == U'█' || glyph == U'▄' || glyph == U'▀' || glyph == U'░' || glyph == U'▒' || glyph == U'▓';
}

// Blocks and shades fill their part of the cell.
bool DrawBlock(QPainter& painter, const QRect& r, char32_t glyph, const QColor& colour) {
  QColor c = colour;
  switch (glyph) {
    case U'█':
      painter.fillRect(r, c);
      return true;
    case U'▄':
      painter.fillRect(QRect(r.left(), r.top() + r.height() / 2, r.width(), r.height() - r.height() / 2), c);
      return true;
    case U'▀':
      painter.fillRect(QRect(r.left(), r.top(), r.width(), r.height() / 2), c);
      return true;
    case U'░':
    case U'▒':
    case U'▓':
      // The alpha mixes the colour with what is already painted, so Paint must have filled the
      // cell's ground first.
      c.setAlpha(glyph == U'░' ? 64 : glyph == U'▒' ? 128 : 192);
      painter.fillRect(r, c);
      return true;
    default:
      return false;
  }
}

}  // namespace

// --- The terminal ----------------------------------------------------------------------------------

DosTerminal::DosTerminal() {
  int fds[2];
  // Neither end may block: Wake is called with the terminal's mutex held, and DrainWake reads
  // until the pipe is empty.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead = fds[0];
    wakeWrite = fds[1];
  }
}

DosTerminal::~DosTerminal() {
  if (wakeRead >= 0) close(wakeRead);
  if (wakeWrite >= 0) close(wakeWrite);
}

void DosTerminal::Wake() {
  // The result does not matter: when the pipe is full, the unread bytes already make the read end
  // readable.
  if (wakeWrite >= 0) (void)!write(wakeWrite, "x", 1);
}

void DosTerminal::DrainWake() {
  char buf[64];
  while (wakeRead >= 0 && read(wakeRead, buf, sizeof buf) > 0) {
  }
}

// The caller holds the mutex. Calls before the next Pump collapse into one, and because notify
// runs under the mutex it may only post the work: Pump locks the same mutex.
void DosTerminal::Notify() {
  if (!notifyQueued && notify) {
    notifyQueued = true;
    notify();
  }
}

// Holds the writing thread back until Pump takes the output. The limit is tested before the
// append, so one long text can pass it; once the window is closing or gone, the text is dropped.
void DosTerminal::Write(std::string_view oem) {
  std::unique_lock lock(mutex);
  changed.wait(lock, [&] { return output.size() < kOutputLimit || closing || !notify; });
  if (closing || !notify) return;
  output.append(oem);
  Notify();
}

// The request is set before Notify so that Pump finds it and starts the editor. A line already
// queued is still handed out while closing; false means that none came.
bool DosTerminal::ReadLine(std::string& oem) {
  std::unique_lock lock(mutex);
  want = Want::Line;
  Notify();
  changed.wait(lock, [&] { return !lines.empty() || closing || !notify; });
  want = Want::Nothing;
  if (lines.empty()) return false;
  oem = std::move(lines.front());
  lines.pop_front();
  return true;
}

// Gives -1 when the window closes before a key comes. Ctrl+C arrives as key 3.
int DosTerminal::ReadKey() {
  std::unique_lock lock(mutex);
  want = Want::Key;
  Notify();
  changed.wait(lock, [&] { return !keys.empty() || closing || !notify; });
  want = Want::Nothing;
  if (keys.empty()) return -1;
  const int key = keys.front();
  keys.pop_front();
  return key;
}

// Drops text not yet shown. Pump clears the screen before it writes, so what is written after this
// call lands on the empty screen.
void DosTerminal::Clear() {
  std::lock_guard lock(mutex);
  output.clear();
  clear = true;
  Notify();
}

bool DosTerminal::BreakPending() {
  std::lock_guard lock(mutex);
  return breakPending || closing || !notify;
}

void DosTerminal::ClearBreak() {
  std::lock_guard lock(mutex);
  breakPending = false;
}

bool DosTerminal::Closing() {
  std::lock_guard lock(mutex);
  return closing || !notify;
}

bool DosTerminal::WaitingForInput() {
  std::lock_guard lock(mutex);
  return want == Want::Line || want == Want::Key;
}

void DosTerminal::BeginProgramInput() {
  std::lock_guard lock(mutex);
  // The count tells two programs apart when one ends and the next begins between two Pump runs,
  // where want reads ProgramInput both times.
  ++programRun;
  want = Want::ProgramInput;
  programInput.clear();
  programInputEnded = false;
  Notify();
}

// Does not wait. It appends to bytes and returns 1 at the end of the input; that same call can
// still bring the last text, so take bytes before acting on the result.
int DosTerminal::TakeProgramInput(std::string& bytes) {
  std::lock_guard lock(mutex);
  bytes += programInput;
  programInput.clear();
  return programInputEnded || closing || !notify ? 1 : 0;
}

void DosTerminal::EndProgramInput() {
  std::lock_guard lock(mutex);
  want = Want::Nothing;
  Notify();
}

// The window stays open: Pump writes the pending output, then this line, and the next key other
// than a bare modifier closes it.
void DosTerminal::Finish(const std::string& line) {
  std::lock_guard lock(mutex);
  finished = true;
  lastLine = line;
  Notify();
}

void DosTerminal::CloseWindow() {
  std::lock_guard lock(mutex);
  closeRequested = true;
  Notify();
}

// --- The window ----------------------------------------------------------------------------------

namespace {

// Box drawing and blocks are drawn to the cell's edges, not written with the font.
bool DrawnNotWritten(char32_t glyph) { return BoxArms(glyph) || IsBlock(glyph); }

// Whether `face` holds every glyph the window writes.
bool HoldsCodePage(const detail::CellFace& face) {
  for (int oem = 0; oem < 256; ++oem) {
    const char32_t glyph = sys::OemGlyph(static_cast<uint8_t>(oem));
    if (!DrawnNotWritten(glyph) && !face.Has(glyph)) return false;
  }
  return true;
}

// The face straight from the file fontconfig chose, with the glyph of each code page byte.
struct RawFace {
  QRawFont face;
  std::array<quint32, 256> glyphs{};
  int ascent = 0;
  Size cell;
};

// The raw face, when it holds every glyph the window writes.
std::optional<RawFace> LoadRawFace() {
  const QByteArray bytes = detail::FontFileBytes(kFontFamily);
  if (bytes.isEmpty()) return std::nullopt;
  RawFace raw;
  raw.face = QRawFont(bytes, kFontPixels);
  if (!raw.face.isValid()) return std::nullopt;
  for (int oem = 0; oem < 256; ++oem) {
    const char32_t glyph = sys::OemGlyph(static_cast<uint8_t>(oem));
    // A QChar holds 16 bits; a glyph beyond that would need two.
    if (glyph > 0xFFFF) return std::nullopt;
    if (DrawnNotWritten(glyph)) continue;
    const QChar c{char16_t(glyph)};
    int count = 1;
    if (!raw.face.supportsCharacter(c) || !raw.face.glyphIndexesForChars(&c, 1, &raw.glyphs[size_t(oem)], &count) ||
        count != 1)
      return std::nullopt;
  }
  const QList<QPointF> advance = raw.face.advancesForGlyphIndexes(QList<quint32>{raw.glyphs['M']});
  if (advance.size() != 1) return std::nullopt;
  // Rounded as QFontMetrics rounds them, so the cell is the one the font gives.
  raw.ascent = qRound(raw.face.ascent());
  raw.cell = {std::max(1, qRound(advance[0].x())), std::max(1, qRound(raw.face.ascent() + raw.face.descent()))};
  return raw;
}

}  // namespace

struct DosWindow::Private : QObject {
  DosWindow* self = nullptr;
  // Until fontconfig is up, the face from the font's packaged file, drawn with FreeType: the
  // first window need not wait for fontconfig to read its configuration.
  detail::CellFace* cellFace = nullptr;
  bool fontconfigAsked = false;
  // The face straight from its file, when it holds every glyph the window writes: it needs
  // no lookup in Qt's database of all installed fonts, which costs the first window
  // milliseconds before it can show. Otherwise the font as Qt finds it.
  QRawFont raw;
  std::array<quint32, 256> glyphs{};  // the raw face's glyph of each code page byte
  QFont font;
  int ascent = 0;

  void UseRawFace(RawFace&& face) {
    raw = std::move(face.face);
    glyphs = face.glyphs;
    ascent = face.ascent;
  }

  // The three ways are tried in the order cellFace, raw, font. The last two take their colour from
  // the pen, which the caller sets; color serves the packaged face.
  void DrawGlyph(QPainter& painter, int x, int baseline, uint8_t oem, char32_t glyph, QColor color) {
    if (cellFace) {
      cellFace->Draw(painter, x, baseline, glyph, color);
      return;
    }
    if (!raw.isValid()) {
      painter.drawText(x, baseline, QString(QChar(char16_t(glyph))));
      return;
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes({glyphs[oem]});
    run.setPositions({QPointF(x, baseline)});
    painter.drawGlyphRun(QPointF(0, 0), run);
  }

  // Once the window has shown with the packaged face, fontconfig is brought up; Qt then draws
  // the face fontconfig chooses, with the user's rendering settings, where it gives the same
  // cell (the window keeps its size).
  void AskForFontconfig() {
    if (!cellFace || fontconfigAsked) return;
    fontconfigAsked = true;
    // The zero timer lets the running paint finish first. With this as its context the call lapses
    // when the window's data is destroyed.
    QTimer::singleShot(0, this, [this] { detail::FontconfigLater(this, [this] { UseFontconfig(); }); });
  }

  void UseFontconfig() {
    std::optional<RawFace> face = LoadRawFace();
    if (!face || face->cell != self->cell) return;
    UseRawFace(std::move(*face));
    // The face belongs to PackagedFace's table, so it is let go, not deleted. From here DrawGlyph
    // takes raw, which must be set already.
    cellFace = nullptr;
    self->Invalidate();
  }

  QTimer blink;
  bool marking = false;
  bool marked = false;
  // Line and column; the line is counted in the screen's own lines, not in window rows, so the
  // marking stays on its text while the view scrolls. Pairs compare by line, then by column.
  std::pair<int64_t, int> markFrom{0, 0}, markTo{0, 0};

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && m->button() != Qt::LeftButton) return false;
        if (e->type() == QEvent::MouseMove && !marking) return false;
        const QPoint at = m->position().toPoint();
        const Size cell = self->cell;
        const int64_t top = self->viewTop >= 0 ? self->viewTop : self->screen.ScreenTop();
        // The column may equal Columns(), one past the last, so that a drag to the right edge can
        // take in the last character: the end of a marking is not part of it.
        const std::pair<int64_t, int> place{top + at.y() / std::max(1, cell.cy),
                                            std::clamp(at.x() / std::max(1, cell.cx), 0, self->screen.Columns())};
        if (e->type() == QEvent::MouseButtonPress) {
          marking = true;
          marked = false;
          markFrom = markTo = place;
        } else {
          markTo = place;
          marked = markFrom != markTo;
          if (e->type() == QEvent::MouseButtonRelease) {
            marking = false;
            if (marked) self->CopyMarked();
          }
        }
        self->Invalidate();
        return false;
      }
      case QEvent::Wheel: {
        // A wheel notch of 120 moves 3 lines; turning up is positive and must lower the top line,
        // hence the minus.
        const int steps = static_cast<QWheelEvent*>(e)->angleDelta().y() / 40;
        self->ScrollView(-steps);
        return true;
      }
      default:
        return false;
    }
  }
};

DosWindow::DosWindow(const std::string& title, int scrollBack)
    : Window(nullptr, title, WindowKind::Popup),
      terminal(std::make_shared<DosTerminal>()),
      screen(80, 25, scrollBack),
      p(std::make_unique<Private>()) {
  p->self = this;
  // The packaged face is drawn at its pixels: on a scaled screen Qt's own drawing is sharper.
  const bool scaled = qGuiApp->devicePixelRatio() != 1.0;
  // Three choices in turn: the packaged face while fontconfig is not up and the screen is
  // unscaled, then the raw face, then the QFont. Each sets the cell and the ascent, on which the
  // layout in Paint rests.
  detail::CellFace* face =
      detail::FontconfigUp() || scaled ? nullptr : detail::PackagedFace(kFontFamily, kFontPixels);
  if (face && HoldsCodePage(*face)) {
    p->cellFace = face;
    cell = {face->Advance(), face->Height()};
    p->ascent = face->Ascent();
  } else if (std::optional<RawFace> raw = LoadRawFace()) {
    cell = raw->cell;
    p->UseRawFace(std::move(*raw));
  } else {
    p->font = QFont(kFontFamily);
    p->font.setPixelSize(kFontPixels);
    p->font.setStyleHint(QFont::Monospace);
    const QFontMetrics metrics(p->font);
    cell = {std::max(1, metrics.horizontalAdvance(QChar('M'))), std::max(1, metrics.height())};
    p->ascent = metrics.ascent();
  }
  SetBackgroundColor(RGB(0, 0, 0));
  QWidget* widget = GetImpl().widget;
  widget->installEventFilter(p.get());
  widget->setMouseTracking(false);
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->setCursor(Qt::IBeamCursor);
  {
    std::lock_guard lock(terminal->mutex);
    // Called with the mutex held, on whichever thread uses the terminal; the queued call moves
    // Pump to the widget's thread and is discarded if the widget goes first.
    terminal->notify = [this, widget] { QMetaObject::invokeMethod(widget, [this] { Pump(); }, Qt::QueuedConnection); };
  }
  p->blink.setInterval(kBlinkMilliseconds);
  QObject::connect(&p->blink, &QTimer::timeout, [this] {
    cursorOn = !cursorOn;
    const int64_t top = viewTop >= 0 ? viewTop : screen.ScreenTop();
    InvalidateRect(Rect::FromSize(screen.CursorColumn() * cell.cx, int(screen.CursorLine() - top) * cell.cy, cell.cx,
                                  cell.cy));
  });
  p->blink.start();
}

// Opens the packaged face ahead of the window; the constructor then finds it in the table.
// Fontconfig is put off only when that face can write the whole code page.
void DosWindow::PrepareFont() {
  detail::PrepareFontFile(kFontFamily);
  if (detail::CellFace* face = detail::PackagedFace(kFontFamily, kFontPixels); face && HoldsCodePage(*face))
    detail::PutOffFontconfig();
}

bool DosWindow::FontFromFontconfig() const { return !p->cellFace; }

// The interpreter's thread may share the terminal beyond the window's life. Under the mutex notify
// is cleared, so the terminal no longer calls into the window, and closing frees the threads that
// wait in Write, ReadLine or ReadKey.
DosWindow::~DosWindow() {
  p->blink.stop();
  std::lock_guard lock(terminal->mutex);
  terminal->notify = nullptr;
  terminal->closing = true;
  terminal->changed.notify_all();
  terminal->Wake();
}

void DosWindow::SetupWindow() {
  Window::SetupWindow();
  if (QMainWindow* frame = GetImpl().frame) {
    frame->setSizeIncrement(cell.cx, cell.cy);
    frame->setBaseSize(0, 0);
    frame->resize(80 * cell.cx, 25 * cell.cy);
  }
  GetImpl().widget->setFocus();
  Pump();
}

bool DosWindow::CanClose() {
  std::lock_guard lock(terminal->mutex);
  terminal->closing = true;
  terminal->changed.notify_all();
  terminal->Wake();
  return true;
}

// Takes over what the terminal holds in one locked step and acts on it after the lock is released,
// because Key and CompleteLine lock the same mutex. Resetting notifyQueued in that step makes sure
// that a later write queues a new Pump; notify_all frees a writer waiting for room.
void DosWindow::Pump() {
  std::string out;
  bool clear = false, finish = false, close = false;
  DosTerminal::Want want;
  uint64_t programRun;
  std::string last;
  {
    std::lock_guard lock(terminal->mutex);
    programRun = terminal->programRun;
    terminal->notifyQueued = false;
    out.swap(terminal->output);
    clear = terminal->clear;
    terminal->clear = false;
    want = terminal->want;
    finish = terminal->finished && !finished;
    last = terminal->lastLine;
    close = terminal->closeRequested;
    terminal->changed.notify_all();
  }
  if (close) {
    CloseWindow();
    return;
  }
  if (clear) screen.Clear();
  if (!out.empty()) screen.Write(out);
  // New output brings a scrolled view back to the bottom; -1 means that the view follows the
  // screen.
  if (!out.empty() || clear) viewTop = -1;
  if (finish) {
    finished = true;
    editor = DosLineEditor();
    if (screen.CursorColumn() != 0) screen.Write("\r\n");
    screen.Write(sys::AnsiToOem(last));
  }
  if (!finished) {
    // The requests may have changed more than once since the last look: a program's editor
    // never serves the prompt's line or a key after it.
    if (editor.Active() && editorForProgram &&
        (want != DosTerminal::Want::ProgramInput || programRun != editorProgramRun))
      editor = DosLineEditor();
    // A line half typed keeps its editor when Pump runs again. The kind and the run number are
    // noted so that DropEndedProgramEditor and the test above can tell when the editor is out of
    // date.
    if ((want == DosTerminal::Want::Line || want == DosTerminal::Want::ProgramInput) && !editor.Active()) {
      editorForProgram = want == DosTerminal::Want::ProgramInput;
      editorProgramRun = programRun;
      editor.Begin(screen, lastLine);
      StartWanted();
    } else if (want == DosTerminal::Want::Key) {
      StartWanted();
    }
  }
  Invalidate();
}

// Replays the keys typed while nothing asked for them.
void DosWindow::StartWanted() {
  // Taken out first because Key puts keys nobody wants back into typeAhead; looping over that
  // queue itself might not end.
  std::deque<std::pair<uint16_t, std::pair<unsigned, char>>> pending;
  pending.swap(typeAhead);
  while (!pending.empty()) {
    const auto [vk, rest] = pending.front();
    pending.pop_front();
    Key(vk, rest.first, rest.second);
    bool stillWanted;
    {
      std::lock_guard lock(terminal->mutex);
      stillWanted = terminal->want != DosTerminal::Want::Nothing && (editor.Active() || terminal->want == DosTerminal::Want::Key);
    }
    // The leftovers are pushed to the front from last to first, so a and b go back as a, b.
    if (!stillWanted) {
      // The rest waits for the next request.
      for (auto it = pending.rbegin(); it != pending.rend(); ++it) typeAhead.push_front(*it);
      return;
    }
  }
}

void DosWindow::DropEndedProgramEditor() {
  if (!editor.Active() || !editorForProgram) return;
  std::lock_guard lock(terminal->mutex);
  if (terminal->want != DosTerminal::Want::ProgramInput || terminal->programRun != editorProgramRun)
    editor = DosLineEditor();
}

// Hands the finished line to whoever asked for it: a program gets it as bytes in programInput, the
// prompt as an entry in lines.
void DosWindow::CompleteLine() {
  const std::string text = editor.Text();
  if (!text.empty()) lastLine = text;
  std::lock_guard lock(terminal->mutex);
  if (editorForProgram) {
    // Ctrl+Z ends a program's input: ab followed by Ctrl+Z delivers ab with no line feed, and the
    // editor is not started again. Text after the mark is dropped.
    if (text.find('\x1A') != std::string::npos) {
      terminal->programInput += text.substr(0, text.find('\x1A'));
      terminal->programInputEnded = true;
    } else {
      terminal->programInput += sys::OemToUtf8(text) + "\n";
      editor.Begin(screen, lastLine);
    }
    terminal->Wake();
  } else {
    terminal->lines.push_back(text);
    // Cleared here, not left to the reader: until its thread wakes, a Pump would otherwise start a
    // second editor for the same request.
    terminal->want = DosTerminal::Want::Nothing;
    terminal->changed.notify_all();
  }
}

void DosWindow::WMKeyDown(uint16_t virtualKey, unsigned modifiers) { Key(virtualKey, modifiers, 0); }

void DosWindow::WMChar(char character) {
  // Control characters came as keys already.
  if (static_cast<unsigned char>(character) < 32) return;
  Key(0, 0, sys::AnsiToOemChar(character));
}

// The order of the tests matters. Bare modifiers must neither close a finished window nor reset
// the view; copying with Ctrl+Shift+C comes before the Ctrl+C break; scrolling comes before
// viewTop is reset. Only then does the key go to the editor, to a waiting ReadKey or into
// typeAhead.
void DosWindow::Key(uint16_t vk, unsigned mods, char character) {
  const bool ctrl = mods & MOD_CONTROL, shift = mods & MOD_SHIFT;
  if (vk == sys::VK_SHIFT || vk == sys::VK_CONTROL || vk == sys::VK_MENU) return;
  if (finished) {
    CloseWindow();
    return;
  }
  if (ctrl && (vk == sys::VK_INSERT || (shift && vk == 'C'))) return CopyMarked();
  if (shift && (vk == sys::VK_PRIOR || vk == sys::VK_NEXT)) return ScrollView(vk == sys::VK_PRIOR ? -screen.Rows() / 2 : screen.Rows() / 2);
  viewTop = -1;
  // A key typed after a program ended belongs to what the interpreter asks next.
  DropEndedProgramEditor();
  if (ctrl && vk == 'C') {
    bool lineWanted;
    {
      std::lock_guard lock(terminal->mutex);
      // Each kind of wait is released its own way: ReadKey gets 3, ReadLine an empty line, and a
      // program's input the wake byte. The flag stays set until ClearBreak.
      terminal->breakPending = true;
      if (terminal->want == DosTerminal::Want::Key) terminal->keys.push_back(3);
      lineWanted = terminal->want == DosTerminal::Want::Line && editor.Active() && !editorForProgram;
      if (lineWanted) {
        terminal->lines.push_back(std::string());
        terminal->want = DosTerminal::Want::Nothing;
      }
      terminal->changed.notify_all();
      terminal->Wake();
    }
    typeAhead.clear();
    if (editor.Active()) {
      // A program's input starts again with its next output or ends with it; what is typed
      // meanwhile waits.
      editor.Cancel(screen);
    } else {
      screen.Write("^C");
    }
    Invalidate();
    return;
  }
  if (editor.Active()) {
    using K = DosLineEditor::Key;
    bool done = false;
    switch (vk) {
      case sys::VK_LEFT: done = editor.Press(screen, K::Left); break;
      case sys::VK_RIGHT: done = editor.Press(screen, K::Right); break;
      case sys::VK_HOME: done = editor.Press(screen, K::Home); break;
      case sys::VK_END: done = editor.Press(screen, K::End); break;
      case sys::VK_BACK: done = editor.Press(screen, K::Backspace); break;
      case sys::VK_DELETE: done = editor.Press(screen, K::Delete); break;
      case sys::VK_INSERT: done = editor.Press(screen, K::Insert); break;
      case sys::VK_ESCAPE: done = editor.Press(screen, K::Escape); break;
      case sys::VK_F1: done = editor.Press(screen, K::F1); break;
      case sys::VK_F3: done = editor.Press(screen, K::F3); break;
      case sys::VK_RETURN: done = editor.Press(screen, K::Enter); break;
      default:
        if (ctrl && vk == 'Z') editor.Type(screen, '\x1A');
        // A key press carries character 0, so a letter is typed when WMChar brings it, not twice.
        if (character) editor.Type(screen, character);
        break;
    }
    if (done) CompleteLine();
    Invalidate();
    return;
  }
  {
    std::lock_guard lock(terminal->mutex);
    if (terminal->want == DosTerminal::Want::Key) {
      int key = static_cast<unsigned char>(character);
      // Return and Escape count here since WMChar drops control characters. Space gives 0 and
      // other keys -1, which are not delivered; a space comes through WMChar as 32.
      if (!character) key = vk == sys::VK_RETURN ? 13 : vk == sys::VK_ESCAPE ? 27 : vk == sys::VK_SPACE ? 0 : -1;
      if (key > 0) {
        terminal->keys.push_back(key);
        // Until the reader wakes, the next key must go to typeAhead and not answer a request
        // already met.
        terminal->want = DosTerminal::Want::Nothing;
        terminal->changed.notify_all();
        terminal->Wake();
      }
      return;
    }
  }
  if (typeAhead.size() < kTypeAheadLimit) typeAhead.push_back({vk, {mods, character}});
}

void DosWindow::ScrollView(int64_t lines) {
  const int64_t bottom = screen.ScreenTop();
  int64_t top = (viewTop >= 0 ? viewTop : bottom) + lines;
  // With the bottom at 100, 12 lines up from the following view gives 88; 12 down again gives 100,
  // stored as -1 so that new lines are followed.
  top = std::clamp(top, screen.FirstLine(), bottom);
  viewTop = top == bottom ? -1 : top;
  Invalidate();
}

void DosWindow::WMSize(int sizeType, Size clientSize) {
  Window::WMSize(sizeType, clientSize);
  if (sizeType == SIZE_MINIMIZED) return;
  // Whole cells only: 805 pixels at 10 a cell make 80 columns, and the rest stays background. A
  // minimised window returns earlier, so that its size does not shrink the screen.
  screen.Resize(std::max(1, clientSize.cx / cell.cx), std::max(1, clientSize.cy / cell.cy));
  Invalidate();
}

void DosWindow::CopyMarked() {
  if (!p->marked) return;
  auto from = std::min(p->markFrom, p->markTo), to = std::max(p->markFrom, p->markTo);
  QString text;
  for (int64_t line = from.first; line <= to.first; ++line) {
    const int begin = line == from.first ? from.second : 0;
    const int end = line == to.first ? to.second : screen.Columns();
    QString row;
    for (int col = begin; col < end; ++col) row += QChar(char16_t(sys::OemGlyph(uint8_t(screen.Cell(line, col)))));
    while (row.endsWith(' ')) row.chop(1);
    text += row;
    if (line != to.first) text += '\n';
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(text, QClipboard::Clipboard);
  if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
}

void DosWindow::Paint(Canvas& dc) {
  QPainter* painter = dc.GetImpl().painter;
  if (!painter) return;
  painter->fillRect(QRect(0, 0, GetClientRect().Width(), GetClientRect().Height()), kBackground);
  if (!p->raw.isValid() && !p->cellFace) painter->setFont(p->font);
  const int64_t top = viewTop >= 0 ? viewTop : screen.ScreenTop();
  auto from = std::min(p->markFrom, p->markTo), to = std::max(p->markFrom, p->markTo);
  auto isMarked = [&](int64_t line, int col) {
    if (!p->marked) return false;
    const std::pair<int64_t, int> at{line, col};
    return at >= from && at < to;
  };
  for (int row = 0; row < screen.Rows(); ++row) {
    const int64_t line = top + row;
    const std::string& text = screen.Line(line);
    const int columns = screen.Columns();
    for (int col = 0; col < columns; ++col) {
      const QRect r(col * cell.cx, row * cell.cy, cell.cx, cell.cy);
      const bool mark = isMarked(line, col);
      const QColor fg = mark ? kBackground : kText;
      if (mark) painter->fillRect(r, kText);
      // Tested after the marking is filled, so that marked cells beyond the end of the text still
      // show.
      if (static_cast<size_t>(col) >= text.size()) continue;
      const auto oem = static_cast<uint8_t>(text[static_cast<size_t>(col)]);
      const char32_t glyph = sys::OemGlyph(oem);
      if (glyph == U' ' || glyph == 0xA0) continue;
      if (const Arms* arms = BoxArms(glyph)) {
        DrawBox(*painter, r, *arms, fg);
      } else if (!DrawBlock(*painter, r, glyph, fg)) {
        painter->setPen(fg);
        p->DrawGlyph(*painter, r.left(), r.top() + p->ascent, oem, glyph, fg);
      }
    }
  }
  if (cursorOn && !finished && screen.CursorLine() >= top && screen.CursorLine() < top + screen.Rows()) {
    const int x = screen.CursorColumn() * cell.cx, y = int(screen.CursorLine() - top) * cell.cy;
    // A cell 18 high gets a cursor of 9 pixels while the editor inserts and 2 otherwise.
    const int h = editor.Active() && editor.Inserting() ? cell.cy / 2 : std::max(2, cell.cy / 8);
    painter->fillRect(QRect(x, y + cell.cy - h, cell.cx, h), kText);
  }
  // Last, so that the first picture is painted before fontconfig is brought up; later calls return
  // at once.
  p->AskForFontconfig();
}

}  // namespace gui
