/*
 * Ties each Window to Qt widgets in both directions. A widget carries its Window's pointer as a
 * property, and one shared event filter turns Qt events into calls of the virtual steps, while
 * Window's methods act on the client widget or on the outer frame around it. Commands,
 * notifications and messages run through handler tables that are looked up by number. A window is
 * constructed, then made live by Create, which also creates its children, and ends through
 * Destroy. The destroyed flag stops late events from then on, and a child's object is deleted
 * later from the event loop, so code still running in it can finish.
 */
#include "platform/gui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include "platform/gui/Application.h"
#include "platform/gui/ApplicationImpl.h"
#include "platform/gui/CanvasImpl.h"
#include "platform/gui/MenuImpl.h"
#include "platform/gui/Native.h"
#include "platform/gui/ScrollBar.h"
#include "platform/gui/WindowImpl.h"
#include "platform/gui/WindowManager.h"
#include "platform/system/CodePage.h"

namespace gui {

namespace {

// The key under which Mark stores the Window pointer and WindowOf reads it back.
const char* const kWindowProperty = "suiteWindow";

// The red part is the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
QColor ToQColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A widget that was not marked has no such property, and the empty variant yields nullptr. The
// pointer may belong to a destroyed window, so callers test the destroyed flag.
Window* WindowOf(const QObject* object) {
  if (!object) return nullptr;
  return static_cast<Window*>(object->property(kWindowProperty).value<void*>());
}

// The pointer is stored from exactly Window*, never from a derived class, because the cast back
// from void* in WindowOf is valid just for that type.
void Mark(QWidget* widget, Window* window) {
  widget->setProperty(kWindowProperty, QVariant::fromValue(static_cast<void*>(window)));
}

Point PointOf(const QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  return {p.x(), p.y()};
}

// The widget of a plain window: paints through the window's Paint step and hands it every key.
class ClientWidget : public QWidget {
 public:
  ClientWidget(Window& window, QWidget* parent) : QWidget(parent), window(window) {
    setAutoFillBackground(false);
    // Its paint step covers every pixel, so what lies beneath need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  bool event(QEvent* e) override {
    // Tab is an ordinary key for a window of its own, as on the platform.
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        // QWidget::event would use Tab and Backtab to move the focus, so they are handed over here
        // and returning true ends their handling.
        keyPressEvent(k);
        return true;
      }
    }
    return QWidget::event(e);
  }
  // The background is filled first because the widget is declared opaque and Qt does not clear it.
  // The canvas borrows the painter on this stack frame, so it is usable during this Paint call and
  // not after it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(window.GetBackgroundColor()));
    auto impl = std::make_unique<Canvas::Impl>();
    impl->painter = &painter;
    Canvas canvas(std::move(impl));
    window.Paint(canvas);
  }
  // Accepting the event keeps Qt from offering the same key to the parent widget, which would
  // deliver it a second time.
  void keyPressEvent(QKeyEvent* e) override {
    detail::DeliverKey(window, e->key(), e->modifiers(), e->text());
    e->accept();
  }
  // A right click in a window means nothing of itself; passed on, it would open the MDI
  // child's system menu over the client area.
  void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }

 private:
  Window& window;
};

