#include "platform/gui/WindowManager.h"

#include <QEvent>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace gui::detail {

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 1, std::char_traits<char>::length(name), name);
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The window a window's _NET_SUPPORTING_WM_CHECK names, XCB_WINDOW_NONE for none.
xcb_window_t CheckWindow(xcb_connection_t* c, xcb_window_t window, xcb_atom_t check) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
    return XCB_WINDOW_NONE;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Window managers that offer minimise and maximise on every window of the dialog type whatever
// the Motif hints say; they draw a toolbar window with a close button only.
bool IgnoresDialogHints(const std::string& name) { return name == "Openbox"; }

}  // namespace

std::string WindowManagerName() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return {};
  const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  const xcb_atom_t name = Atom(c, "_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
  if (check == XCB_ATOM_NONE || name == XCB_ATOM_NONE) return {};
  for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
    const xcb_window_t wm = CheckWindow(c, it.data->root, check);
    // A window manager that ended leaves its check window's id behind on the root; a live one
    // names its check window on that window too.
    if (wm == XCB_WINDOW_NONE || CheckWindow(c, wm, check) != wm) continue;
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, wm, name, utf8, 0, 256), nullptr));
    if (!reply || reply->format != 8) continue;
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<size_t>(xcb_get_property_value_length(reply.get())));
  }
  return {};
}

namespace {

// Writes the type when the window shows, after any re-creation of its native window (which
// forgets it) and before the window manager sees the window mapped.
class DialogFrameFilter : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* e) override {
    if (e->type() == QEvent::Show && object->isWidgetType()) Apply(static_cast<QWidget*>(object));
    return false;
  }

 private:
  static void Apply(QWidget* outer) {
    // Qt puts the toolbar type before the dialog type, so window managers that know no toolbar
    // still see a dialog.
    const bool toolbar = IgnoresDialogHints(WindowManagerName());
    if (outer->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar)) outer->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
    if (!toolbar) return;
    outer->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
    // The window manager centres a dialog over its owner, but places a tool window as any
    // other: one without a place of its own is centred here.
    QWidget* owner = outer->parentWidget() ? outer->parentWidget()->window() : nullptr;
    if (owner && !outer->testAttribute(Qt::WA_Moved))
      outer->move(owner->frameGeometry().center() - QPoint(outer->frameGeometry().width() / 2, outer->frameGeometry().height() / 2));
  }
};

}  // namespace

void SetDialogFrame(QWidget* outer, bool dialog) {
  static auto* filter = new DialogFrameFilter;
  outer->removeEventFilter(filter);
  if (outer->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar)) outer->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
  if (dialog) outer->installEventFilter(filter);
}

}  // namespace gui::detail
