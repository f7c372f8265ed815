#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "platform/testing/Input.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/GridPane.h"
#include "quillet/ui/tests/PngImage.h"
#include "quillet/ui/tests/TableFixture.h"

namespace quillet::test {
namespace {

class GridPanePaintTest : public BrowserTest {
 protected:
  PngImage Picture(const std::string& name, bool firstDeleted) {
    std::vector<Row> rows = {{{"Muster"}, firstDeleted}, {{"Muster"}}, {{"Muster"}}};
    BrowseWindow* w = Browse(name, TableBytes({{"NAME", 'C', 10}}, rows), 640, 300);
    PngImage image;
    if (!w) return image;
    pane = w->Pane;
    const std::string png = HostPath(name + ".png");
    EXPECT_TRUE(uitest::SaveWindowPng(*pane, png));
    EXPECT_TRUE(image.Load(png));
    return image;
  }
  GridPane* pane = nullptr;
};

TEST_F(GridPanePaintTest, CountDeletedRowAndTheEmptyAreaRightOfTheColumns) {
  PngImage live = Picture("live.dbf", false);
  PngImage struck = Picture("del.dbf", true);
  ASSERT_TRUE(pane);
  ASSERT_EQ(live.Width(), struck.Width());
  ASSERT_EQ(live.Height(), struck.Height());
  const int lh = pane->LineHeight, hh = pane->HeaderHeight, numbers = pane->RowNumberWidth;
  const int textWidth = gui::Canvas::CreateIC("DISPLAY")->GetTextExtent("Muster").cx;

  // The record count starts at the top-left corner.
  int firstX = struck.Width(), firstY = struck.Height();
  for (int y = 0; y < lh; ++y)
    for (int x = 0; x < numbers - pane->CharWidth; ++x)
      if (struck.IsDark(x, y)) firstX = std::min(firstX, x), firstY = std::min(firstY, y);
  EXPECT_LE(firstX, 2);
  EXPECT_LE(firstY, lh / 2);

  // Record 1 is struck through across its text; record 2 of the same text is not.
  auto longestRun = [&](const PngImage& image, int row) {
    int best = 0;
    for (int y = hh + (row - 1) * lh; y < hh + row * lh - 1; ++y)
      best = std::max(best, image.LongestDarkRun(y, numbers, numbers + textWidth + 2));
    return best;
  };
  EXPECT_GE(longestRun(struck, 1), textWidth - 3);
  EXPECT_LT(longestRun(struck, 2), textWidth / 2);
  EXPECT_LT(longestRun(live, 1), textWidth / 2);
  // Its record number is drawn as it is for a live record.
  int numberPixels = 0;
  for (int y = hh; y < hh + lh - 1; ++y)
    for (int x = 0; x < numbers; ++x) {
      ASSERT_EQ(struck.Gray(x, y), live.Gray(x, y)) << x << "," << y;
      numberPixels += struck.IsDark(x, y);
    }
  EXPECT_GT(numberPixels, 0);

  // Right of the only column nothing is drawn but the dotted row lines, which run across.
  const int lineX = numbers + pane->ColumnWidths[0] - pane->CharWidth / 2;
  const int from = lineX + 2, to = struck.Width();
  ASSERT_GT(to - from, 100);
  EXPECT_GT(struck.DarkPixels(lineX, hh, lineX + 1, struck.Height()), struck.Height() - hh - 2)
      << "the column's vertical line";
  for (int y = 0; y < struck.Height(); ++y) {
    const bool rowLine = y >= hh && (y - hh + 1) % lh == 0 && (y - hh + 1) / lh <= 3;
    const int dark = struck.DarkPixels(from, y, to, y + 1);
    if (rowLine)
      EXPECT_GT(dark, (to - from) / 4) << "row line at " << y;
    else
      EXPECT_EQ(dark, 0) << "at y " << y;
  }
}

}  // namespace
}  // namespace quillet::test