// Hands the events of a window's widgets to its virtual steps.
class EventRelay : public QObject {
 public:
  // Returning false lets the widget go on to handle the event itself; true is returned just for a
  // wheel turn that was used and for a close request.
  bool eventFilter(QObject* object, QEvent* e) override {
    Window* window = WindowOf(object);
    if (!window || window->GetImpl().destroyed) return false;
    Window::Impl& d = window->GetImpl();
    // The frame and the client inside it are both marked with the same window. This test keeps an
    // event of the frame from being taken for one of the client.
    const bool isClient = object == d.widget;
    switch (e->type()) {
      case QEvent::FocusIn:
        if (isClient) window->WMSetFocus();
        break;
      case QEvent::FocusOut:
        if (isClient) window->WMKillFocus();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!isClient || m->button() != Qt::LeftButton) break;
        const unsigned mods = native::Modifiers(m->modifiers());
        if (e->type() == QEvent::MouseButtonPress)
          window->WMLButtonDown(PointOf(m), mods);
        else if (e->type() == QEvent::MouseButtonRelease)
          window->WMLButtonUp(PointOf(m), mods);
        else
          window->WMLButtonDblClk(PointOf(m), mods);
        break;
      }
      case QEvent::Wheel:
        if (isClient) {
          auto* w = static_cast<QWheelEvent*>(e);
          const int delta = w->angleDelta().y();
          // A turn that the window does not use stays unconsumed, so Qt can pass it up to the
          // parent widget, whose window is then asked in turn.
          if (delta != 0 && window->WMMouseWheel(delta, native::Modifiers(w->modifiers()))) {
            w->accept();
            return true;
          }
        }
        break;
      case QEvent::KeyPress:
        // A ClientWidget delivers its keys from keyPressEvent, so relaying them here too would run
        // WMKeyDown and WMChar twice. Other widgets, such as Qt controls, still receive the key
        // after the window has seen it, unless ownKeys is set.
        if (isClient && !d.ownKeys && !dynamic_cast<ClientWidget*>(d.widget.data())) {
          auto* k = static_cast<QKeyEvent*>(e);
          detail::DeliverKey(*window, k->key(), k->modifiers(), k->text());
        }
        break;
      case QEvent::Resize:
        // Sizes that arrive while the window is minimised are not reported, so from here WMSize
        // gets SIZE_MAXIMIZED or SIZE_RESTORED and no other type.
        if (isClient && !d.iconic && !window->IsIconic()) {
          const QSize s = static_cast<QResizeEvent*>(e)->size();
          window->WMSize(window->IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED, {s.width(), s.height()});
        }
        break;
      case QEvent::Close:
        if (object == d.Target() && object != d.widget) {
          // The close box asks the close query, as the system menu's Close does.
          e->ignore();
          if (d.inModal) {
            // A modal window first gets IDCANCEL as a command, so its own Cancel handler decides
            // what happens. The run is ended here when nothing handled the command.
            if (!window->DispatchCommand(IDCANCEL)) window->EndModal(IDCANCEL);
          } else {
            // Closing waits until this event has been dealt with. The timer has the widget as its
            // context, so if the widget is deleted first, the call is dropped and the raw window
            // pointer is not used.
            QTimer::singleShot(0, object, [window] { window->CloseWindow(); });
          }
          return true;
        }
        break;
      default:
        break;
    }
    return false;
  }
};

// One filter serves every window, since the window is found from the widget. It is never deleted,
// so it outlives the widgets it is installed on.
EventRelay& Relay() {
  static EventRelay* relay = new EventRelay;
  return *relay;
}

// Destroyed child windows that wait for deletion; Bury adds to the list and BuryNow empties it.
std::vector<Window*>& Graveyard() {
  static std::vector<Window*> graves;
  return graves;
}

}  // namespace

// --- Native ------------------------------------------------------------------------------------

