#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/WinConstants.h"

namespace gui {

class Menu;

/// Lines a notch of the mouse wheel scrolls, as the desktop sets it.
int WheelScrollLines();

/// How a window relates to the window it is given.
enum class WindowKind {
  /// Lies inside its parent, which owns it: create it with `new`, the parent deletes it.
  Child,
  /// A top-level window (main window, dialog); the given window is only its owner. Whoever
  /// made it deletes it.
  Popup,
};

/// The framework's window: a native window made at construction and shown by Create, with
/// virtual steps for set-up, painting, sizing, keys, mouse, focus, activation, menus and the
/// close query, and a response table that maps commands, child notifications and messages to
/// handlers. Texts are ANSI.
class Window {
 public:
  /// A child window (owned by `parent`) or a top-level one (`parent` is its owner, may be null).
  explicit Window(Window* parent, const std::string& title = {}, WindowKind kind = WindowKind::Child);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // --- Creation and destruction -------------------------------------------------------------

  /// Makes the window live: runs SetupWindow once (which creates the child windows) and shows
  /// it when it is a child whose style has WS_VISIBLE (a top-level window is shown by Show,
  /// the main window by the application). A child of a live window is created with it.
  bool Create();
  bool IsCreated() const;
  /// Asks CanClose and destroys the window when it agrees; true when it was destroyed.
  bool CloseWindow();
  /// Destroys the window at once, without asking. A child leaves its parent now and its object
  /// is deleted when the current message is done; a top-level window is hidden.
  void Destroy();

  // --- Relations ------------------------------------------------------------------------------

  Window* GetParent() const;
  WindowKind GetKind() const;
  /// Control id, used in notifications to the parent; 0 for none.
  int GetId() const;
  void SetId(int id);
  /// The live children, in creation order.
  std::vector<Window*> GetChildren() const;
  /// The child with the control id, nullptr when there is none.
  Window* ChildWithId(int id) const;
  /// True when `other` is this window or lies inside it.
  bool Contains(const Window* other) const;

  // --- State ----------------------------------------------------------------------------------

  /// Window style bits (WS_*, and the control's own low bits); effective for the bits a window
  /// class reads (visibility, border, scroll style of an edit).
  uint32_t GetStyle() const;
  void SetStyle(uint32_t style);
  void SetCaption(const std::string& text);
  std::string GetCaption() const;
  /// SW_SHOW, SW_HIDE, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_RESTORE, SW_SHOWNORMAL, ...
  void Show(int showCommand);
  bool IsWindowVisible() const;
  bool IsIconic() const;
  bool IsZoomed() const;
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  /// Gives the window the keyboard focus; returns the window that had it (nullptr for none).
  Window* SetFocus();
  bool HasFocus() const;

  // --- Geometry -------------------------------------------------------------------------------

  /// The client area, at (0, 0).
  Rect GetClientRect() const;
  /// The window's rectangle in its parent's client coordinates (top-level: on the screen).
  Rect GetWindowRect() const;
  /// Moves and sizes the window; with `repaint` it is painted again at once.
  void MoveWindow(const Rect& rect, bool repaint = true);
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;

  // --- Painting -------------------------------------------------------------------------------

  /// Asks for a paint of the whole client area; painting always starts on the erased
  /// background, so `erase` only tells what the caller means.
  void Invalidate(bool erase = true);
  void InvalidateRect(const Rect& rect, bool erase = true);
  /// Paints now what is invalid.
  void UpdateWindow();
  /// The colour the background is erased with (white unless set).
  void SetBackgroundColor(Color colour);
  Color GetBackgroundColor() const;

  /// The icon of the title bar (top-level windows and MDI children), from XPM lines or from
  /// icon resource `resourceId`.
  void SetIcon(const sys::ImageResource& image);
  bool SetIcon(int resourceId);

  // --- Menu (top-level windows) ---------------------------------------------------------------

  /// Gives the window a menu bar from a template, or from menu resource `resourceId`.
  void SetMenu(const sys::MenuTemplate& menuTemplate);
  bool AssignMenu(int resourceId);
  /// The menu bar, nullptr when the window has none.
  Menu* GetMenu() const;
  /// Shows the menu bar's changes.
  void DrawMenuBar();

  // --- Messages -------------------------------------------------------------------------------

