#include "platform/gui/MdiChild.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include "platform/gui/ApplicationImpl.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/Native.h"
#include "platform/gui/WindowImpl.h"

namespace gui {

namespace {

// What a minimised sub-window adds to its title bar's height.
constexpr int kIconFrame = 8;

// The texts and keys of the system menu an MDI child had on the old platform. Qt's own items
// keep their work; what the old menu lacked goes, and "next window" comes in.
void GermanSystemMenu(QMdiSubWindow* sub, QMdiArea* area) {
  QMenu* menu = sub->systemMenu();
  if (!menu) return;
  struct Item {
    const char* qt;
    const char* text;
  };
  static constexpr Item kItems[] = {
      {"&Restore", "&Wiederherstellen"}, {"&Move", "&Verschieben"},  {"&Size", "&Größe ändern"},
      {"Mi&nimize", "Mi&nimieren"},      {"Ma&ximize", "Ma&ximieren"}, {"&Close", "&Schließen\tStrg+F4"},
  };
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    const Item* item = nullptr;
    for (const Item& i : kItems)
      if (action->text() == QLatin1String(i.qt)) item = &i;
    if (!item) {
      menu->removeAction(action);  // "Stay on top"
      continue;
    }
    action->setText(QString::fromUtf8(item->text));
    // The keys are the application's (Ctrl+F4 through the close query); Qt's Ctrl+W is none.
    action->setShortcuts({});
  }
  menu->addSeparator();
  QAction* next = menu->addAction(QString::fromUtf8("&Nächstes Fenster\tStrg+F6"));
  QObject::connect(next, &QAction::triggered, area, [area] { area->activateNextSubWindow(); });
}

}  // namespace

MdiChild::MdiChild(MdiFrame& frame, const std::string& title)
    : Window(frame.GetClient(), title), frame(frame) {
  Impl& d = GetImpl();
  d.widget->setFocusPolicy(Qt::StrongFocus);
  MdiClient* client = frame.GetClient();
  d.attach = [this, client] {
    Impl& d = GetImpl();
    auto* area = static_cast<QMdiArea*>(native::Widget(*client));
    QMdiSubWindow* sub = area->addSubWindow(d.widget);
    detail::PutKeyTranslatorFirst();
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowTitle(native::ToQt(d.caption));
    sub->setWindowIcon(d.icon.isNull() ? this->frame.GetImpl().icon : d.icon);
    GermanSystemMenu(sub, area);
    d.outer = sub;
    detail::WatchWidget(*this, sub);
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [this](Qt::WindowStates before, Qt::WindowStates now) {
                       Impl& d = GetImpl();
                       if (d.destroyed) return;
                       const bool was = before & Qt::WindowMinimized, is = now & Qt::WindowMinimized;
                       if (is && !was) {
                         // The sub-window takes its icon's size only once it is minimised;
                         // the icons then stand in their row at the bottom again.
                         auto* s = static_cast<QMdiSubWindow*>(d.outer.data());
                         QStyle* style = s->style();
                         s->resize(style->pixelMetric(QStyle::PM_MdiSubWindowMinimizedWidth, nullptr, s),
                                   style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s) + kIconFrame);
                         this->frame.GetClient()->ArrangeIcons();
                         d.iconic = true;
                         WMSize(SIZE_MINIMIZED, {0, 0});
                       } else if (was && !is) {
                         d.iconic = false;
                         const Rect r = GetClientRect();
                         WMSize(now & Qt::WindowMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                                {r.Width(), r.Height()});
                       }
                     });
    if (!d.requestedRect) {
      // Cascaded below the children already there, three quarters of the client.
      // Before the frame first shows, its own size tells the room the client will have.
      QSize room = area->viewport()->size();
      if (!area->isVisible()) {
        const QSize outer = native::Outer(this->frame)->size();
        room = QSize(outer.width(), outer.height() - 30);
      }
      const int step = 24 * int(client->GetMdiChildren().size() % 8);
      const QSize size(std::max(200, room.width() * 3 / 4), std::max(150, room.height() * 3 / 4));
      sub->setGeometry(step, step, size.width(), size.height());
    }
  };
  d.afterCreate = [this, client] {
    Impl& d = GetImpl();
    auto* sub = static_cast<QMdiSubWindow*>(d.outer.data());
    if (!(d.style & sys::WS_VISIBLE)) return;
    if (!sub->isVisible()) sub->show();
    d.widget->show();
    static_cast<QMdiArea*>(native::Widget(*client))->setActiveSubWindow(sub);
    client->ChildCreated(*this);
    detail::RefreshChildList(this->frame);
  };
  d.detach = [this, client] {
    Impl& d = GetImpl();
    auto* area = static_cast<QMdiArea*>(native::Widget(*client));
    if (client->activeChild == this) {
      client->activeChild = nullptr;
      WMMDIActivate(false);
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(d.outer.data())) {
      sub->hide();
      area->removeSubWindow(sub);
    }
    client->ChildDestroyed(*this);
    const QList<QMdiSubWindow*> rest = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (!rest.isEmpty()) area->setActiveSubWindow(rest.last());
    detail::RefreshChildList(this->frame);
  };
}

MdiFrame& MdiChild::GetFrame() const { return frame; }

void MdiChild::Activate() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(GetImpl().outer.data())) {
    auto* area = static_cast<QMdiArea*>(native::Widget(*frame.GetClient()));
    area->setActiveSubWindow(sub);
  }
}

bool MdiChild::IsActiveChild() const { return frame.GetClient()->GetActiveChild() == this; }

}  // namespace gui
