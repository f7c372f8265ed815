// Shows each kind of top-level window the suite makes on the X display of DISPLAY, waits until
// the window manager has said what it allows on each, and prints one line per window:
// "<title>: minimise=<0|1> maximise=<0|1> centred=<0|1>". Exit 3 when no window manager runs.
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/Application.h"
#include "platform/gui/MoreWindowsDialog.h"
#include "platform/gui/Window.h"
#include "platform/gui/WindowManager.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/system/Resources.h"

namespace {

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const char* name) {
  xcb_connection_t* c = Connection();
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::char_traits<char>::length(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The window's allowed actions, or nothing while the window manager has not set them.
std::optional<std::vector<xcb_atom_t>> AllowedActions(xcb_window_t window) {
  xcb_connection_t* c = Connection();
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, Atom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64), nullptr);
  std::optional<std::vector<xcb_atom_t>> actions;
  if (reply && reply->type == XCB_ATOM_ATOM) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    actions.emplace(atoms, atoms + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return actions;
}

sys::DialogTemplate Template(const char* caption, uint32_t extraStyle, int cx, int cy) {
  sys::DialogTemplate t;
  t.caption = caption;
  t.style = sys::WS_POPUP | sys::WS_CAPTION | sys::WS_SYSMENU | extraStyle;
  t.cx = cx;
  t.cy = cy;
  t.fontName = "Helv";
  return t;
}

class ProbeApp : public gui::Application {
 public:
  using gui::Application::Application;
  void InitMainWindow() override {
    SetMainWindow(std::make_unique<gui::Dialog>(nullptr, Template("Hauptfenster", sys::WS_MINIMIZEBOX, 400, 300)));
  }
};

}  // namespace

int main(int argc, char** argv) {
  ProbeApp app("Probe", argc, argv);
  // The window manager may still be starting.
  for (int i = 0; i < 250 && gui::detail::WindowManagerName().empty(); ++i) usleep(20000);
  if (gui::detail::WindowManagerName().empty()) return 3;
  // Openbox names itself a little before it manages what maps: a window it has not taken within
  // a moment is mapped again, until it has taken one.
  {
    QWidget sentinel;
    sentinel.resize(50, 50);
    bool managed = false;
    for (int round = 0; round < 40 && !managed; ++round) {
      sentinel.show();
      for (int i = 0; i < 10 && !managed; ++i) {
        QApplication::processEvents();
        usleep(25000);
        managed = AllowedActions(static_cast<xcb_window_t>(sentinel.winId())).has_value();
      }
      if (!managed) sentinel.hide();
    }
    if (!managed) return 3;
  }
  if (!app.CreateMainWindow()) return 4;
  gui::Dialog owned(app.GetMainWindow(), Template("Dialog", 0, 100, 40));
  owned.Create();
  owned.Show(sys::SW_SHOW);
  // An owned window that does not place itself.
  gui::MoreWindowsDialog choose(app.GetMainWindow(), {"A", "B"}, 0);
  choose.Create();
  choose.Show(sys::SW_SHOW);
  const std::vector<QString> titles{"Hauptfenster", "Dialog", "Meldung", "Fenster ausw\u00e4hlen"};
  QWidget* main = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == "Hauptfenster") main = top;
  if (!main) return 4;
  QTimer poll;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    std::vector<std::string> lines;
    for (const QString& title : titles) {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->windowTitle() != title) continue;
        const auto actions = AllowedActions(static_cast<xcb_window_t>(top->winId()));
        if (!actions) continue;
        auto has = [&](const char* name) {
          const xcb_atom_t a = Atom(name);
          for (xcb_atom_t x : *actions) if (x == a) return 1;
          return 0;
        };
        // Centred over the main window (which is far larger), give or take the frame.
        const QPoint off = top->frameGeometry().center() - main->frameGeometry().center();
        lines.push_back(title.toStdString() + ": minimise=" + std::to_string(has("_NET_WM_ACTION_MINIMIZE")) +
                        " maximise=" + std::to_string(has("_NET_WM_ACTION_MAXIMIZE_HORZ")) +
                        " centred=" + std::to_string(off.manhattanLength() <= 24));
      }
    }
    if (lines.size() < titles.size() && ++waited < 250) return;
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    for (QWidget* top : QApplication::topLevelWidgets())
      if (lines.size() < titles.size() && top->isVisible())
        std::fprintf(stderr, "shown: %s actions=%d\n", top->windowTitle().toUtf8().constData(),
                     AllowedActions(static_cast<xcb_window_t>(top->winId())).has_value());
    std::fflush(stdout);
    std::_Exit(lines.size() == titles.size() ? 0 : 5);
  });
  poll.start(20);
  gui::MessageBox(app.GetMainWindow(), "Text", "Meldung", gui::MB_OK);
  return 6;
}
