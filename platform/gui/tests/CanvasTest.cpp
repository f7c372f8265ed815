/*
 * Drawing through Canvas is checked by painting into a QImage and reading its pixels back. The
 * fixture hands a QPainter on that image to a Canvas::Impl and builds the Canvas on it; the
 * painter stays with the fixture. An image may be read only while no painter is active on it, so
 * the checks end the painter and begin it again. The last test paints the same texts and dotted
 * lines once through Canvas and once with plain QPainter calls, and compares the two images pixel
 * by pixel.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/gui/Application.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasImpl.h"
#include "platform/gui/WinConstants.h"
#include "platform/system/CodePage.h"

namespace {

using namespace gui;

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : app("Test"), image(60, 40, QImage::Format_RGB32) {
    image.fill(Qt::white);
    painter = std::make_unique<QPainter>(&image);
    auto impl = std::make_unique<Canvas::Impl>();
    impl->painter = painter.get();
    canvas = std::make_unique<Canvas>(std::move(impl));
  }
  // Ending the painter finishes its drawing before the image is read. It is then restarted as the
  // same object because the canvas holds a pointer to it. QPainter::begin resets pen, font and
  // transformation, so a test must not count on those surviving a check.
  bool Black(int x, int y) {
    painter->end();
    const bool black = image.pixelColor(x, y) == QColor(Qt::black);
    painter->begin(&image);
    return black;
  }
  // The order of the members matters: fonts need the application, the painter needs the image and
  // the canvas needs the painter. They are destroyed in reverse, so nothing is left pointing at a
  // member that is gone.
  Application app;
  QImage image;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<Canvas> canvas;
};

TEST_F(CanvasTest, LineLeavesOutItsEndPoint) {
  canvas->MoveTo(2, 5);
  // Going from 2 to 10 paints the pixels 2 to 9.
  canvas->LineTo(10, 5);
  EXPECT_TRUE(Black(2, 5));
  EXPECT_TRUE(Black(9, 5));
  EXPECT_FALSE(Black(10, 5));
  EXPECT_FALSE(Black(5, 6));  // width 0 draws one pixel
}

TEST_F(CanvasTest, DottedPenSkipsEveryOtherPixel) {
  const Pen previous = canvas->SelectObject(Pen{PS_DOT, 0, RGB(0, 0, 0)});
  // SelectObject hands back what was selected before, here the default pen, so a caller can put it
  // back later.
  EXPECT_EQ(previous, Pen{});
  canvas->MoveTo(0, 3);
  canvas->LineTo(20, 3);
  EXPECT_TRUE(Black(0, 3));
  EXPECT_FALSE(Black(1, 3));
  EXPECT_TRUE(Black(2, 3));
}

TEST_F(CanvasTest, InvertRectInvertsAndTwiceRestores) {
  // Starts at 4 and is 6 wide, so it covers 4 to 9; its right and bottom edges at 10 lie outside.
  const Rect r = Rect::FromSize(4, 4, 6, 6);
  canvas->InvertRect(r);
  EXPECT_TRUE(Black(4, 4));
  EXPECT_TRUE(Black(9, 9));
  EXPECT_FALSE(Black(10, 10));
  canvas->InvertRect(r);
  EXPECT_FALSE(Black(4, 4));
}

TEST_F(CanvasTest, ViewportOriginShiftsTheDrawing) {
  // Returns the previous origin. With the origin at -10, what is drawn at x = 20 lands on pixel
  // 10.
  EXPECT_EQ(canvas->SetViewportOrg(-10, 0), (Point{0, 0}));
  canvas->FillRect(Rect::FromSize(20, 0, 2, 2), RGB(0, 0, 0));
  EXPECT_TRUE(Black(10, 0));
  EXPECT_FALSE(Black(20, 0));
}

TEST_F(CanvasTest, OpaqueTextFillsItsBoxWithTheBackground) {
  // Text and background are both black, so the whole cell turns black whatever the shape of the
  // letter, and its corners can be tested against the measured extent.
  canvas->SetBkColor(RGB(0, 0, 0));
  canvas->SetTextColor(RGB(0, 0, 0));
  const Size extent = canvas->GetTextExtent("M");
  canvas->TextOut(0, 0, "M");
  EXPECT_TRUE(Black(0, 0));
  EXPECT_TRUE(Black(extent.cx - 1, extent.cy - 1));
  EXPECT_FALSE(Black(extent.cx + 1, extent.cy + 1));
}

// A line of text must hold its accents and descenders, or the line above (or the top of a
// window) cuts off the dots of the capital umlauts.
TEST_F(CanvasTest, TextCellHoldsTheAccentsOfCapitalsAndTheDescenders) {
  // Each text joins an accented capital, in the ANSI code page, with a letter that goes below the
  // baseline, so both ends of the cell are used.
  for (const char* text : {"\xC4g", "\xD6y", "\xDCp", "\xC9j"}) {
    image.fill(Qt::white);
    canvas->SetBkMode(TRANSPARENT);
    // Leaves empty rows above the cell, so that an accent sticking out of it would be painted and
    // noticed.
    constexpr int kTop = 10;
    const Size extent = canvas->GetTextExtent(text);
    canvas->TextOut(2, kTop, text);
    painter->end();
    // First and last row with a dark pixel. The limit of 0x80 passes over the pale edges of
    // smoothed glyphs. If nothing was painted, first stays -1 and the check against kTop fails.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qRed(image.pixel(x, y)) < 0x80) {
          if (first < 0) first = y;
          last = y;
        }
    painter->begin(&image);
    EXPECT_GE(first, kTop) << text;
    EXPECT_LE(first, kTop + 1) << text;  // the accents need the cell's top rows
    EXPECT_LT(last, kTop + extent.cy) << text;
    EXPECT_EQ(canvas->GetTextMetrics().Height, extent.cy);
  }
}

TEST_F(CanvasTest, SystemFontIsLiberationSansBoldAndFontsSelectLikeObjects) {
  const Font system = canvas->GetCurrentFont();
  EXPECT_EQ(system.GetLogFont().Weight, FW_BOLD);
  const QFont q = detail::ToQFont(system.GetLogFont());
  EXPECT_EQ(q.family(), QString("Liberation Sans"));
  EXPECT_TRUE(q.bold());

  LogFont struck = system.GetLogFont();
  struck.StrikeOut = true;
  // Striking out makes a new Font from a changed LogFont; the one it replaces is returned and must
  // equal the system font read before.
  const Font previous = canvas->SelectObject(Font(struck));
  EXPECT_EQ(previous, system);
  EXPECT_TRUE(canvas->GetCurrentFont().GetLogFont().StrikeOut);
  // Striking out changes no metric.
  EXPECT_EQ(canvas->GetTextExtent("S\xE4tze").cx, Canvas::CreateIC("DISPLAY")->GetTextExtent("S\xE4tze").cx);
}

TEST_F(CanvasTest, InformationContextMeasuresWithTheSystemFont) {
  auto ic = Canvas::CreateIC("DISPLAY");
  const Size m = ic->GetTextExtent("M");
  const Size mm = ic->GetTextExtent("MM");
  EXPECT_GT(m.cx, 5);
  EXPECT_GT(m.cy, 10);
  // Two letters measure exactly twice one, so neither spacing nor rounding may creep in between
  // them.
  EXPECT_EQ(mm.cx, 2 * m.cx);
  // An information context has nothing to paint on; drawing into it must simply have no effect.
  ic->TextOut(0, 0, "nothing happens");
}

TEST(SystemMetrics, ScrollBarSizesAreUsable) {
  Application app("Test");
  EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 8);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_GT(GetSystemMetrics(SM_CYVTHUMB), 8);
}

// What the canvas drew before it kept its font: a new font, its metrics and a shaped width for
// every text, and a dashed pen for dotted lines. The canvas must paint the same pixels.
void ReferenceText(QPainter& p, const LogFont& font, bool opaque, int x, int y, const QString& text) {
  const QFont f = detail::ToQFont(font);
  p.setFont(f);
  const QFontMetrics fm(f);
  // y is the top of the text cell while drawText wants the baseline, hence the ascent is added.
  // The box uses the same ascent, so text and background stay aligned.
  const int ascent = detail::CellAscent(f);
  if (opaque) p.fillRect(x, y, fm.horizontalAdvance(text), ascent + fm.descent(), Qt::white);
  p.setPen(Qt::black);
  p.drawText(x, y + ascent, text);
}

void ReferenceDots(QPainter& p, QPoint from, QPoint to) {
  QPen pen(Qt::black);
  pen.setWidth(0);
  pen.setDashPattern({1, 1});
  // QPen's default square cap lengthens each dash by half a pixel at either end, which would close
  // the one-pixel gaps.
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.drawLine(from, to);
}

TEST(CanvasPixels, TextsAndDottedLinesPaintAsBefore) {
  Application app("Test");
  LogFont bold = SystemFont().GetLogFont(), struck = bold, plain{-11, FW_NORMAL, false, false, false, "Arial"};
  struck.StrikeOut = true;
  struct Text {
    LogFont font;
    bool opaque;
    int x, y;
    const char* utf8;
  };
  const Text texts[] = {{bold, true, 0, 0, "12 Sätze"},        {bold, true, 130, 0, "NAME"},
                        {bold, true, 3, 20, "        11"},      {struck, true, 130, 20, "Müller-Lüdenscheidt"},
                        {plain, false, 5, 40, "ÄÖÜ gjpqy Weber"}, {bold, true, 130, 40, "W.A.V.E. 1.1.1911"}};
  struct Dots {
    QPoint from, to;
  };
  // The lines run in both directions, horizontally and vertically, because the pattern starts at
  // the first point. The last two are a line of minimal length and a slanted one.
  const Dots dots[] = {{{0, 70}, {300, 70}}, {{299, 73}, {1, 73}}, {{7, 60}, {7, 99}}, {{12, 99}, {12, 61}},
                       {{20, 80}, {21, 80}}, {{40, 85}, {140, 95}}};
  QImage mine(320, 100, QImage::Format_RGB32), reference(320, 100, QImage::Format_RGB32);
  mine.fill(Qt::white);
  reference.fill(Qt::white);
  {
    // The inner block ends the painter before the image is compared. The canvas is declared after
    // it and so goes first.
    QPainter p(&mine);
    auto impl = std::make_unique<Canvas::Impl>();
    impl->painter = &p;
    Canvas canvas(std::move(impl));
    canvas.SelectObject(Pen{PS_DOT, 0, RGB(0, 0, 0)});
    for (const Text& t : texts) {
      canvas.SelectObject(Font(t.font));
      canvas.SetBkMode(t.opaque ? OPAQUE : TRANSPARENT);
      // Canvas takes text in the ANSI code page, while the reference draws the same string
      // directly from UTF-8.
      canvas.TextOut(t.x, t.y, sys::Utf8ToAnsi(t.utf8));
    }
    for (const Dots& d : dots) {
      canvas.MoveTo(d.from.x(), d.from.y());
      canvas.LineTo(d.to.x(), d.to.y());
    }
  }
  {
    QPainter p(&reference);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Text& t : texts) ReferenceText(p, t.font, t.opaque, t.x, t.y, QString::fromUtf8(t.utf8));
    for (const Dots& d : dots) ReferenceDots(p, d.from, d.to);
  }
  // The counter goes up only where two pixels differ. The first five are reported with their
  // position, and the total is checked at the end, so a large difference does not flood the
  // output.
  int differing = 0;
  for (int y = 0; y < mine.height(); ++y)
    for (int x = 0; x < mine.width(); ++x)
      if (mine.pixel(x, y) != reference.pixel(x, y) && ++differing <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
  EXPECT_EQ(differing, 0);
}

}  // namespace