  /// Runs the handler of a message at once; 0 when there is none.
  LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  /// Queues the message; it is handled after the current one is done. Dropped when the window
  /// is gone by then.
  void PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  /// Offers a command to this window's response table and then to the framework's defaults of
  /// this window class; true when it was handled. (A frame routes to the focus window first.)
  virtual bool DispatchCommand(int id);
  /// Tells the parent: notification `code` from the control with this window's id.
  void NotifyParent(int code);
  /// A notification from the child control `childId` arrives; true when it was handled. A
  /// BN_CLICKED that has no notification handler is offered as command `childId`.
  virtual bool ChildNotify(int childId, int code);

  /// Ends a modal run of this window (Application::ExecDialog) with `result`.
  void EndModal(int result);
  bool IsModalEnded() const;
  int GetModalResult() const;

  // --- Steps the window classes override --------------------------------------------------------

  /// After the native window exists: the base creates the child windows.
  virtual void SetupWindow();
  /// Paints the client area (the background is erased).
  virtual void Paint(Canvas& dc);
  /// After the size changed: SIZE_RESTORED, SIZE_MINIMIZED or SIZE_MAXIMIZED and the new client
  /// size.
  virtual void WMSize(int sizeType, Size clientSize);
  /// A key went down while the window had the focus; `modifiers` MOD_SHIFT/MOD_CONTROL/MOD_ALT.
  virtual void WMKeyDown(uint16_t virtualKey, unsigned modifiers);
  /// A typed character (ANSI), after WMKeyDown; also control characters (Tab 9, Enter 13,
  /// Backspace 8, Ctrl+letter 1-26).
  virtual void WMChar(char character);
  virtual void WMLButtonDown(Point point, unsigned modifiers);
  virtual void WMLButtonUp(Point point, unsigned modifiers);
  virtual void WMLButtonDblClk(Point point, unsigned modifiers);
  /// The mouse wheel turned over the window or a child that did not use it: `delta` in
  /// 120ths of a notch, positive away from the user. False passes it on to the parent. By
  /// default a window with a vertical scroll-bar control among its children turns that.
  virtual bool WMMouseWheel(int delta, unsigned modifiers);
  virtual void WMSetFocus();
  virtual void WMKillFocus();
  /// An MDI child is activated (true) or deactivated (false).
  virtual void WMMDIActivate(bool active);
  /// A popup of this window's menu bar is about to open.
  virtual void WMInitMenuPopup(Menu& popup, int position);
  /// Asked before the window closes; the base asks the children and agrees when all agree.
  virtual bool CanClose();

  struct Impl;
  Impl& GetImpl() const { return *impl; }

 protected:
  // Response table, filled in the constructor of a window class.

  /// Command `id` (menu, accelerator, or a button's BN_CLICKED) runs `handler`.
  void OnCommand(int id, std::function<void()> handler);
  template <class T>
  void OnCommand(int id, void (T::*handler)()) {
    T* self = static_cast<T*>(this);
    OnCommand(id, [self, handler] { (self->*handler)(); });
  }
  /// Any notification of child control `childId` runs `handler` with the code.
  void OnNotify(int childId, std::function<void(int code)> handler);
  template <class T>
  void OnNotify(int childId, void (T::*handler)(int)) {
    T* self = static_cast<T*>(this);
    OnNotify(childId, [self, handler](int code) { (self->*handler)(code); });
  }
  /// Notification `code` of child control `childId` runs `handler`.
  void OnNotify(int childId, int code, std::function<void()> handler);
  template <class T>
  void OnNotify(int childId, int code, void (T::*handler)()) {
    T* self = static_cast<T*>(this);
    OnNotify(childId, code, [self, handler] { (self->*handler)(); });
  }
  /// Message `message` (WM_USER + n and the like) runs `handler`.
  void OnMessage(unsigned message, std::function<LRESULT(WPARAM, LPARAM)> handler);
  template <class T>
  void OnMessage(unsigned message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
    T* self = static_cast<T*>(this);
    OnMessage(message, [self, handler](WPARAM w, LPARAM l) { return (self->*handler)(w, l); });
  }
  /// True when this window's own table has command `id`.
  bool HasCommand(int id) const;
  /// The framework's own answer to a command of this window class (edit commands of an edit,
  /// MDI commands of a frame); false when it has none.
  virtual bool DefaultCommand(int id);

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace gui
