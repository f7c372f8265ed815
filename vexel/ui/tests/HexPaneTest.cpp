/*
 * Checks the hex dump pane through the texts a paint emits, the pixels on the screen and the
 * scroll bars that choose the top line. A test opens a file, moves a bar, sends a key or sets a
 * mark, and reads the result back through PaintLines or a grabbed image. Sixteen bytes make a
 * line, so a bar position times 16 is the offset of the top line. A line of n bytes is painted as
 * one offset, n pairs and n characters, in that order: 1 + 2n texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/FaultInjection.h"
#include "platform/testing/Input.h"
#include "vexel/ui/HexScrollBar.h"
#include "vexel/ui/tests/VexelFixture.h"

namespace vexel::test {
namespace {

class HexPaneTest : public VexelTest {
 protected:
  // Growing an empty file with resize_file fills it with zeros without writing them, so where
  // sparse files are supported 6 GiB take hardly any disk space.
  HexWindow* OpenSized(const std::string& name, int64_t size) {
    Write(name, "");
    std::filesystem::resize_file(HostPath(name), static_cast<uintmax_t>(size));
    return Open(name);
  }
};

struct RangeCase {
  int64_t size;
  int64_t linesPerStep;
  int range;
};

// The bar's range lets every line be the top line, up to a sparse 6 GiB file.
TEST_F(HexPaneTest, RangesByFileSize) {
  constexpr int64_t GiB = int64_t{1} << 30;
  // The expected range is the size divided by 16, rounded down: 17 bytes give 1, for positions 0
  // and 1. The later sizes take the range up to 32767, the largest signed 16-bit value, and
  // beyond.
  for (const RangeCase& c : {RangeCase{0, 1, 0}, RangeCase{16, 1, 1}, RangeCase{17, 1, 1},
                             RangeCase{32, 1, 2}, RangeCase{524271, 1, 32766},
                             RangeCase{524272, 1, 32767}, RangeCase{100000000, 1, 6250000},
                             RangeCase{6 * GiB, 1, 402653184}}) {
    SCOPED_TRACE(c.size);
    HexWindow* w = OpenSized("f" + std::to_string(c.size) + ".bin", c.size);
    ASSERT_TRUE(w);
    int low = -1, high = -1;
    w->VertBar->GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, c.range);
    EXPECT_EQ(w->Pane->LinesPerStep, c.linesPerStep);
    // The user was built on the app, so it goes first, and both go before the next Open builds a
    // new pair.
    user.reset();
    app.reset();
  }
}

TEST_F(HexPaneTest, TheLastLineOfASixGiBFileShowsAtItsOffset) {
  HexWindow* w = OpenSized("gross.img", int64_t{6} << 30);
  ASSERT_TRUE(w);
  int low = 0, high = 0;
  w->VertBar->GetRange(low, high);
  // 6 GiB is 0x180000000, so the last line starts 16 bytes lower, at 0x17FFFFFF0. When the size is
  // a multiple of 16, position high is already the end of the file and high - 1 the last line.
  w->VertBar->SetPosition(high - 1);
  const PaintedDump dump = PaintLines(*w->Pane, 1000);
  ASSERT_FALSE(dump.texts.empty());
  EXPECT_EQ(dump.texts[0].text, "17FFFFFF0");
  EXPECT_EQ(dump.texts.size(), 1u + 16 + 16) << "one line, the last";
  // The pairs follow nine offset digits and a blank cell.
  EXPECT_EQ(dump.texts[1].x, 10 * w->Pane->CellWidth);
  // One step past the last line shows nothing.
  w->VertBar->SetPosition(high);
  EXPECT_TRUE(PaintLines(*w->Pane, 1000).texts.empty());
}

// Where the ink of a painted full line and of a short last line lies: the offset in its eight
// cells, a blank cell, each pair in its two cells, each character in its cell, and nothing in
// between.
TEST_F(HexPaneTest, PaintedPixelsOfAFullAndAShortLastLine) {
  std::string bytes;
  for (int i = 0; i < 16; ++i) bytes += "MWmw\xC6\x8C\x41\xE4"[i % 8];
  bytes += 'W';
  Write("voll.bin", bytes);
  HexWindow* w = Open("voll.bin");
  ASSERT_TRUE(w);
  w->Pane->MoveWindow(gui::Rect::FromSize(0, 0, 700, 5 * w->Pane->CellHeight));
  uitest::ProcessEvents();
  const uitest::Image image = uitest::GrabWindow(*w->Pane);
  const int W = w->Pane->CellWidth, T = w->Pane->CellHeight;
  ASSERT_GT(W, 4);
  auto inkColumns = [&](int line) {
    std::vector<bool> ink(static_cast<size_t>(image.width), false);
    for (int y = line * T; y < (line + 1) * T; ++y)
      for (int x = 0; x < image.width; ++x)
        if ((image.At(x, y) & 0xFF) < 0x80) ink[static_cast<size_t>(x)] = true;
    return ink;
  };
  auto check = [&](int line, int n) {
    SCOPED_TRACE("line " + std::to_string(line));
    const std::vector<bool> ink = inkColumns(line);
    std::vector<std::pair<int, int>> cells = {{0, 8 * W}};
    // Pairs stand a quarter cell apart, rounded down. With W = 8 the step is 18 and the pairs
    // start at 72, 90, 108. The characters follow the last pair of their own line: at 368 for 16
    // bytes, but at 98 for one.
    const int step = 2 * W + W / 4;
    for (int i = 0; i < n; ++i) cells.push_back({9 * W + i * step, 9 * W + i * step + 2 * W});
    const int chars = 9 * W + n * step + W;
    for (int i = 0; i < n; ++i) cells.push_back({chars + i * W, chars + (i + 1) * W});
    for (const auto& [from, to] : cells) {
      bool any = false;
      for (int x = from; x < to; ++x) any = any || ink[static_cast<size_t>(x)];
      EXPECT_TRUE(any) << "no ink in " << from << ".." << to;
    }
    for (int x = 0; x < image.width; ++x) {
      bool inside = false;
      for (const auto& [from, to] : cells) inside = inside || (x >= from && x < to);
      if (!inside) {
        EXPECT_FALSE(ink[static_cast<size_t>(x)]) << "ink at " << x;
      }
    }
  };
  check(0, 16);
  check(1, 1);
}

TEST_F(HexPaneTest, AMarkedRunIsOneBandInBothColumns) {
  Write("mark.bin", std::string(32, 'x'));
  HexWindow* w = Open("mark.bin");
  ASSERT_TRUE(w);
  w->Pane->MarkStart = 3;
  w->Pane->MarkEnd = 17;
  w->Pane->Invalidate();
  uitest::ProcessEvents();
  const uitest::Image image = uitest::GrabWindow(*w->Pane);
  const int W = w->Pane->CellWidth, T = w->Pane->CellHeight, step = 2 * W + W / 4;
  // The top row of a line holds no glyph ink: inverted cells are dark there, all others light.
  auto dark = [&](int x, int line) { return (image.At(x, line * T) & 0xFF) < 0x80; };
  const int pairs = 9 * W, chars = pairs + 16 * step + W;
  for (int x = 0; x < chars + 16 * W + W; ++x) {
    // The band overhangs the last pair by half a cell. With W = 8 it runs from 126 to 362 and
    // stops short of the characters at 368.
    const bool pairs0 = x >= pairs + 3 * step && x < pairs + 15 * step + 2 * W + W / 2;
    const bool characters0 = x >= chars + 3 * W && x < chars + 16 * W;
    EXPECT_EQ(dark(x, 0), pairs0 || characters0) << "line 0, x " << x;
    // The next, unmarked pair paints its opaque box over the band's overhang.
    const bool pairs1 = x >= pairs && x < pairs + 2 * step;
    const bool characters1 = x >= chars && x < chars + 2 * W;
    EXPECT_EQ(dark(x, 1), pairs1 || characters1) << "line 1, x " << x;
  }
}

struct KeyCase {
  uint16_t key;
  int vert;
  int horz;
};

// Up, Down and the page keys scroll the lines; Left, Right, Home and End move sideways.
TEST_F(HexPaneTest, KeysScrollThroughTheBars) {
  Write("keys.bin", std::string(16 * 100, 'k'));
  HexWindow* w = Open("keys.bin");
  ASSERT_TRUE(w);
  w->SetFocus();
  // Each case starts where the one before left the bars, so the order matters. A page is ten
  // lines, from 1 to 11 and later from 10 to 0, although the window is sized for eight.
  for (const KeyCase& c : {KeyCase{sys::VK_DOWN, 1, 0}, KeyCase{sys::VK_NEXT, 11, 0},
                           KeyCase{sys::VK_UP, 10, 0}, KeyCase{sys::VK_END, 10, 61},
                           KeyCase{sys::VK_LEFT, 10, 60}, KeyCase{sys::VK_HOME, 10, 0},
                           KeyCase{sys::VK_RIGHT, 10, 1}, KeyCase{sys::VK_PRIOR, 0, 1}}) {
    uitest::SendKey(w, c.key);
    uitest::ProcessEvents();
    EXPECT_EQ(w->VertBar->GetPosition(), c.vert) << c.key;
    EXPECT_EQ(w->HorzBar->GetPosition(), c.horz) << c.key;
    EXPECT_EQ(w->LastVertPos, c.vert);
    EXPECT_EQ(w->LastHorzPos, c.horz);
  }
  EXPECT_EQ(w->Pane->TopOffset(), 0);
  w->VertBar->SetPosition(3);
  EXPECT_EQ(w->Pane->TopOffset(), 48);
}

TEST_F(HexPaneTest, AClickOnABarLeavesTheKeysWithTheWindow) {
  Write("klick.bin", std::string(16 * 100, 'k'));
  HexWindow* w = Open("klick.bin");
  ASSERT_TRUE(w);
  w->SetFocus();
  uitest::Click(*w->VertBar, {w->VertBar->GetClientRect().Width() / 2,
                              w->VertBar->GetClientRect().Height() - 5});
  uitest::ProcessEvents();
  EXPECT_TRUE(w->HasFocus());
  EXPECT_EQ(w->VertBar->GetPosition(), 1) << "the click scrolled one line";
  uitest::SendKey(nullptr, sys::VK_DOWN);
  uitest::ProcessEvents();
  EXPECT_EQ(w->VertBar->GetPosition(), 2);
}

TEST_F(HexPaneTest, AReadFaultBeepsOnceAndLeavesThePaneEmpty) {
  Write("fehler.bin", std::string(16 * 10, 'r'));
  HexWindow* w = Open("fehler.bin");
  ASSERT_TRUE(w);
  const int beeps = user->Beeps();
  // Two reads pass before the fault, and each yields one line, so the paint breaks off at the
  // third.
  dos::testing::InjectFault(dos::testing::FaultOp::Read, "fehler.bin", dos::kReadError, 2);
  const PaintedDump first = PaintLines(*w->Pane, 1000);
  EXPECT_EQ(user->Beeps(), beeps + 1);
  EXPECT_EQ(first.texts.size(), 2u * 33) << "the two lines read before the fault";
  w->Pane->Invalidate();
  uitest::ProcessEvents();
  // The failure outlasts the paint that met it: the repaint on the screen and this recorded one
  // add neither text nor beep.
  EXPECT_TRUE(PaintLines(*w->Pane, 1000).texts.empty());
  EXPECT_EQ(user->Beeps(), beeps + 1);
}

TEST_F(HexPaneTest, LettersAndDigitsShowAsThemselvesAndAllElseAsDots) {
  // The length is given because the zero byte would otherwise end the string.
  Write("zeichen.bin", std::string("\x41\xE4\x30\x20\x2E\x00\xFF\x9F\xDF\x7E", 10));
  HexWindow* w = Open("zeichen.bin");
  ASSERT_TRUE(w);
  const PaintedDump dump = PaintLines(*w->Pane, 1000);
  ASSERT_EQ(dump.texts.size(), 21u);
  std::string chars;
  // Text 0 is the offset, 1 to 10 are the pairs and 11 to 20 the characters.
  for (size_t i = 11; i < 21; ++i) chars += dump.texts[i].text;
  // The literal is split because a 0 directly after \xE4 would be read as another digit of the
  // escape.
  EXPECT_EQ(chars, "A\xE4" "0...\xFF\x9F\xDF.");
  EXPECT_EQ(dump.texts[2].text, "E4");
}

}  // namespace
}  // namespace vexel::test