namespace native {

QWidget* Widget(const Window& window) { return window.GetImpl().widget; }
QWidget* Outer(const Window& window) { return window.GetImpl().Target(); }

// Climbs from the widget through its parents to the nearest live window. Destroyed windows are
// passed over, so a widget inside a dying child resolves to the window around that child.
Window* FromWidget(const QWidget* widget) {
  for (const QObject* o = widget; o; o = o->parent()) {
    if (Window* w = WindowOf(o); w && !w->GetImpl().destroyed) return w;
  }
  return nullptr;
}

// Replaces the client widget, for instance by a Qt control, in the same place and with the same
// geometry. The new widget is marked and filtered like the old one, and stays hidden until Show.
void SetWidget(Window& window, QWidget* widget) {
  Window::Impl& d = window.GetImpl();
  QWidget* old = d.widget;
  QWidget* parentWidget = old ? old->parentWidget() : nullptr;
  if (old && d.frame && d.frame->centralWidget() == old) {
    d.frame->setCentralWidget(widget);
  } else if (parentWidget) {
    widget->setParent(parentWidget);
  }
  if (old) {
    widget->setGeometry(old->geometry());
    // A frame's old central widget is already disposed of by setCentralWidget, which defers the
    // deletion; that is also why its geometry could still be read above.
    if (d.frame == nullptr) delete old;
  }
  d.widget = widget;
  Mark(widget, &window);
  widget->installEventFilter(&Relay());
  widget->hide();
}

QString ToQt(const std::string& ansi) { return QString::fromStdString(sys::AnsiToUtf8(ansi)); }
std::string FromQt(const QString& text) { return sys::Utf8ToAnsi(text.toStdString()); }

namespace {
struct KeyPair {
  uint16_t vk;
  int qt;
};
// Read in both directions, by QtKey and VirtualKey. Each code stands here once on either side, so
// a pair converts there and back unchanged; keep it so when adding keys.
constexpr KeyPair kKeys[] = {
    {sys::VK_BACK, Qt::Key_Backspace}, {sys::VK_TAB, Qt::Key_Tab},
    {sys::VK_RETURN, Qt::Key_Return},  {sys::VK_SHIFT, Qt::Key_Shift},
    {sys::VK_CONTROL, Qt::Key_Control}, {sys::VK_MENU, Qt::Key_Alt},
    {sys::VK_ESCAPE, Qt::Key_Escape},  {sys::VK_SPACE, Qt::Key_Space},
    {sys::VK_PRIOR, Qt::Key_PageUp},   {sys::VK_NEXT, Qt::Key_PageDown},
    {sys::VK_END, Qt::Key_End},        {sys::VK_HOME, Qt::Key_Home},
    {sys::VK_LEFT, Qt::Key_Left},      {sys::VK_UP, Qt::Key_Up},
    {sys::VK_RIGHT, Qt::Key_Right},    {sys::VK_DOWN, Qt::Key_Down},
    {sys::VK_INSERT, Qt::Key_Insert},  {sys::VK_DELETE, Qt::Key_Delete},
};
}  // namespace

// Digits and capital letters have the same codes in both systems, and function keys are converted
// by their distance from F1: VK_F5 is 4 above VK_F1 and gives Key_F5. The answer is 0 for a key
// without a counterpart.
int QtKey(uint16_t vk) {
  for (const KeyPair& k : kKeys)
    if (k.vk == vk) return k.qt;
  if (vk >= sys::VK_F1 && vk <= sys::VK_F12) return Qt::Key_F1 + (vk - sys::VK_F1);
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  return 0;
}

// The keypad's Enter and Shift+Tab have Qt codes of their own, which are folded onto Return and
// Tab before the table is searched. A handler tells Shift+Tab from Tab by MOD_SHIFT.
uint16_t VirtualKey(int qtKey) {
  if (qtKey == Qt::Key_Enter) return sys::VK_RETURN;
  if (qtKey == Qt::Key_Backtab) return sys::VK_TAB;
  for (const KeyPair& k : kKeys)
    if (k.qt == qtKey) return k.vk;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return uint16_t(sys::VK_F1 + (qtKey - Qt::Key_F1));
  if ((qtKey >= '0' && qtKey <= '9') || (qtKey >= 'A' && qtKey <= 'Z')) return uint16_t(qtKey);
  return 0;
}

// Ctrl+Shift gives 0x2 | 0x4 = 6. Other Qt modifiers, such as the keypad flag, are dropped.
unsigned Modifiers(Qt::KeyboardModifiers m) {
  unsigned r = 0;
  if (m & Qt::ShiftModifier) r |= MOD_SHIFT;
  if (m & Qt::ControlModifier) r |= MOD_CONTROL;
  if (m & Qt::AltModifier) r |= MOD_ALT;
  return r;
}

Qt::KeyboardModifiers QtModifiers(unsigned m) {
  Qt::KeyboardModifiers r;
  if (m & MOD_SHIFT) r |= Qt::ShiftModifier;
  if (m & MOD_CONTROL) r |= Qt::ControlModifier;
  if (m & MOD_ALT) r |= Qt::AltModifier;
  return r;
}

}  // namespace native

// --- detail ------------------------------------------------------------------------------------

