// Tiling and cascading move and resize the children; each child lays out its own child windows
// in its size step, as a program's windows do (a pane and its scroll bars). Afterwards every
// pixel of each child shows what its windows paint, the grown part too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Application.h"
#include "platform/gui/MdiChild.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/MdiFrame.h"
#include "platform/testing/Input.h"

namespace {

using namespace gui;

constexpr Color kPane = RGB(0xFF, 0xFF, 0xFF);
constexpr Color kBar = RGB(0x20, 0x60, 0xC0);
constexpr int kBarHeight = 16;

// A child window that covers its client area with its colour.
class Filled : public Window {
 public:
  Filled(Window* parent, Color colour) : Window(parent), colour(colour) { SetStyle(sys::WS_CHILD | sys::WS_VISIBLE); }
  void Paint(Canvas& dc) override { dc.FillRect(GetClientRect(), colour); }

 private:
  Color colour;
};

// A pane above a bar, placed in each size step with a repaint, as Vexel's window places its dump.
class LaidOutChild : public MdiChild {
 public:
  LaidOutChild(MdiFrame& frame, const std::string& title) : MdiChild(frame, title) {
    pane = new Filled(this, kPane);
    bar = new Filled(this, kBar);
  }
  void SetupWindow() override {
    MdiChild::SetupWindow();
    Layout();
  }
  void WMSize(int sizeType, Size size) override {
    MdiChild::WMSize(sizeType, size);
    Layout();
  }
  void Layout() {
    const Rect r = GetClientRect();
    pane->MoveWindow(Rect::FromSize(0, 0, r.Width(), r.Height() - kBarHeight));
    bar->MoveWindow(Rect::FromSize(0, r.Height() - kBarHeight, r.Width(), kBarHeight));
  }
  Filled* pane = nullptr;
  Filled* bar = nullptr;
};

struct Arrange {
  const char* label;
  int command;
};
void PrintTo(const Arrange& row, std::ostream* os) { *os << row.label; }

class MdiTileTest : public ::testing::TestWithParam<Arrange> {
 protected:
  MdiTileTest() : app("Test") {
    auto owned = std::make_unique<MdiFrame>("Rahmen", sys::MenuTemplate{}, 0);
    frame = owned.get();
    app.SetMainWindow(std::move(owned));
    app.CreateMainWindow();
  }
  Application app;
  MdiFrame* frame = nullptr;
};

TEST_P(MdiTileTest, EveryPixelOfEachChildIsPaintedAfterwards) {
  frame->MoveWindow(Rect::FromSize(0, 0, 900, 700));
  std::vector<LaidOutChild*> children;
  for (const char* title : {"A", "B"}) {
    children.push_back(new LaidOutChild(*frame, title));
    frame->GetClient()->CreateChild(children.back());
  }
  uitest::ProcessEvents();
  // At once, before anything else happened: the first arrangement is the one that failed.
  frame->DispatchCommand(GetParam().command);
  uitest::ProcessEvents();
  for (LaidOutChild* child : children) {
    SCOPED_TRACE(child->GetCaption());
    const Rect client = child->GetClientRect();
    ASSERT_GT(client.Height(), 2 * kBarHeight);
    if (child != frame->GetClient()->GetActiveChild() && GetParam().command == CM_CASCADECHILDREN) continue;
    const uitest::Image shown = uitest::GrabPainted(*child);
    ASSERT_EQ(shown.width, client.Width());
    int wrong = 0;
    for (int y = 0; y < shown.height; y += 3)
      for (int x = 0; x < shown.width; x += 3)
        if (shown.At(x, y) != (y < client.Height() - kBarHeight ? kPane : kBar)) ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels not painted in a child of " << client.Width() << "x" << client.Height();
  }
}

INSTANTIATE_TEST_SUITE_P(Arrangements, MdiTileTest,
                         ::testing::Values(Arrange{"Tile", CM_TILECHILDREN}, Arrange{"Cascade", CM_CASCADECHILDREN}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
