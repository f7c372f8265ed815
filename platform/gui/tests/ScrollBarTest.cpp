/*
 * Drives a vertical scroll bar by keys, mouse, wheel and direct calls, and checks which actions
 * its parent hears of and where the bar then stands. The fixture shows a host window whose bar
 * runs from 0 to 25 and starts at 0. The host's handler notes each action together with the
 * position read at that moment, which proves that the bar moves before it notifies. Positions
 * carry over from one step of a test to the next, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <utility>
#include <vector>

#include "platform/gui/Application.h"
#include "platform/gui/Native.h"
#include "platform/gui/ScrollBar.h"
#include "platform/testing/Input.h"

namespace {

using namespace gui;

// A window that writes down what its scroll bar tells it.
class Host : public Window {
 public:
  Host() : Window(nullptr, "Host", WindowKind::Popup) {
    bar = new ScrollBar(this, 102, false, Rect::FromSize(0, 0, 16, 200));
    // The position is read inside the handler, not later, since a later read would show only where
    // the bar ended up.
    OnNotify(102, [this](int code) { seen.emplace_back(code, bar->GetPosition()); });
  }
  ScrollBar* bar;
  std::vector<std::pair<int, int>> seen;  // action, position read in the handler
};

class ScrollBarTest : public ::testing::Test {
 protected:
  ScrollBarTest() : app("Test") {
    host.Create();
    host.Show(sys::SW_SHOW);
    host.bar->SetRange(0, 25);
    app.ProcessMessages();
  }
  // Stands before host so that it is made first and destroyed last; widgets need a living
  // application.
  Application app;
  Host host;
};

TEST_F(ScrollBarTest, PageDownNotifiesWithTheNewPositionAndClampsAtTheRange) {
  // The page step is 10 here: 0 goes to 10, 20, and then 30 is cut to 25. The fourth key moves
  // nothing but still notifies.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(host.bar->HandleKey(sys::VK_NEXT));
  using Seen = std::vector<std::pair<int, int>>;
  EXPECT_EQ(host.seen, (Seen{{SB_PAGEDOWN, 10}, {SB_PAGEDOWN, 20}, {SB_PAGEDOWN, 25}, {SB_PAGEDOWN, 25}}));
}

TEST_F(ScrollBarTest, KeysMapToTheirActions) {
  struct Case {
    uint16_t key;
    int action;
    int position;
  };
  // Each row starts where the one before it ended: 25, 24, 14, 0, then Left stays at 0 and still
  // notifies, then 1 and 2. Reordering the rows changes the expected positions.
  const Case cases[] = {{sys::VK_END, SB_BOTTOM, 25},  {sys::VK_UP, SB_LINEUP, 24},
                        {sys::VK_PRIOR, SB_PAGEUP, 14}, {sys::VK_HOME, SB_TOP, 0},
                        {sys::VK_LEFT, SB_LINEUP, 0},   {sys::VK_RIGHT, SB_LINEDOWN, 1},
                        {sys::VK_DOWN, SB_LINEDOWN, 2}};
  for (const Case& c : cases) {
    host.seen.clear();
    EXPECT_TRUE(host.bar->HandleKey(c.key));
    ASSERT_EQ(host.seen.size(), 1u);
    EXPECT_EQ(host.seen[0], std::make_pair(c.action, c.position)) << "key " << c.key;
  }
  EXPECT_FALSE(host.bar->HandleKey(sys::VK_RETURN));
}

TEST_F(ScrollBarTest, FocusedBarTakesKeysFromTheKeyboard) {
  host.bar->SetFocus();
  app.ProcessMessages();
  uitest::SendKey(host.bar, sys::VK_NEXT);
  ASSERT_EQ(host.seen.size(), 1u);
  EXPECT_EQ(host.seen[0], std::make_pair(SB_PAGEDOWN, 10));
}

TEST_F(ScrollBarTest, PositionsSetByTheProgramDoNotNotifyAndStayInRange) {
  // 40 lies beyond the range and becomes 25; narrowing the range to 1 to 5 then pulls the position
  // down to 5.
  EXPECT_EQ(host.bar->SetPosition(40), 0);
  EXPECT_EQ(host.bar->GetPosition(), 25);
  host.bar->SetRange(1, 5);
  EXPECT_EQ(host.bar->GetPosition(), 5);
  EXPECT_TRUE(host.seen.empty());
}

TEST_F(ScrollBarTest, LineAndPageStepsAreThoseSet) {
  host.bar->SetLineStep(3);
  host.bar->SetPageStep(7);
  host.bar->DoAction(SB_LINEDOWN);
  host.bar->DoAction(SB_PAGEDOWN);
  // From 0, one line of 3 and one page of 7.
  EXPECT_EQ(host.bar->GetPosition(), 10);
}

// Dragging the thumb tells the parent at every step, with the position already moved, and
// once more when the thumb is let go.
TEST_F(ScrollBarTest, DraggedThumbNotifiesLiveAndOnRelease) {
  // Where the thumb lies is known only to the Qt style, so the test goes to the widget underneath
  // and fills in the style option by hand; QScrollBar's own method for that is protected.
  auto* bar = static_cast<QScrollBar*>(native::Widget(*host.bar));
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.pageStep = bar->pageStep();
  option.singleStep = bar->singleStep();
  option.subControls = QStyle::SC_All;
  const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  ASSERT_FALSE(thumb.isEmpty());
  auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &e);
  };
  QPoint at = thumb.center();
  send(QEvent::MouseButtonPress, at, Qt::LeftButton);
  for (int step = 0; step < 3; ++step) {
    // The bar is 200 pixels long for 25 steps, so a step takes at most 8 pixels and each move of
    // 20 must change the position.
    at.ry() += 20;
    send(QEvent::MouseMove, at, Qt::LeftButton);
  }
  send(QEvent::MouseButtonRelease, at, Qt::NoButton);

  ASSERT_GE(host.seen.size(), 2u);
  int last = 0;
  // Stops before the last entry, which belongs to the release and repeats the last tracked
  // position.
  for (size_t i = 0; i + 1 < host.seen.size(); ++i) {
    EXPECT_EQ(host.seen[i].first, SB_THUMBTRACK) << i;
    EXPECT_GT(host.seen[i].second, last) << i;
    last = host.seen[i].second;
  }
  EXPECT_EQ(host.seen.back(), std::make_pair(int(SB_THUMBPOSITION), last));
  EXPECT_EQ(host.bar->GetPosition(), last);
}

TEST_F(ScrollBarTest, TheWheelOverItsWindowStepsLinesAndStopsAtTheEnd) {
  host.bar->SetPosition(20);
  // The point lies outside the bar, which is 16 wide, so the wheel reaches it through the window.
  // One notch of 120 makes three line steps, 20 to 23.
  uitest::Wheel(host, {50, 50}, -120);
  EXPECT_EQ(host.seen, (std::vector<std::pair<int, int>>{{SB_LINEDOWN, 21}, {SB_LINEDOWN, 22}, {SB_LINEDOWN, 23}}));
  host.seen.clear();
  // Six steps from 23 would lead to 29; the bar stops at 25 and the notifications end after three.
  uitest::Wheel(host, {50, 50}, -240);  // two notches, but the end comes first
  EXPECT_EQ(host.bar->GetPosition(), 25);
  EXPECT_EQ(host.seen.size(), 3u);
  uitest::Wheel(host, {50, 50}, 120);
  EXPECT_EQ(host.bar->GetPosition(), 22);
}

TEST_F(ScrollBarTest, TheThumbIsSquareWhateverThePageStep) {
  auto* widget = static_cast<QScrollBar*>(native::Widget(*host.bar));
  // Qt styles usually size the thumb by the page step, so the values run from tiny to far beyond
  // the range.
  for (int page : {1, 10, 25, 200}) {
    host.bar->SetPageStep(page);
    for (int position : {0, 12, 25}) {
      host.bar->SetPosition(position);
      QStyleOptionSlider option;
      option.initFrom(widget);
      option.orientation = Qt::Vertical;
      option.minimum = widget->minimum();
      option.maximum = widget->maximum();
      option.sliderPosition = option.sliderValue = widget->value();
      option.pageStep = widget->pageStep();
      option.singleStep = widget->singleStep();
      const QRect thumb = widget->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, widget);
      EXPECT_EQ(thumb.height(), thumb.width()) << "page " << page << " at " << position;
      EXPECT_EQ(thumb.width(), widget->width());
    }
  }
}

}  // namespace