namespace detail {

QWidget* MakeClientWidget(Window& window, QWidget* parentWidget) {
  auto* w = new ClientWidget(window, parentWidget);
  Mark(w, &window);
  w->installEventFilter(&Relay());
  return w;
}

void WatchWidget(Window& window, QWidget* widget) {
  Mark(widget, &window);
  widget->installEventFilter(&Relay());
}

// Delivers one key press as WMKeyDown and then, if it typed something, as WMChar: the A key gives
// virtual key 'A', then the character 'a'. Ctrl together with Alt still types, because AltGr can
// arrive as that pair.
void DeliverKey(Window& window, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  QPointer<QWidget> guard = window.GetImpl().widget;
  const uint16_t vk = native::VirtualKey(qtKey);
  if (vk != 0) window.WMKeyDown(vk, native::Modifiers(modifiers));
  // WMKeyDown may have closed the window. The guard is tested first, since it turns null when the
  // widget was deleted, and the window must not be touched if it went along with it.
  if (!guard || window.GetImpl().destroyed || text.isEmpty()) return;
  // Alt with a key types nothing: it is meant for the menu.
  if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier)) return;
  // A '?' that was not typed as one is taken as the sign that the ANSI code page lacks the
  // character, and is dropped.
  const std::string ansi = native::FromQt(text.left(1));
  if (ansi.size() == 1 && !(ansi[0] == '?' && text[0] != QChar('?'))) window.WMChar(ansi[0]);
}

// The first entry schedules the clean-up and later ones join it, so a window closed with many
// others costs no further timer. The zero timer fires from the event loop, not inside the call
// that destroyed the window.
void Bury(Window* window) {
  Graveyard().push_back(window);
  if (Graveyard().size() == 1 && QCoreApplication::instance())
    QTimer::singleShot(0, QCoreApplication::instance(), [] { BuryNow(); });
}

void BuryNow() {
  while (!Graveyard().empty()) {
    std::vector<Window*> graves;
    // The list is swapped out before anything is deleted, because a destructor may bury further
    // windows and so change the list under the loop. The outer loop picks those up.
    graves.swap(Graveyard());
    for (Window* w : graves) delete w;
  }
}

}  // namespace detail

// --- Window ------------------------------------------------------------------------------------

bool Window::Impl::HandleOwnCommand(int commandId) {
  // The window's own table comes first, so an entry there hides the class's default for the same
  // command.
  if (auto it = commands.find(commandId); it != commands.end()) {
    auto handler = it->second;  // the handler may change the table
    handler();
    return true;
  }
  return self->DefaultCommand(commandId);
}

// A child gets a bare client widget inside its parent's and joins the parent's list, which Create
// later walks. A top-level window gets a QMainWindow with the client as its central widget; it is
// not entered in its owner's list, so the owner neither creates nor deletes it.
Window::Window(Window* parent, const std::string& title, WindowKind kind)
    : impl(std::make_unique<Impl>()) {
  impl->self = this;
  impl->parent = parent;
  impl->kind = kind;
  impl->caption = title;
  if (kind == WindowKind::Child) {
    impl->style = sys::WS_CHILD | sys::WS_VISIBLE;
    impl->widget = detail::MakeClientWidget(*this, parent ? parent->impl->widget.data() : nullptr);
    // Clicks and Tab do not move the focus to a plain child window; SetFocus still can, since Qt's
    // setFocus works regardless of this policy.
    impl->widget->setFocusPolicy(Qt::NoFocus);
    impl->widget->hide();
    if (parent) parent->impl->children.push_back(this);
  } else {
    impl->style = sys::WS_POPUP | sys::WS_CAPTION | sys::WS_SYSMENU | sys::WS_THICKFRAME;
    QWidget* owner = parent ? parent->impl->Target() : nullptr;
    // The owner may be a window deep inside another, but a dialog belongs to a top-level widget,
    // so the one around it is taken.
    if (owner) owner = owner->window();
    auto* frame = new QMainWindow(owner, owner ? Qt::Dialog : Qt::Window);
    detail::SetDialogFrame(frame, owner != nullptr);
    impl->frame = frame;
    impl->outer = frame;
    Mark(frame, this);
    frame->installEventFilter(&Relay());
    impl->widget = detail::MakeClientWidget(*this, frame);
    frame->setCentralWidget(impl->widget);
    frame->setWindowTitle(native::ToQt(title));
  }
}

