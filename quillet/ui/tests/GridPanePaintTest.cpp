#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/testing/Input.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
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

// A rectangle of the pane that another window covers, from that window's screen rectangle,
// with room for a window manager's frame around it.
gui::Rect CoveredPart(const gui::Window& pane, const gui::Rect& screenRect, int frame) {
  const gui::Point topLeft = pane.ScreenToClient({screenRect.left, screenRect.top});
  return gui::Rect::FromSize(topLeft.x - frame, topLeft.y - frame, screenRect.Width() + 2 * frame,
                             screenRect.Height() + 2 * frame);
}

bool Dark(const uitest::Image& image, int x, int y) {
  const gui::Color c = image.At(x, y);
  return (int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF)) / 3 < 128;
}

// A dialog over the right half of a band of rows, and another browse window over the lower
// right corner (so that the pane's repaints leave that corner out: regions that are no
// rectangles). Whatever is repainted while they stay, the parts left visible show every row
// as a whole repaint draws it. Under a display server the picture is the screen's own.
TEST_F(GridPanePaintTest, APanePartlyCoveredShowsEveryVisibleRow) {
  std::vector<Row> rows;
  for (int i = 1; i <= 60; ++i)
    rows.push_back({{"Name " + std::to_string(i), "Ort " + std::to_string(i)}});
  BrowseWindow* w =
      Browse("cover.dbf", TableBytes({{"NAME", 'C', 12}, {"ORT", 'C', 12}}, rows), 640, 560);
  ASSERT_TRUE(w);
  GridPane& grid = *w->Pane;
  const gui::Rect client = grid.GetClientRect();
  const int lh = grid.LineHeight, hh = grid.HeaderHeight;
  const int lineX = grid.RowNumberWidth + grid.ColumnWidths[0] - grid.CharWidth / 2;

  BrowseWindow* other = Browse("other.dbf", NumberedTable(5), 200, 120);
  ASSERT_TRUE(other);
  const gui::Point corner = grid.ClientToScreen({client.right - 150, client.bottom - 90});
  const gui::Point cornerInClient = w->GetParent()->ScreenToClient(corner);
  const gui::Rect otherRect = other->GetWindowRect();
  other->MoveWindow(gui::Rect::FromSize(cornerInClient.x, cornerInClient.y, otherRect.Width(),
                                        otherRect.Height()));
  gui::Dialog cover(frame, IDD_GOTOFIELD);
  ASSERT_TRUE(cover.Create());
  const gui::Rect size = cover.GetWindowRect();
  const gui::Point at = grid.ClientToScreen({client.right / 2, hh + 2 * lh});
  cover.MoveWindow(gui::Rect::FromSize(at.x, at.y, size.Width(), size.Height()));
  cover.Show(sys::SW_SHOW);
  uitest::ProcessEvents();

  const gui::Rect underDialog = CoveredPart(grid, cover.GetWindowRect(), 32);
  const gui::Point otherAt = other->ClientToScreen({0, 0});
  const gui::Rect otherClient = other->GetClientRect();
  const gui::Rect otherOnScreen =
      gui::Rect::FromSize(otherAt.x, otherAt.y, otherClient.Width(), otherClient.Height());
  const gui::Rect underOther = CoveredPart(grid, otherOnScreen, 32);
  ASSERT_GT(underDialog.left, lineX + 8);
  ASSERT_LT(underDialog.bottom, underOther.top);
  const gui::Rect band{0, underDialog.top, client.right, underDialog.bottom};
  // The cell editor lies on the pane too (at the pane's coordinates).
  const gui::Rect underEditor = w->Editor->GetWindowRect();
  auto visible = [&](int x, int y) {
    return !underDialog.Contains({x, y}) && !underOther.Contains({x, y}) &&
           !underEditor.Contains({x, y});
  };

  struct Step {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Step> steps = {
      {"the dialog takes the focus", [&] { cover.GetItem(IDC_GOTO_FIELD)->SetFocus(); }},
      {"the covered band is repainted across", [&] { grid.InvalidateRect(band); }},
      {"the cell editor repaints", [&] { w->Editor->Invalidate(); }},
      // The pane's own scroll, without the cursor move that would bring the window to the top.
      {"the pane scrolls", [&] {
         grid.TopRow += 3;
         grid.Invalidate();
       }},
      {"the pane scrolls back", [&] {
         grid.TopRow -= 3;
         grid.Invalidate();
       }},
      {"the band's lower half is repainted", [&] {
         grid.InvalidateRect({0, (band.top + band.bottom) / 2, client.right, band.bottom});
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    uitest::ProcessEvents();
    const uitest::Image shown = uitest::GrabPainted(grid);
    const uitest::Image whole = uitest::GrabWindow(grid);
    ASSERT_EQ(shown.width, client.Width());
    ASSERT_EQ(shown.height, client.Height());
    ASSERT_EQ(whole.width, shown.width);
    int differing = 0;
    gui::Point first{-1, -1};
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x)
        if (visible(x, y) && shown.At(x, y) != whole.At(x, y) && differing++ == 0) first = {x, y};
    EXPECT_EQ(differing, 0) << "first at " << first.x << "," << first.y;

    // Every row shows its record number, and the rows of the band their first field and its
    // column's line left of the dialog.
    std::string missing;
    for (int top = hh; top + lh <= client.bottom; top += lh) {
      bool number = false, text = false;
      int dots = 0;
      for (int y = top; y < top + lh - 1; ++y) {
        for (int x = 0; x < grid.RowNumberWidth; ++x) number = number || Dark(shown, x, y);
        for (int x = grid.RowNumberWidth; x < lineX - 2; ++x) text = text || Dark(shown, x, y);
        dots += Dark(shown, lineX, y);
      }
      const bool inBand = top >= std::max(band.top, underEditor.bottom) && top + lh <= band.bottom;
      if (!number) missing += " number@" + std::to_string(top);
      if (inBand && !text) missing += " text@" + std::to_string(top);
      if (inBand && dots < lh / 2 - 1) missing += " line@" + std::to_string(top);
    }
    EXPECT_EQ(missing, "");
  }
}

}  // namespace
}  // namespace quillet::test
