/*
 * Wraps a QScrollBar that stores position, range and steps. Mouse actions arrive as Qt signals,
 * are translated to SB_* codes and reported to the parent; keys and wheel turns go through
 * DoAction, which moves the position itself and then reports. In both cases the new position is
 * set before the parent hears of it.
 */
#include "platform/gui/ScrollBar.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

#include "platform/gui/Native.h"
#include "platform/gui/WindowImpl.h"

namespace gui {

namespace {

class ScrollBarWidget : public QScrollBar {
 public:
  ScrollBarWidget(ScrollBar& bar, Qt::Orientation o) : QScrollBar(o), bar(bar) {
    setFocusPolicy(Qt::ClickFocus);
    // Listens to user actions and not to valueChanged, so positions set by the program cause no
    // notification. Releasing the thumb is no slider action and needs its own signal.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Act(action); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { Notify(SB_THUMBPOSITION); });
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Replaces QScrollBar's own key handling, so a key moves the bar once, through HandleKey.
    bar.WMKeyDown(native::VirtualKey(e->key()), native::Modifiers(e->modifiers()));
    e->accept();
  }

 private:
  // Qt emits actionTriggered when sliderPosition is already new but value is still old. At 95 of
  // 100 with page step 10, a page down gives sliderPosition 100, which becomes the value before
  // SB_PAGEDOWN goes out.
  void Act(int action) {
    int code;
    switch (action) {
      case SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case SliderSingleStepSub: code = SB_LINEUP; break;
      case SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case SliderPageStepSub: code = SB_PAGEUP; break;
      case SliderToMinimum: code = SB_TOP; break;
      case SliderToMaximum: code = SB_BOTTOM; break;
      case SliderMove: code = SB_THUMBTRACK; break;
      default: return;
    }
    // The position is taken now, so the parent reads the new one.
    setValue(sliderPosition());
    Notify(code);
  }
  void Notify(int code) { bar.NotifyParent(code); }

  ScrollBar& bar;
};

// The cast holds because the constructor installs a ScrollBarWidget; do not call this before
// SetWidget has run.
QScrollBar* Bar(const ScrollBar& s) { return static_cast<QScrollBar*>(native::Widget(s)); }

}  // namespace

ScrollBar::ScrollBar(Window* parent, int id, bool horizontal, const Rect& rect) : Window(parent) {
  auto* w = new ScrollBarWidget(*this, horizontal ? Qt::Horizontal : Qt::Vertical);
  native::SetWidget(*this, w);
  GetImpl().ownKeys = true;
  SetId(id);
  w->setRange(0, 100);
  w->setSingleStep(1);
  w->setPageStep(10);
  SetStyle(GetStyle() | (horizontal ? sys::WS_HSCROLL : sys::WS_VSCROLL));
  // An empty rectangle leaves the geometry as it is.
  if (!rect.IsEmpty()) MoveWindow(rect, false);
}

bool ScrollBar::IsHorizontal() const { return Bar(*this)->orientation() == Qt::Horizontal; }

void ScrollBar::SetRange(int minimum, int maximum) {
  // A reversed range shrinks to its minimum: 10 to 5 becomes 10 to 10. The clamps elsewhere need
  // minimum <= maximum.
  if (maximum < minimum) maximum = minimum;
  Bar(*this)->setRange(minimum, maximum);
}

void ScrollBar::GetRange(int& minimum, int& maximum) const {
  minimum = Bar(*this)->minimum();
  maximum = Bar(*this)->maximum();
}

int ScrollBar::SetPosition(int position) {
  QScrollBar* b = Bar(*this);
  const int previous = b->value();
  b->setValue(std::clamp(position, b->minimum(), b->maximum()));
  return previous;
}

int ScrollBar::GetPosition() const { return Bar(*this)->value(); }
void ScrollBar::SetLineStep(int step) { Bar(*this)->setSingleStep(std::max(0, step)); }
void ScrollBar::SetPageStep(int step) { Bar(*this)->setPageStep(std::max(0, step)); }
int ScrollBar::GetLineStep() const { return Bar(*this)->singleStep(); }
int ScrollBar::GetPageStep() const { return Bar(*this)->pageStep(); }

// Notifies even if the position did not change, for instance a line down at the maximum. An action
// not listed moves nothing but is still reported.
void ScrollBar::DoAction(int action) {
  QScrollBar* b = Bar(*this);
  int p = b->value();
  switch (action) {
    case SB_LINEUP: p -= b->singleStep(); break;
    case SB_LINEDOWN: p += b->singleStep(); break;
    case SB_PAGEUP: p -= b->pageStep(); break;
    case SB_PAGEDOWN: p += b->pageStep(); break;
    case SB_TOP: p = b->minimum(); break;
    case SB_BOTTOM: p = b->maximum(); break;
    default: break;
  }
  // Near the end a step is cut short: 95 plus a page of 10 gives 105 and is stored as 100.
  // setValue does not trigger the action signal, so the parent gets a single notification.
  b->setValue(std::clamp(p, b->minimum(), b->maximum()));
  NotifyParent(action);
}

void ScrollBar::Wheel(int delta) {
  constexpr int kNotch = 120;
  wheelRest += delta;
  // Two turns of 80 give no notch with 80 left over, then 160: one notch and 40 left. Division
  // truncates toward zero, so downward turns keep a negative rest in the same way.
  const int notches = wheelRest / kNotch;
  wheelRest %= kNotch;
  const int action = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
  // Single steps, not one jump, so the parent can respond to each position. With less than a notch
  // the loop does not run.
  for (int i = 0; i < std::abs(notches) * WheelScrollLines(); ++i) {
    const int before = GetPosition();
    DoAction(action);
    if (GetPosition() == before) break;  // at an end, or held where it was
  }
}

// Horizontal and vertical bars accept both arrow pairs. The result tells a caller whether the key
// was used.
bool ScrollBar::HandleKey(uint16_t vk) {
  switch (vk) {
    case sys::VK_UP:
    case sys::VK_LEFT: DoAction(SB_LINEUP); return true;
    case sys::VK_DOWN:
    case sys::VK_RIGHT: DoAction(SB_LINEDOWN); return true;
    case sys::VK_PRIOR: DoAction(SB_PAGEUP); return true;
    case sys::VK_NEXT: DoAction(SB_PAGEDOWN); return true;
    case sys::VK_HOME: DoAction(SB_TOP); return true;
    case sys::VK_END: DoAction(SB_BOTTOM); return true;
    default: return false;
  }
}

void ScrollBar::WMKeyDown(uint16_t vk, unsigned) { HandleKey(vk); }

}  // namespace gui