Window::~Window() {
  std::vector<Window*> kids;
  // The list is emptied before the children are deleted, newest first. Each child removes itself
  // from its parent's list, which would otherwise change the vector being walked.
  kids.swap(impl->children);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) delete *it;
  if (impl->parent && !impl->destroyed && impl->kind == WindowKind::Child) {
    auto& siblings = impl->parent->impl->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  impl->destroyed = true;
  impl->menu.reset();
  // Deleting the frame also deletes the client inside it. The client is therefore tested
  // afterwards, and deleted here when no outer widget took it along.
  if (impl->outer) delete impl->outer.data();
  if (impl->widget) delete impl->widget.data();
}

bool Window::Create() {
  if (impl->created) return true;
  if (impl->destroyed) return false;
  // Set before the hooks and SetupWindow run, so that a nested call of Create returns at once and
  // does not set the window up twice.
  impl->created = true;
  if (impl->attach) impl->attach();
  if (impl->requestedRect && impl->Target()) {
    const Rect& r = *impl->requestedRect;
    impl->Target()->setGeometry(r.left, r.top, r.Width(), r.Height());
  }
  SetupWindow();
  // SetupWindow is virtual and may destroy the window, for example when its data cannot be loaded;
  // it must not be shown then.
  if (impl->destroyed) return false;
  if ((impl->style & sys::WS_VISIBLE) && impl->kind == WindowKind::Child) Show(sys::SW_SHOW);
  if (impl->afterCreate) impl->afterCreate();
  return !impl->destroyed;
}

bool Window::IsCreated() const { return impl->created && !impl->destroyed; }

bool Window::CloseWindow() {
  // A window that is already gone counts as closed and is not asked again.
  if (impl->destroyed) return true;
  if (!CanClose()) return false;
  Destroy();
  return true;
}

void Window::Destroy() {
  if (impl->destroyed) return;
  // Set first: hiding the widget can raise focus events, which the event relay drops for a
  // destroyed window, and a nested Destroy returns at once.
  impl->destroyed = true;
  if (QWidget* t = impl->Target()) t->hide();
  if (impl->inModal && !impl->modalEnded) EndModal(IDCANCEL);
  if (impl->kind == WindowKind::Child && impl->parent) {
    auto& siblings = impl->parent->impl->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The detach hook runs while the parent is still set. The object itself must outlive this
    // call, so it is handed to Bury and not deleted here.
    if (impl->detach) impl->detach();
    impl->parent = nullptr;
    detail::Bury(this);
    return;
  }
  if (impl->detach) impl->detach();
  if (Application* app = GetApplication(); app && app->GetMainWindow() == this) {
    app->GetImpl().MainWindowDestroyed();
  }
}

Window* Window::GetParent() const { return impl->parent; }
WindowKind Window::GetKind() const { return impl->kind; }
int Window::GetId() const { return impl->id; }
void Window::SetId(int id) { impl->id = id; }

std::vector<Window*> Window::GetChildren() const { return impl->children; }

// When ids repeat, the child created first is returned.
Window* Window::ChildWithId(int id) const {
  for (Window* c : impl->children)
    if (c->impl->id == id) return c;
  return nullptr;
}

// Climbs from `other` through its parents. A top-level window's owner counts as its parent here,
// so a dialog is contained in the window that owns it.
bool Window::Contains(const Window* other) const {
  for (const Window* w = other; w; w = w->impl->parent)
    if (w == this) return true;
  return false;
}

uint32_t Window::GetStyle() const { return impl->style; }

void Window::SetStyle(uint32_t style) {
  impl->style = style;
  // Before creation the visible bit is just stored, and Create acts on it; the disabled bit below
  // takes effect at once.
  if (impl->created && impl->kind == WindowKind::Child) {
    if (style & sys::WS_VISIBLE) Show(sys::SW_SHOW); else Show(sys::SW_HIDE);
  }
  if (impl->widget) impl->widget->setEnabled(!(style & sys::WS_DISABLED));
  if (impl->applyStyle) impl->applyStyle(style);
}

void Window::SetCaption(const std::string& text) {
  impl->caption = text;
  // A control's own setText hook takes precedence over the Qt classes tried below. The stored copy
  // is what GetCaption answers for a widget that it does not read back, such as a label.
  if (impl->setText) {
    impl->setText(text);
  } else if (QWidget* w = impl->widget) {
    const QString q = native::ToQt(text);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(q);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(q);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(q);
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) c->setEditText(q);
  }
  if (impl->outer) impl->outer->setWindowTitle(native::ToQt(text));
}

