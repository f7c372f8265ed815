#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <variant>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>

#include "platform/gui/Application.h"
#include "platform/gui/CellFace.h"
#include "platform/gui/Native.h"
#include "platform/gui/tests/ProbeRun.h"
#include "platform/gui/DosWindow.h"
#include "platform/gui/FontFile.h"
#include "platform/system/OemUnicode.h"
#include "platform/system/Resources.h"
#include "platform/testing/Input.h"

namespace {

using namespace gui;

std::vector<std::string> Lines(const DosWindowScreen& s) {
  std::vector<std::string> lines;
  for (int64_t n = s.FirstLine(); n < s.EndLine(); ++n) lines.push_back(s.Line(n));
  return lines;
}

struct WriteCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
  int column;
};

class DosScreenTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(DosScreenTest, WritesAsTheConsoleDid) {
  DosWindowScreen screen(10, 3, 2);
  screen.Write(GetParam().text);
  EXPECT_EQ(Lines(screen), GetParam().lines);
  EXPECT_EQ(screen.CursorColumn(), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DosScreenTest,
    ::testing::Values(WriteCase{"CrLf", "ab\r\ncd", {"ab", "cd"}, 2},
                      WriteCase{"Wrap", "0123456789xy", {"0123456789", "xy"}, 2},
                      WriteCase{"CarriageReturn", "abcd\rX", {"Xbcd"}, 1},
                      WriteCase{"Backspace", "abc\b\bZ", {"aZc"}, 2},
                      WriteCase{"Tab", "a\tb", {"a       b"}, 9},
                      WriteCase{"Glyphs", std::string("\x01\x1B\xC9\x00", 4), {std::string("\x01\x1B\xC9\x00", 4)}, 4},
                      // Five lines kept: three rows and two of scroll-back.
                      WriteCase{"ScrollBack", "1\n2\n3\n4\n5\n6\n7", {"3", "4", "5", "6", "7"}, 1}),
    [](const auto& info) { return info.param.name; });

TEST(DosScreenTest, LongTextKeepsWhatByteByByteKeeps) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "Zeile " + std::to_string(i) + (i % 7 ? "\r\n" : " ist lang genug zum Umbrechen\n");
  text += "Ende";
  DosWindowScreen whole(20, 5, 10), pieces(20, 5, 10);
  whole.Write(text);
  for (char c : text) pieces.Write(std::string_view(&c, 1));
  EXPECT_EQ(Lines(whole), Lines(pieces));
  EXPECT_EQ(whole.CursorLine() - whole.FirstLine(), pieces.CursorLine() - pieces.FirstLine());
  EXPECT_EQ(whole.CursorColumn(), 4);
}

struct EditCase {
  const char* name;
  std::vector<std::variant<char, DosLineEditor::Key>> input;
  std::string expected;
};

class DosLineEditorTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(DosLineEditorTest, EditsWithTheDosKeys) {
  using K = DosLineEditor::Key;
  DosWindowScreen screen(20, 5);
  screen.Write("C:\\>");
  DosLineEditor editor;
  editor.Begin(screen, "DIR /W");
  for (const auto& in : GetParam().input) {
    if (std::holds_alternative<char>(in)) {
      editor.Type(screen, std::get<char>(in));
    } else {
      editor.Press(screen, std::get<K>(in));
    }
  }
  EXPECT_EQ(editor.Text(), GetParam().expected);
  // The screen shows the line after the prompt, nothing left of longer versions.
  std::string shown = (screen.Line(0) + screen.Line(1)).substr(4);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  EXPECT_EQ(shown, GetParam().expected);
  EXPECT_TRUE(editor.Press(screen, K::Enter));
  EXPECT_EQ(screen.CursorLine(), int64_t(4 + GetParam().expected.size()) / 20 + 1);
}

