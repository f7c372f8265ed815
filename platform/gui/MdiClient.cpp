#include "platform/gui/MdiClient.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/gui/ApplicationImpl.h"
#include "platform/gui/MdiChild.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/Native.h"
#include "platform/gui/WindowImpl.h"

namespace gui {

namespace {
QMdiArea* Area(const MdiClient& c) { return static_cast<QMdiArea*>(native::Widget(c)); }

// A child the client moved and resized is painted whole, its windows each, once the events
// are through. Its size step lays out and repaints its windows in the middle of the resize, and
// windows that paint every pixel themselves are not repainted with their parent: the grown part
// of a tiled child would stay grey until something else repainted it.
void Repaint(QMdiSubWindow* sub) {
  sub->update();
  for (QWidget* w : sub->findChildren<QWidget*>()) w->update();
}

}  // namespace

MdiClient::MdiClient(MdiFrame& frame) : Window(&frame), frame(frame) {
  auto* area = new QMdiArea;
  area->setActivationOrder(QMdiArea::CreationOrder);
  area->setBackground(QColor(0x80, 0x80, 0x80));
  // Scroll bars only while children lie outside the client, as on the old system.
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  native::SetWidget(*this, area);
  detail::PutKeyTranslatorFirst();
  QWidget* host = native::Widget(frame);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);
  QObject::connect(area, &QMdiArea::subWindowActivated, area, [this, area](QMdiSubWindow* sub) {
    // A null window only means that the frame itself lost the activation.
    if (!sub && area->currentSubWindow()) return;
    MdiChild* next = sub ? dynamic_cast<MdiChild*>(native::FromWidget(sub->widget())) : nullptr;
    if (next == activeChild) return;
    MdiChild* previous = activeChild;
    activeChild = next;
    if (previous) previous->WMMDIActivate(false);
    if (next && activeChild == next) next->WMMDIActivate(true);
    detail::RefreshChildList(this->frame);
  });
}

MdiClient::~MdiClient() {
  // The area outlives this part of the object; its signals must not reach it any more.
  if (QMdiArea* area = Area(*this)) QObject::disconnect(area, nullptr, nullptr, nullptr);
}

bool MdiClient::CreateChild(MdiChild* child) { return child && child->Create(); }

std::vector<MdiChild*> MdiClient::GetMdiChildren() const {
  std::vector<MdiChild*> result;
  for (Window* w : GetChildren())
    if (auto* c = dynamic_cast<MdiChild*>(w); c && c->IsCreated()) result.push_back(c);
  return result;
}

MdiChild* MdiClient::GetActiveChild() const { return activeChild; }

void MdiClient::ActivateNext(bool backwards) {
  if (backwards) Area(*this)->activatePreviousSubWindow();
  else Area(*this)->activateNextSubWindow();
}

void MdiClient::CascadeChildren() {
  // Down and to the right from the top left, each a title bar further, the active child last
  // and on top. Icons stay where they are.
  QMdiArea* area = Area(*this);
  QMdiSubWindow* active = area->activeSubWindow();
  const auto open = [](QMdiSubWindow* s) { return s && s->isVisible() && !s->isMinimized(); };
  std::vector<QMdiSubWindow*> order;
  for (QMdiSubWindow* s : area->subWindowList(QMdiArea::StackingOrder))
    if (open(s) && s != active) order.push_back(s);
  if (open(active)) order.push_back(active);
  if (order.empty()) return;
  for (QMdiSubWindow* s : order)
    if (s->isMaximized()) s->showNormal();
  // The step is the frame and title bar above a child's client area.
  const QWidget* inner = order.front()->widget();
  int step = inner ? inner->geometry().top() : 0;
  if (step <= 0) step = order.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, order.front());
  step = std::max(step, 8);
  // All the title bars stay visible; with many children the places start again at the top
  // left, so that each child keeps at least two thirds of the client.
  const QSize room = area->viewport()->size();
  const int places = std::clamp(1 + std::min(room.width(), room.height()) / 3 / step, 1, int(order.size()));
  const int spread = (places - 1) * step;
  const int width = std::max(room.width() - spread, 100), height = std::max(room.height() - spread, 60);
  for (size_t i = 0; i < order.size(); ++i) {
    const int at = int(i % size_t(places)) * step;
    order[i]->setGeometry(at, at, width, height);
    Repaint(order[i]);
    order[i]->raise();
  }
  if (active) area->setActiveSubWindow(active);
}

void MdiClient::TileChildren() {
  // Icons stay where they are; the open children share the client.
  QMdiArea* area = Area(*this);
  std::vector<QMdiSubWindow*> open;
  for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
    if (s->isVisible() && !s->isMinimized()) open.push_back(s);
  if (open.empty()) return;
  const QSize room = area->viewport()->size();
  int columns = 1;
  while (columns * columns < int(open.size())) ++columns;
  const int rows = (int(open.size()) + columns - 1) / columns;
  const int h = room.height() / rows;
  for (int i = 0; i < int(open.size()); ++i) {
    const int row = i / columns;
    const int inRow = row == rows - 1 ? int(open.size()) - row * columns : columns;
    const int w = room.width() / inRow;
    if (open[i]->isMaximized()) open[i]->showNormal();
    open[i]->setGeometry((i % columns) * w, row * h, w, h);
    Repaint(open[i]);
  }
}

void MdiClient::ArrangeIcons() {
  QMdiArea* area = Area(*this);
  const QSize room = area->viewport()->size();
  int x = 0;
  int y = room.height();
  for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!s->isVisible() || !s->isMinimized()) continue;
    const QSize size = s->size();
    if (x > 0 && x + size.width() > room.width()) {
      x = 0;
      y -= size.height();
    }
    s->move(x, y - size.height());
    x += size.width();
  }
}

bool MdiClient::CloseChildren() {
  const std::vector<MdiChild*> children = GetMdiChildren();
  for (MdiChild* c : children)
    if (!c->CanClose()) return false;
  for (MdiChild* c : children) c->Destroy();
  return true;
}

void MdiClient::ChildCreated(MdiChild&) {}
void MdiClient::ChildDestroyed(MdiChild&) {}

}  // namespace gui