std::string Window::GetCaption() const {
  // The user may have edited the text since SetCaption, so the hook or the widget is asked before
  // the stored copy.
  if (impl->getText) return impl->getText();
  if (QWidget* w = impl->widget) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return native::FromQt(b->text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return native::FromQt(e->text());
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) return native::FromQt(c->currentText());
  }
  return impl->caption;
}

void Window::Show(int cmd) {
  QWidget* t = impl->Target();
  if (!t) return;
  // A child without an outer widget cannot be minimised or maximised, so the switch below simply
  // shows it for those commands.
  const bool topOrMdi = impl->outer != nullptr;
  if (t->isWindow() && !t->isVisible()) {
    // The inactive states ask the window manager not to give the new window the focus
    // (Qt then maps it with _NET_WM_USER_TIME 0); the window that had it keeps it.
    const bool inactive = cmd == sys::SW_SHOWNOACTIVATE || cmd == sys::SW_SHOWMINNOACTIVE ||
                          cmd == sys::SW_SHOWNA;
    t->setAttribute(Qt::WA_ShowWithoutActivating, inactive);
  }
  // A frame's bars and client show once the frame has asked for its map: a child shown
  // before it brings up Qt's accessibility bridge, which first waits for the session bus,
  // and the window appears that much later. Nothing is painted before they are all shown.
  // Only a frame whose size is its own: one sized by its children (a dialog) would be
  // mapped at the size of none and grow after the window manager had placed it.
  std::vector<QWidget*> afterFrame;
  QMainWindow* frame = impl->frame;
  // Qt sets WA_Resized once a size was given explicitly. A fixed-size layout overrides such a
  // size, so that frame counts as sized by its children.
  const bool ownSize = frame && frame->testAttribute(Qt::WA_Resized) &&
                       (!frame->layout() || frame->layout()->sizeConstraint() != QLayout::SetFixedSize);
  if (ownSize && cmd != sys::SW_HIDE && !frame->isVisible()) {
    for (QWidget* w : {frame->menuWidget(), frame->centralWidget()}) {
      // A bar that was hidden on purpose is left out, as it would otherwise be shown again after
      // the frame.
      if (w && !w->isHidden()) {
        w->hide();
        afterFrame.push_back(w);
      }
    }
  }
  switch (cmd) {
    case sys::SW_HIDE:
      t->hide();
      impl->style &= ~sys::WS_VISIBLE;
      return;
    case sys::SW_SHOWMINIMIZED:
    case sys::SW_MINIMIZE:
    case sys::SW_SHOWMINNOACTIVE:
      if (topOrMdi) t->showMinimized(); else t->show();
      break;
    case sys::SW_SHOWMAXIMIZED:
      if (topOrMdi) t->showMaximized(); else t->show();
      break;
    case sys::SW_RESTORE:
    case sys::SW_SHOWNORMAL:
      if (topOrMdi) t->showNormal(); else t->show();
      break;
    default:
      t->show();
      break;
  }
  for (QWidget* w : afterFrame) w->show();
  // SetWidget leaves a new client hidden, and showing the frame does not bring up a child that was
  // hidden explicitly.
  if (impl->outer) impl->widget->show();
  impl->style |= sys::WS_VISIBLE;
}

// Qt reports a widget as visible when its ancestors are shown too, so a child with WS_VISIBLE in a
// hidden parent gives false.
bool Window::IsWindowVisible() const {
  QWidget* t = impl->Target();
  return t && t->isVisible() && !impl->destroyed;
}

// Without an outer widget the answer is false, here and in IsZoomed.
bool Window::IsIconic() const {
  QWidget* t = impl->outer;
  return t && t->isMinimized();
}

bool Window::IsZoomed() const {
  QWidget* t = impl->outer;
  return t && t->isMaximized();
}

void Window::EnableWindow(bool enable) {
  if (enable) impl->style &= ~sys::WS_DISABLED; else impl->style |= sys::WS_DISABLED;
  if (QWidget* t = impl->Target()) t->setEnabled(enable);
}

bool Window::IsWindowEnabled() const {
  QWidget* t = impl->Target();
  return t && t->isEnabled();
}

