#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Menu.h"

namespace gui {

class Window;

struct Menu::Impl {
  struct Item {
    std::string text;  // ANSI
    unsigned id = 0;
    unsigned flags = 0;
    std::unique_ptr<Menu> popup;
    QPointer<QAction> action;
  };
  std::vector<Item> items;
  bool isBar = false;
  QPointer<QWidget> host;  // QMenuBar or QMenu the items live in
  Window* owner = nullptr;

  /// Puts the items into a menu bar or menu; commands go to `owner`.
  void Bind(QWidget* hostWidget, Window* ownerWindow);
  /// Locates an item: in this menu by position, or by command through the popups.
  Item* Find(unsigned idOrPosition, unsigned flags, Menu** container = nullptr);
  /// The state of the command's item and of every popup on the way (false when any is grayed).
  bool CommandEnabled(unsigned id, bool* found) const;
  void MakeAction(Item& item, int position);
  static void Sync(Item& item);
};

namespace detail {

/// True when `widget` is a menu bar that holds the keyboard: after Alt, or after Escape out of
/// one of its menus, its current title waits for the next key.
bool MenuBarHoldsKeyboard(const QWidget* widget);
/// Such a bar hands the keyboard back to the widget that had it, as a second Escape does.
void LeaveMenuBar(QWidget* bar);

}  // namespace detail

}  // namespace gui
