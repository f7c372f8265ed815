#pragma once

// Inside of Window: the Qt widgets behind a window and its response table.

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/Menu.h"
#include "platform/gui/Window.h"

class QEventLoop;
class QMainWindow;

namespace gui {

struct Window::Impl {
  Window* self = nullptr;
  Window* parent = nullptr;
  WindowKind kind = WindowKind::Child;
  int id = 0;
  uint32_t style = 0;
  std::string caption;  // ANSI
  QPointer<QWidget> widget;      // client area
  QPointer<QWidget> outer;       // frame of a top-level, sub-window of an MDI child; else null
  QPointer<QMainWindow> frame;   // the outer of a top-level
  std::vector<Window*> children;
  bool created = false;
  bool destroyed = false;
  bool ownKeys = false;  // the widget class handles its keys itself
  bool iconic = false;
  Color background = 0xFFFFFF;
  std::unique_ptr<Menu> menu;
  std::optional<Rect> requestedRect;
  QIcon icon;

  std::map<int, std::function<void()>> commands;
  std::map<int, std::function<void(int)>> anyNotifications;
  std::map<std::pair<int, int>, std::function<void()>> notifications;
  std::map<unsigned, std::function<LRESULT(WPARAM, LPARAM)>> messages;

  bool inModal = false;
  bool modalEnded = false;
  int modalResult = 0;
  QEventLoop* modalLoop = nullptr;

  // Hooks of the window classes of this layer.
  std::function<void()> attach;       // before SetupWindow (MDI child: into the client)
  std::function<void()> afterCreate;  // after the first show
  std::function<void()> detach;       // on Destroy, before the object leaves its parent
  std::function<void(const std::string&)> setText;
  std::function<std::string()> getText;
  std::function<void(uint32_t)> applyStyle;  // the class's own style bits

  /// The own table and then the class's defaults, without routing.
  bool HandleOwnCommand(int id);
  QWidget* Target() const { return outer ? outer.data() : widget.data(); }
};

namespace detail {

/// Makes the window's client widget: a plain painting widget inside `parentWidget`.
QWidget* MakeClientWidget(Window& window, QWidget* parentWidget);
/// Hands a widget's events to its window (focus, mouse, size, and keys unless ownKeys).
void WatchWidget(Window& window, QWidget* widget);
/// Delivers a key press to a window's steps: WMKeyDown, then WMChar for its text.
void DeliverKey(Window& window, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
/// Shows the window's MDI child list in the frame's menu again.
void RefreshChildList(Window& frame);
/// Deletes destroyed windows once the current message is done.
void Bury(Window* window);
void BuryNow();

}  // namespace detail
}  // namespace gui