Window* Window::SetFocus() {
  // Read before the focus moves, since afterwards it would name this window.
  Window* previous = gui::GetFocus();
  if (QWidget* w = impl->widget) {
    QWidget* top = w->window();
    // A window shown inactive waits for the user to activate it; its focus is kept for then.
    if (top && top->isVisible() && !top->isActiveWindow() && !top->testAttribute(Qt::WA_ShowWithoutActivating))
      top->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
  }
  return previous;
}

bool Window::HasFocus() const { return gui::GetFocus() == this; }

Rect Window::GetClientRect() const {
  if (!impl->widget) return {};
  return {0, 0, impl->widget->width(), impl->widget->height()};
}

Rect Window::GetWindowRect() const {
  QWidget* t = impl->Target();
  if (!t) return {};
  const QRect g = t->geometry();
  return Rect::FromSize(g.x(), g.y(), g.width(), g.height());
}

void Window::MoveWindow(const Rect& rect, bool repaint) {
  impl->requestedRect = rect;
  QWidget* t = impl->Target();
  // A window with an attach hook gets no geometry before it is created; Create applies the stored
  // rectangle after attaching.
  if (!t || (impl->attach && !impl->created)) return;
  t->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
  if (repaint && t->isVisible()) t->repaint();
}

Point Window::ClientToScreen(Point p) const {
  if (!impl->widget) return p;
  const QPoint g = impl->widget->mapToGlobal(QPoint(p.x, p.y));
  return {g.x(), g.y()};
}

Point Window::ScreenToClient(Point p) const {
  if (!impl->widget) return p;
  const QPoint l = impl->widget->mapFromGlobal(QPoint(p.x, p.y));
  return {l.x(), l.y()};
}

void Window::Invalidate(bool) {
  // update() just queues the paint, so several calls in a row end in one paint from the event
  // loop.
  if (impl->widget) impl->widget->update();
}

void Window::InvalidateRect(const Rect& r, bool) {
  if (impl->widget) impl->widget->update(r.left, r.top, r.Width(), r.Height());
}

void Window::UpdateWindow() {
  if (impl->widget && impl->widget->isVisible()) impl->widget->repaint();
}

void Window::SetBackgroundColor(Color colour) {
  impl->background = colour;
  Invalidate();
}

Color Window::GetBackgroundColor() const { return impl->background; }

void Window::SetMenu(const sys::MenuTemplate& menuTemplate) {
  if (!impl->frame) return;
  impl->menu = std::make_unique<Menu>(menuTemplate);
  QMenuBar* bar = impl->frame->menuBar();
  // The bar is reused, so the old entries go before the new menu is bound to it.
  bar->clear();
  impl->menu->GetImpl().Bind(bar, this);
}

void Window::SetIcon(const sys::ImageResource& image) {
  std::vector<const char*> lines;
  // The pointers refer to the strings in `image`, which must stay unchanged until the pixmap has
  // been built from them.
  for (const std::string& l : image.xpm) lines.push_back(l.c_str());
  if (lines.empty()) return;
  const QPixmap pixmap(lines.data());
  if (QWidget* t = impl->outer) t->setWindowIcon(QIcon(pixmap));
  impl->icon = QIcon(pixmap);
}

bool Window::SetIcon(int resourceId) {
  const sys::ImageResource* image = sys::FindIcon(resourceId);
  if (!image) return false;
  SetIcon(*image);
  return true;
}

bool Window::AssignMenu(int resourceId) {
  const sys::MenuTemplate* t = sys::FindMenu(resourceId);
  if (!t) return false;
  SetMenu(*t);
  return true;
}

Menu* Window::GetMenu() const { return impl->menu.get(); }

void Window::DrawMenuBar() {
  if (impl->frame && impl->menu) impl->frame->menuBar()->update();
}

LRESULT Window::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  // Commands go through DispatchCommand, so an OnMessage handler for WM_COMMAND is not reached.
  // The answer is 0 for a handled command and 1 for one nobody took.
  if (message == WM_COMMAND) return DispatchCommand(wParam) ? 0 : 1;
  if (auto it = impl->messages.find(message); it != impl->messages.end()) {
    auto handler = it->second;
    return handler(wParam, lParam);
  }
  return 0;
}