using K = DosLineEditor::Key;
INSTANTIATE_TEST_SUITE_P(
    Edits, DosLineEditorTest,
    ::testing::Values(EditCase{"Typing", {'a', 'b', 'c'}, "abc"},
                      EditCase{"LeftOverwrites", {'a', 'b', 'c', K::Left, K::Left, 'X'}, "aXc"},
                      EditCase{"InsertInserts", {'a', 'c', K::Left, K::Insert, 'b'}, "abc"},
                      EditCase{"HomeEnd", {'b', K::Home, K::Insert, 'a', K::End, 'c'}, "abc"},
                      EditCase{"BackspaceDelete", {'a', 'b', 'c', 'd', K::Backspace, K::Home, K::Delete}, "bc"},
                      EditCase{"EscapeEmpties", {'x', 'y', K::Escape, 'z'}, "z"},
                      EditCase{"F3RepeatsTheLastLine", {K::F3}, "DIR /W"},
                      EditCase{"F3TakesTheRest", {'T', 'Y', 'P', K::F3}, "TYP /W"},
                      EditCase{"F1OneCharacter", {K::F1, K::F1, K::Right, 'X'}, "DIRX"},
                      EditCase{"LongLineWraps", {K::F3, K::F3, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k',
                                                 'l', K::Backspace}, "DIR /Wabcdefghijk"}),
    [](const auto& info) { return info.param.name; });

class DosWindowTest : public ::testing::Test {
 protected:
  DosWindowTest() : app("Test") {}
  // Lit pixels (not background) in a rectangle of the picture.
  static int Lit(const uitest::Image& image, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) n += image.At(x, y) != RGB(0, 0, 0);
    }
    return n;
  }
  Application app;
};

TEST_F(DosWindowTest, PaintsCodePage850GlyphsInTheirCells) {
  DosWindow window("Test");
  window.Create();
  window.Show(sys::SW_SHOW);
  // "Ä" at column 0, a blank, then "╔═╗" at columns 2 to 4, and "█" at column 5, next line.
  window.Terminal()->Write("\r\n\x8E \xC9\xCD\xBB\xDB");
  window.Pump();
  uitest::ProcessEvents();
  const uitest::Image image = uitest::GrabWindow(window);
  const Size c = window.CellSize();
  const int y = c.cy;
  EXPECT_GT(Lit(image, 0, y, c.cx, c.cy), 4);            // Ä
  EXPECT_EQ(Lit(image, c.cx, y, c.cx, c.cy), 0);         // blank
  EXPECT_EQ(Lit(image, 7 * c.cx, y, c.cx, c.cy), 0);     // nothing after the cursor
  // The double line of ═ runs through its whole cell at two heights, not in the middle.
  int rowsLit = 0;
  for (int dy = 0; dy < c.cy; ++dy) rowsLit += Lit(image, 3 * c.cx, y + dy, c.cx, 1) == c.cx;
  EXPECT_GE(rowsLit, 2);
  EXPECT_EQ(Lit(image, 3 * c.cx, y + c.cy / 2, c.cx, 1), 0);
  // The corners join it: ╔ reaches the right edge of its cell, ╗ the left edge of its own.
  EXPECT_GT(Lit(image, 3 * c.cx - 1, y, 1, c.cy), 0);
  EXPECT_GT(Lit(image, 4 * c.cx, y, 1, c.cy), 0);
  // ╔ reaches down to the cell below, and nothing reaches up.
  EXPECT_GT(Lit(image, 2 * c.cx, y + c.cy - 1, c.cx, 1), 0);
  EXPECT_EQ(Lit(image, 2 * c.cx, y, c.cx, 1), 0);
  // The full block fills its cell.
  EXPECT_EQ(Lit(image, 5 * c.cx, y, c.cx, c.cy), c.cx * c.cy);
}

