/*
 * Holds a menu as a list of items with text, id and flags, and mirrors it into Qt actions once
 * Bind has given it a host widget. Before that, changes touch the list alone; afterwards they are
 * carried over to the actions at once. A popup is a Menu of its own inside its item, so binding,
 * searching and state checks recurse. A chosen item goes to the owner window's DispatchCommand,
 * and a popup about to open first has its child list refreshed and then calls the owner's
 * WMInitMenuPopup.
 */
#include "platform/gui/Menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "platform/gui/MenuImpl.h"
#include "platform/gui/Native.h"
#include "platform/gui/Window.h"
#include "platform/gui/WindowImpl.h"
#include "platform/system/CodePage.h"

namespace gui {

namespace {

// The item states that GetMenuState reports, next to the popup and separator bits.
constexpr unsigned kStateFlags = sys::MF_GRAYED | sys::MF_DISABLED | sys::MF_CHECKED;

// The help popup keeps its place: positions count as in the template.
void Fill(Menu::Impl& menu, const std::vector<sys::MenuItemTemplate>& items) {
  // Template texts are UTF-8 while items store ANSI. Nested popups come from the default
  // constructor, so isBar stays false for them.
  for (const sys::MenuItemTemplate& t : items) {
    Menu::Impl::Item item;
    item.text = sys::Utf8ToAnsi(t.text);
    item.id = t.id;
    item.flags = t.flags;
    if (t.flags & sys::MF_POPUP) {
      item.popup = std::make_unique<Menu>();
      Fill(item.popup->GetImpl(), t.items);
    }
    menu.items.push_back(std::move(item));
  }
}

}  // namespace

// A null widget gives false, as qobject_cast passes null through and the focus test is then
// skipped.
bool detail::MenuBarHoldsKeyboard(const QWidget* widget) {
  // A menu bar takes the focus only for its keyboard mode.
  return qobject_cast<const QMenuBar*>(widget) && widget->hasFocus();
}

void detail::LeaveMenuBar(QWidget* bar) {
  if (!MenuBarHoldsKeyboard(bar)) return;
  // sendEvent delivers the key before it returns and does not take ownership, so the event can
  // live on the stack.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(bar, &escape);
}

Menu::Menu() : impl(std::make_unique<Impl>()) {}

Menu::Menu(const sys::MenuTemplate& t) : impl(std::make_unique<Impl>()) {
  impl->isBar = true;
  Fill(*impl, t);
}

// Plain actions are deleted one by one; a popup's action belongs to its QMenu and goes with it. A
// popup menu deletes its host, a bar leaves its host alone. The hosts and actions are QPointers,
// so whatever Qt has already deleted along with a parent reads as null here.
Menu::~Menu() {
  for (auto& item : impl->items)
    if (item.action && !item.popup) delete item.action.data();
  if (!impl->isBar && impl->host) delete impl->host.data();
}

void Menu::Impl::Sync(Item& item) {
  if (!item.action) return;
  QAction* a = item.action;
  if (item.flags & sys::MF_SEPARATOR) return;
  a->setText(native::ToQt(item.text));
  a->setEnabled(!(item.flags & (sys::MF_GRAYED | sys::MF_DISABLED)));
  // Checkable follows the check mark, so a click on an unchecked item cannot set a mark that the
  // flags know nothing of.
  const bool checked = item.flags & sys::MF_CHECKED;
  a->setCheckable(checked);
  a->setChecked(checked);
}

// Creates the Qt action for one item and inserts it in front of the next item's action. When that
// one does not exist yet, as during Bind or after AppendMenu, the action goes to the end. Without
// a host nothing happens; Bind catches up later.
void Menu::Impl::MakeAction(Item& item, int position) {
  if (!host) return;
  QAction* before = nullptr;
  if (position + 1 < int(items.size()) && items[position + 1].action) before = items[position + 1].action;
  if (item.popup) {
    auto* qmenu = new QMenu(native::ToQt(item.text), host);
    Menu* sub = item.popup.get();
    Window* ownerWindow = owner;
    Menu::Impl* self = this;
    // Captures the Menu and the Impl, which stay put on the heap, and not the Item, which moves
    // when the vector grows. The position is counted at opening time because items may have been
    // added or removed since.
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [sub, ownerWindow, self] {
      int pos = 0;
      for (auto& i : self->items) {
        if (i.popup.get() == sub) break;
        ++pos;
      }
      if (!ownerWindow) return;
      // Comes before WMInitMenuPopup, so the owner's handler already sees the current entries.
      detail::RefreshChildList(*ownerWindow);
      ownerWindow->WMInitMenuPopup(*sub, pos);
    });
    sub->GetImpl().Bind(qmenu, owner);
    item.action = qmenu->menuAction();
    if (isBar && (item.flags & sys::MF_HELP)) {
      // A menu bar puts what follows a separator at its right end (the look's style asks for
      // it); the separator is no item of ours, so positions still count as in the template.
      auto* gap = new QAction(host);
      gap->setSeparator(true);
      host->insertAction(before, gap);
    }
  } else if (item.flags & sys::MF_SEPARATOR) {
    item.action = new QAction(host);
    item.action->setSeparator(true);
  } else {
    item.action = new QAction(host);
    // Copied for the same reason: a reference into the item could dangle after the vector changes.
    const unsigned id = item.id;
    Window* ownerWindow = owner;
    QObject::connect(item.action, &QAction::triggered, item.action, [ownerWindow, id] {
      if (ownerWindow) ownerWindow->DispatchCommand(int(id));
    });
  }
  host->insertAction(before, item.action);
  Sync(item);
}

