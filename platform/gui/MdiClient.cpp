#include "platform/gui/MdiClient.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "platform/gui/ApplicationImpl.h"
#include "platform/gui/MdiChild.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/Native.h"
#include "platform/gui/WindowImpl.h"

namespace gui {

namespace {
QMdiArea* Area(const MdiClient& c) { return static_cast<QMdiArea*>(native::Widget(c)); }
}  // namespace

MdiClient::MdiClient(MdiFrame& frame) : Window(&frame), frame(frame) {
  auto* area = new QMdiArea;
  area->setActivationOrder(QMdiArea::CreationOrder);
  area->setBackground(QColor(0x80, 0x80, 0x80));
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

void MdiClient::CascadeChildren() { Area(*this)->cascadeSubWindows(); }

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