void Window::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  QWidget* w = impl->widget;
  if (!w) return;
  QPointer<QWidget> guard = w;
  QTimer::singleShot(0, w, [this, guard, message, wParam, lParam] {
    // The guard comes before the access to impl, because the window may have been deleted together
    // with its widget. A message also lapses when SetWidget has replaced and deleted the widget
    // meanwhile.
    if (guard && !impl->destroyed) SendMessage(message, wParam, lParam);
  });
}

bool Window::DispatchCommand(int id) { return impl->HandleOwnCommand(id); }

void Window::NotifyParent(int code) {
  if (impl->parent && !impl->destroyed) impl->parent->ChildNotify(impl->id, code);
}

bool Window::ChildNotify(int childId, int code) {
  // The handler for this exact code goes first, then the one for any code of the child. A click
  // that finds neither becomes a command: BN_CLICKED from child 101 runs command 101, while an
  // unhandled EN_CHANGE returns false.
  if (auto it = impl->notifications.find({childId, code}); it != impl->notifications.end()) {
    auto handler = it->second;
    handler();
    return true;
  }
  if (auto it = impl->anyNotifications.find(childId); it != impl->anyNotifications.end()) {
    auto handler = it->second;
    handler(code);
    return true;
  }
  if (code == BN_CLICKED) return impl->HandleOwnCommand(childId);
  return false;
}

void Window::EndModal(int result) {
  // The flag and the result are stored before the loop is told to quit, so they are ready when it
  // returns. Without a running loop the flag alone records the end.
  impl->modalEnded = true;
  impl->modalResult = result;
  if (impl->modalLoop) impl->modalLoop->quit();
}

bool Window::IsModalEnded() const { return impl->modalEnded; }
int Window::GetModalResult() const { return impl->modalResult; }

void Window::SetupWindow() {
  // Works on a copy, since creating a child may add or remove others. Children that were already
  // created are skipped.
  const std::vector<Window*> kids = impl->children;
  for (Window* c : kids)
    if (!c->impl->created) c->Create();
}

void Window::Paint(Canvas&) {}
void Window::WMSize(int, Size) {}
void Window::WMKeyDown(uint16_t, unsigned) {}
void Window::WMChar(char) {}
void Window::WMLButtonDown(Point, unsigned) {}
void Window::WMLButtonUp(Point, unsigned) {}
void Window::WMLButtonDblClk(Point, unsigned) {}
bool Window::WMMouseWheel(int delta, unsigned) {
  // The first visible vertical bar in creation order takes the turn.
  for (Window* child : impl->children)
    if (auto* bar = dynamic_cast<ScrollBar*>(child); bar && !bar->IsHorizontal() && bar->IsWindowVisible()) {
      bar->Wheel(delta);
      return true;
    }
  return false;
}
void Window::WMSetFocus() {}
void Window::WMKillFocus() {}
void Window::WMMDIActivate(bool) {}
void Window::WMInitMenuPopup(Menu&, int) {}

// At least one line, so the wheel still scrolls when the desktop's setting is 0.
int WheelScrollLines() { return std::max(1, QApplication::wheelScrollLines()); }

bool Window::CanClose() {
  // A copy again, as a child may close others while it is asked. The first refusal ends the round,
  // so later children are not asked.
  const std::vector<Window*> kids = impl->children;
  for (Window* c : kids)
    if (!c->impl->destroyed && !c->CanClose()) return false;
  return true;
}

void Window::OnCommand(int id, std::function<void()> handler) {
  // A second handler for the same id replaces the first; the notification and message tables below
  // behave alike.
  impl->commands[id] = std::move(handler);
}

void Window::OnNotify(int childId, std::function<void(int)> handler) {
  impl->anyNotifications[childId] = std::move(handler);
}

void Window::OnNotify(int childId, int code, std::function<void()> handler) {
  impl->notifications[{childId, code}] = std::move(handler);
}

void Window::OnMessage(unsigned message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
  impl->messages[message] = std::move(handler);
}

// Looks at the table alone, so a command that just DefaultCommand would handle gives false.
bool Window::HasCommand(int id) const { return impl->commands.count(id) != 0; }

bool Window::DefaultCommand(int) { return false; }

}  // namespace gui