// The window loads its face from the font's file, past Qt's font database; each glyph must
// still come out as Qt draws that character of the font in the cell, and the cell be the one
// the font's metrics give. The soft hyphen (byte 0xF0), which Qt's text layout hides, shows
// as the dash DOS showed.
TEST_F(DosWindowTest, GlyphsLookAsQtDrawsTheFont) {
  QFont font("Liberation Mono");
  font.setPixelSize(16);
  const QFontMetrics metrics(font);
  DosWindow window("Test");
  window.Create();
  window.Show(sys::SW_SHOW);
  const Size c = window.CellSize();
  ASSERT_EQ(c.cx, metrics.horizontalAdvance(QChar('M')));
  ASSERT_EQ(c.cy, metrics.height());
  // Each byte from 0x21 with a blank after it and an empty line below, so that no neighbour
  // reaches into its cell (accents rise above a cell); lines short of the 80 columns, which
  // would wrap by themselves.
  constexpr int kPerLine = 32;
  std::string text;
  for (int b = 0x21; b <= 0xFF; ++b) {
    text += char(b);
    text += ' ';
    if ((b - 0x21) % kPerLine == kPerLine - 1) text += "\r\n\r\n";
  }
  window.Terminal()->Write(text + "\r\n");
  window.Pump();
  uitest::ProcessEvents();
  const uitest::Image image = uitest::GrabWindow(window);
  int compared = 0;
  for (int b = 0x21; b <= 0xFF; ++b) {
    const int x = (b - 0x21) % kPerLine * 2 * c.cx, y = (b - 0x21) / kPerLine * 2 * c.cy;
    const char32_t glyph = sys::OemGlyph(uint8_t(b));
    if (glyph == 0xAD) {
      EXPECT_GT(Lit(image, x, y, c.cx, c.cy), 0) << "soft hyphen";
      continue;
    }
    if (glyph >= 0x2500 && glyph <= 0x259F) continue;  // box drawing and blocks: drawn, not written
    QImage expected(c.cx, c.cy, QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
      QPainter painter(&expected);
      painter.setFont(font);
      painter.setPen(QColor(0xAA, 0xAA, 0xAA));
      painter.drawText(0, metrics.ascent(), QString(QChar(char16_t(glyph))));
    }
    int differing = 0;
    for (int dy = 0; dy < c.cy; ++dy) {
      for (int dx = 0; dx < c.cx; ++dx) {
        const QRgb e = expected.pixel(dx, dy);
        differing += image.At(x + dx, y + dy) != RGB(qRed(e), qGreen(e), qBlue(e));
      }
    }
    EXPECT_EQ(differing, 0) << "byte 0x" << std::hex << b;
    ++compared;
  }
  EXPECT_GT(compared, 150);
}