void Menu::Impl::Bind(QWidget* hostWidget, Window* ownerWindow) {
  host = hostWidget;
  owner = ownerWindow;
  for (size_t i = 0; i < items.size(); ++i) MakeAction(items[i], int(i));
}

// By command the search goes depth first and passes over separators and the popups' own ids.
// `container` must start out null: the innermost popup sets it first and outer levels then leave
// it; a hit in this menu itself leaves it null. The result points into `items` and holds until
// items are added or removed.
Menu::Impl::Item* Menu::Impl::Find(unsigned idOrPosition, unsigned flags, Menu** container) {
  if (flags & sys::MF_BYPOSITION) {
    if (idOrPosition >= items.size()) return nullptr;
    return &items[idOrPosition];
  }
  for (auto& item : items) {
    if (!item.popup && !(item.flags & sys::MF_SEPARATOR) && item.id == idOrPosition) return &item;
    if (item.popup) {
      if (Item* found = item.popup->GetImpl().Find(idOrPosition, flags, container)) {
        if (container && !*container) *container = item.popup.get();
        return found;
      }
    }
  }
  return nullptr;
}

// An enabled item under a grayed popup counts as disabled. For an unknown id the result is true
// and `*found` is not written, so the caller has to set it to false beforehand.
bool Menu::Impl::CommandEnabled(unsigned id, bool* found) const {
  for (const auto& item : items) {
    const bool grayed = item.flags & (sys::MF_GRAYED | sys::MF_DISABLED);
    if (!item.popup && !(item.flags & sys::MF_SEPARATOR) && item.id == id) {
      *found = true;
      return !grayed;
    }
    if (item.popup) {
      bool inner = false;
      const bool enabled = item.popup->GetImpl().CommandEnabled(id, &inner);
      if (inner) {
        *found = true;
        return enabled && !grayed;
      }
    }
  }
  return true;
}

int Menu::EnableMenuItem(unsigned idOrPosition, unsigned flags) {
  Impl::Item* item = impl->Find(idOrPosition, flags);
  if (!item) return -1;
  const int previous = int(item->flags & (sys::MF_GRAYED | sys::MF_DISABLED));
  // Both bits are cleared before the new ones go in, so a call with neither of them enables the
  // item.
  item->flags = (item->flags & ~(sys::MF_GRAYED | sys::MF_DISABLED)) |
                (flags & (sys::MF_GRAYED | sys::MF_DISABLED));
  Impl::Sync(*item);
  return previous;
}

int Menu::CheckMenuItem(unsigned idOrPosition, unsigned flags) {
  Impl::Item* item = impl->Find(idOrPosition, flags);
  if (!item) return -1;
  const int previous = int(item->flags & sys::MF_CHECKED);
  item->flags = (item->flags & ~sys::MF_CHECKED) | (flags & sys::MF_CHECKED);
  Impl::Sync(*item);
  return previous;
}

int Menu::GetMenuState(unsigned idOrPosition, unsigned flags) const {
  Impl::Item* item = impl->Find(idOrPosition, flags);
  // -1 has all bits set, so testing a single flag succeeds for a missing item too; check that the
  // position exists first, as RefreshChildList does.
  if (!item) return -1;
  return int(item->flags & (kStateFlags | sys::MF_POPUP | sys::MF_SEPARATOR));
}

std::string Menu::GetMenuString(unsigned idOrPosition, unsigned flags) const {
  Impl::Item* item = impl->Find(idOrPosition, flags);
  return item ? item->text : std::string();
}

int Menu::GetMenuItemCount() const { return int(impl->items.size()); }

int Menu::GetMenuItemID(int position) const {
  if (position < 0 || position >= int(impl->items.size())) return -1;
  const auto& item = impl->items[position];
  if (item.popup) return -1;
  if (item.flags & sys::MF_SEPARATOR) return 0;
  return int(item.id);
}

Menu* Menu::GetSubMenu(int position) {
  if (position < 0 || position >= int(impl->items.size())) return nullptr;
  return impl->items[position].popup.get();
}

void Menu::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
  Impl::Item item;
  // No nested Menu is made here, so the popup bit must not claim one.
  item.flags = flags & ~sys::MF_POPUP;
  item.id = id;
  item.text = text;
  impl->items.push_back(std::move(item));
  // The item has to be in the list first, since MakeAction looks at its neighbour and keeps the
  // new action in it.
  impl->MakeAction(impl->items.back(), int(impl->items.size()) - 1);
}

bool Menu::DeleteMenu(unsigned idOrPosition, unsigned flags) {
  for (size_t i = 0; i < impl->items.size(); ++i) {
    auto& item = impl->items[i];
    const bool match = (flags & sys::MF_BYPOSITION) ? i == idOrPosition
                                                     : (!item.popup && item.id == idOrPosition &&
                                                        !(item.flags & sys::MF_SEPARATOR));
    if (!match) continue;
    if (item.action) {
      // Deleting the QMenu takes its menu action along; the nested Menu destroyed by the erase
      // below then finds its host pointer null.
      if (item.popup) delete item.popup->GetImpl().host.data();
      else delete item.action.data();
    }
    impl->items.erase(impl->items.begin() + long(i));
    return true;
  }
  return false;
}

}  // namespace gui