// Until fontconfig is up the window draws from the packaged file with FreeType: the cell must
// be the one Qt's metrics give the font, and each glyph, drawn in both colours of the window
// over the other, as Qt draws that face with light hinting.
TEST_F(DosWindowTest, FaceFromThePackagedFileDrawsAsQt) {
  detail::CellFace* face = detail::PackagedFace("Liberation Mono", 16);
  if (!face) GTEST_SKIP() << "fonts-liberation2 is not installed";
  QFont font("Liberation Mono");
  font.setPixelSize(16);
  const QFontMetrics metrics(font);
  EXPECT_EQ(face->Advance(), metrics.horizontalAdvance(QChar('M')));
  EXPECT_EQ(face->Height(), metrics.height());
  EXPECT_EQ(face->Ascent(), metrics.ascent());
  QFile file(QString::fromUtf8(face->File().c_str()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QRawFont raw(file.readAll(), 16, QFont::PreferVerticalHinting);
  ASSERT_TRUE(raw.isValid());
  const int w = face->Advance() * 2, h = face->Height() * 2;  // room for accents and tails
  const std::pair<QColor, QColor> colours[] = {{QColor(0xAA, 0xAA, 0xAA), Qt::black}, {Qt::black, QColor(0xAA, 0xAA, 0xAA)}};
  int compared = 0;
  for (int b = 0x21; b <= 0xFF; ++b) {
    const char32_t glyph = sys::OemGlyph(uint8_t(b));
    if (glyph >= 0x2500 && glyph <= 0x259F) continue;  // box drawing and blocks: drawn, not written
    ASSERT_TRUE(face->Has(glyph)) << "byte 0x" << std::hex << b;
    const QChar c{char16_t(glyph)};
    quint32 index = 0;
    int count = 1;
    ASSERT_TRUE(raw.glyphIndexesForChars(&c, 1, &index, &count));
    for (const auto& [fg, bg] : colours) {
      QImage ours(w, h, QImage::Format_RGB32), qts(w, h, QImage::Format_RGB32);
      ours.fill(bg);
      qts.fill(bg);
      {
        QPainter painter(&ours);
        face->Draw(painter, w / 4, h / 4 + face->Ascent(), glyph, fg);
      }
      {
        QPainter painter(&qts);
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes({index});
        run.setPositions({QPointF(w / 4, h / 4 + face->Ascent())});
        painter.setPen(fg);
        painter.drawGlyphRun(QPointF(0, 0), run);
      }
      EXPECT_EQ(ours, qts) << "byte 0x" << std::hex << b;
    }
    ++compared;
  }
  EXPECT_GT(compared, 150);
}

// Started as the interpreter starts it, the window writes its first text before fontconfig is
// up; once it is, Qt draws the face fontconfig chose, and with fontconfig's default rendering
// no pixel and not the cell changes.
TEST(DosWindowStartTest, WritesBeforeFontconfigAndLooksTheSameAfter) {
  const detail::CellFace* face = detail::PackagedFace("Liberation Mono", 16);
  if (!face) GTEST_SKIP() << "fonts-liberation2 is not installed";
  const gui::testing::ProbeRun run =
      gui::testing::RunProbe("dos_window_start_probe", {}, {"QT_QPA_PLATFORM=offscreen"}, {});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const std::string fact : {"up_at_start=0", "packaged_first=1", "fontconfig_later=1", "same_pixels=1"})
    EXPECT_NE(run.out.find(fact + "\n"), std::string::npos) << fact << " in\n" << run.out;
  const std::string cell = "cell=" + std::to_string(face->Advance()) + "x" + std::to_string(face->Height());
  EXPECT_NE(run.out.find(cell), std::string::npos) << run.out;
}

struct FontFileCase {
  const char* name;
  const char* family;
  bool found;
};

class FontFileTest : public ::testing::TestWithParam<FontFileCase> {};

// Fontconfig answers some installed font for any family; only a file of the family asked for
// may stand in for it, otherwise Qt chooses as it always did.
TEST_P(FontFileTest, OnlyTheFamilyAskedFor) {
  const QByteArray bytes = detail::FontFileBytes(GetParam().family);
  EXPECT_EQ(!bytes.isEmpty(), GetParam().found);
  // A TrueType face begins with its version 1.0.
  if (GetParam().found) {
    EXPECT_TRUE(bytes.startsWith(QByteArray("\0\1\0\0", 4)));
  }
}

INSTANTIATE_TEST_SUITE_P(Families, FontFileTest,
                         ::testing::Values(FontFileCase{"Installed", "Liberation Mono", true},
                                           FontFileCase{"CaseAsFontconfigCompares", "liberation mono", true},
                                           FontFileCase{"Missing", "Keine Solche Schrift", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DosWindowTest, MarkingCopiesTheGlyphsToTheClipboard) {
  DosWindow window("Test");
  window.Create();
  window.Show(sys::SW_SHOW);
  window.Terminal()->Write("Gr\x81\xE1" "e \xC9\xCD\xBB  \r\nzweite Zeile");
  window.Pump();
  QWidget* widget = native::Widget(window);
  const Size c = window.CellSize();
  auto mouse = [&](QEvent::Type type, int col, int row) {
    const QPointF at(col * c.cx + 1, row * c.cy + 1);
    QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
  };
  // From "ü" of the first line to "z" of the second; the blanks at the line's end go.
  mouse(QEvent::MouseButtonPress, 2, 0);
  mouse(QEvent::MouseMove, 4, 1);
  mouse(QEvent::MouseButtonRelease, 1, 1);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("üße ╔═╗\nz"));
}

TEST_F(DosWindowTest, LineInputWithTheEditingKeysAndF3) {
  DosWindow window("Test");
  window.Create();
  window.Show(sys::SW_SHOW);
  std::shared_ptr<DosTerminal> terminal = window.Terminal();
  std::vector<std::string> got;
  std::atomic<int> count{0};
  std::thread reader([&] {
    std::string line;
    for (int i = 0; i < 3 && terminal->ReadLine(line); ++i) {
      got.push_back(line);
      ++count;
    }
    count = 99;
  });
  auto waitFor = [&](int n) {
    while (count < n) {
      uitest::ProcessEvents();
      std::this_thread::yield();
    }
  };
  // Typed before and while the reader asks: the keys wait for it.
  uitest::SendText(&window, "dir /q");
  uitest::SendKey(&window, sys::VK_BACK);
  uitest::SendText(&window, "w");
  uitest::SendKey(&window, sys::VK_HOME);
  uitest::SendText(&window, "D");
  uitest::SendKey(&window, sys::VK_RETURN);
  uitest::SendKey(&window, sys::VK_F3);
  uitest::SendKey(&window, sys::VK_RETURN);
  waitFor(2);
  while (!window.LineInputActive()) {
    uitest::ProcessEvents();
    std::this_thread::yield();
  }
  // Ctrl+C ends the line being typed (and throws away what was typed ahead).
  uitest::SendText(&window, "\xE4");  // ä in ANSI arrives as code page 850
  uitest::SendKey(&window, 'C', MOD_CONTROL);
  waitFor(99);
  reader.join();
  EXPECT_EQ(got, (std::vector<std::string>{"Dir /w", "Dir /w", ""}));
  EXPECT_TRUE(terminal->BreakPending());
  EXPECT_EQ(window.Screen().Line(2), "\x84^C");
}

}  // namespace

namespace {

// What the interpreter asks for after a host program has ended.
struct AfterProgramCase {
  const char* name;
  bool key;  // a key (PAUSE) instead of a line (the prompt)
};

class DosWindowAfterProgramTest : public ::testing::TestWithParam<AfterProgramCase> {
 protected:
  DosWindowAfterProgramTest() : app("Test") {}
  Application app;
};

// The program's input ends with the program, although the window only looks again once the
// interpreter already waits for the next line or key.
TEST_P(DosWindowAfterProgramTest, TheNextLineOrKeyIsTakenEveryTime) {
  DosWindow window("Test");
  window.Create();
  window.Show(sys::SW_SHOW);
  std::shared_ptr<DosTerminal> terminal = window.Terminal();
  constexpr int kRuns = 4;
  std::mutex mutex;
  std::condition_variable changed;
  int go = 0;
  std::vector<std::string> got;
  std::atomic<int> taken{0};
  std::thread interpreter([&] {
    for (int i = 0; i < kRuns; ++i) {
      terminal->BeginProgramInput();
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return go > i; });
      }
      terminal->EndProgramInput();
      terminal->Write("\r\nC:\\>");
      std::string line;
      if (GetParam().key) {
        const int key = terminal->ReadKey();
        line = key < 0 ? "(none)" : std::string(1, char(key));
      } else if (!terminal->ReadLine(line)) {
        line = "(none)";
      }
      got.push_back(line);
      ++taken;
    }
  });
  for (int i = 0; i < kRuns; ++i) {
    // The program runs: its line editor is up.
    for (int rounds = 0; !window.LineInputActive() && rounds < 100000; ++rounds) uitest::ProcessEvents();
    ASSERT_TRUE(window.LineInputActive());
    {
      std::lock_guard lock(mutex);
      ++go;
    }
    changed.notify_all();
    // Nothing is pumped until the interpreter waits again, so the window sees it all at once.
    while (!terminal->WaitingForInput()) std::this_thread::yield();
    if (GetParam().key) {
      uitest::SendChar(&window, char('a' + i));
    } else {
      uitest::SendText(&window, "zeile" + std::to_string(i));
      uitest::SendKey(&window, sys::VK_RETURN);
    }
    for (int rounds = 0; taken <= i && rounds < 100000; ++rounds) {
      uitest::ProcessEvents();
      std::this_thread::yield();
    }
    if (taken <= i) {
      ADD_FAILURE() << "input " << i << " was not taken";
      {
        std::lock_guard lock(mutex);
        go = kRuns;
      }
      changed.notify_all();
      window.CloseWindow();
      uitest::ProcessEvents();
      break;
    }
  }
  interpreter.join();
  std::vector<std::string> expected;
  for (int i = 0; i < kRuns; ++i)
    expected.push_back(GetParam().key ? std::string(1, char('a' + i)) : "zeile" + std::to_string(i));
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Asks, DosWindowAfterProgramTest,
                         ::testing::Values(AfterProgramCase{"Prompt", false}, AfterProgramCase{"Pause", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
