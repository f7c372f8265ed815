#include "platform/gui/Application.h"

#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

#include "platform/dos/DosPath.h"
#include "platform/gui/ApplicationImpl.h"
#include "platform/gui/EditMenu.h"
#include "platform/gui/FontFile.h"
#include "platform/gui/MdiChild.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/MenuImpl.h"
#include "platform/gui/Native.h"
#include "platform/gui/StartChecks.h"
#include "platform/gui/WindowImpl.h"
#include "platform/gui/WindowManager.h"
#include "platform/system/WinExec.h"
#include "platform/gui/dialogs/BorStyle.h"
#include "platform/system/CodePage.h"

namespace gui {

namespace {

Application* current = nullptr;

QApplication& QtApp() { return detail::QtApplication(); }

}  // namespace

namespace detail {

namespace {

// Qt loads its plugins for the display and for typed text while it connects. Loaded first,
// while the process has one thread, the pages they write as they are linked do not each wait
// for the other cores that run the process (a write to a shared page flushes the address
// translations of every core the process runs on, which is slow in a virtual machine).
// Where Qt is told to look elsewhere, it is left to find its own.
void LoadDisplayPlugins() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((platform && *platform && std::strcmp(platform, "xcb") != 0) || std::getenv("QT_PLUGIN_PATH")) return;
  const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
  auto load = [&](const char* plugin) {
    (void)dlopen(QFile::encodeName(plugins + QLatin1String(plugin)).constData(), RTLD_LAZY);
  };
  load("/platforms/libqxcb.so");
  if (!std::getenv("QT_IM_MODULE")) load("/platforminputcontexts/libcomposeplatforminputcontextplugin.so");
}

void NoDisplayHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) return;  // Qt's warnings while it looks for a platform say nothing new
  const char* display = std::getenv("DISPLAY");
  const std::string where = display && *display ? "DISPLAY=" + std::string(display) : "DISPLAY ist nicht gesetzt";
  std::string line = std::string(program_invocation_short_name) + ": keine Anzeige erreichbar (" + where +
                     "); das Programm braucht eine grafische Oberfl\xC3\xA4" "che.";
  if (!message.contains(QStringLiteral("platform plugin"))) line += " " + message.toStdString();
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(kNoDisplayExit);
}

}  // namespace

QApplication& QtApplication() {
  static int argc = 1;
  static char name[] = "suite";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) {
    // The Qt application lives as long as the process; application objects come and go in tests.
    // Without a display Qt gives up with a fatal message and an abort; the user gets one line
    // and an exit code instead of a core dump.
    // Fontconfig reads its configuration and caches (and the files asked for beforehand are
    // found) on another core while Qt connects to the display, finished before the first
    // window is made, which measures text before it shows; not for a program that put it off.
    LoadDisplayPlugins();
    BringUpFontconfig();
    const QtMessageHandler previous = qInstallMessageHandler(NoDisplayHandler);
    auto* app = new QApplication(argc, argv);
    qInstallMessageHandler(previous);
    app->setQuitOnLastWindowClosed(false);
    // One look from the first window on: nothing may change it when a dialog first opens.
    InstallLook();
    InstallEditMenus();
    AwaitFontconfig();
  }
  return *static_cast<QApplication*>(QApplication::instance());
}

}  // namespace detail

// Sees every key press before its widget: the accelerators and the MDI keys come first.
class KeyTranslator : public QObject {
 public:
  explicit KeyTranslator(Application::Impl& app) : app(app) {}

  bool eventFilter(QObject* object, QEvent* e) override {
    if (!object->isWidgetType()) return false;
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* widget = static_cast<QWidget*>(object);
    if (e->type() == QEvent::ShortcutOverride) {
      // Our keys are keys, not Qt shortcuts: have them delivered as key presses.
      if (app.WantsKey(widget, k->key(), k->modifiers())) k->accept();
      return false;
    }
    if (detail::MenuBarHoldsKeyboard(widget)) return MenuBarKey(widget, k);
    if (app.TranslateKey(widget, k->key(), k->modifiers())) {
      k->accept();
      return true;
    }
    return false;
  }

 private:
  // A key while the menu bar holds the keyboard. An accelerator or MDI key leaves the bar and
  // works where the keyboard was, so that its command and any dialog it opens find the focus
  // in the window. The bar takes its own keys; Tab and a letter no title has only beep, as
  // the platform's menus did, instead of moving the focus or vanishing.
  bool MenuBarKey(QWidget* bar, QKeyEvent* k) {
    if (app.WantsKey(bar, k->key(), k->modifiers())) {
      detail::LeaveMenuBar(bar);
      QWidget* target = QApplication::focusWidget();
      if (!target) target = bar->window();
      if (app.TranslateKey(target, k->key(), k->modifiers())) k->accept();
      return true;
    }
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      app.self->MessageBeep(0);
      return true;
    }
    if (k->text().isEmpty() || !k->text()[0].isPrint()) return false;
    k->setAccepted(false);
    static_cast<QObject*>(bar)->event(k);
    if (!k->isAccepted()) app.self->MessageBeep(0);
    return true;
  }

  // A press that bubbles up to a parent was not translated at the child, nor will it be here.
  Application::Impl& app;
};

void detail::PutKeyTranslatorFirst() {
  // The filter installed last runs first; installing it again moves it to the front.
  if (current) QtApp().installEventFilter(current->GetImpl().translator.get());
}

namespace {

// The ASCII code a key press types with Ctrl, as the platform's accelerators see it.
int ControlCode(int qtKey, Qt::KeyboardModifiers m) {
  if ((m & Qt::ControlModifier) && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey - Qt::Key_A + 1;
  return -1;
}

const sys::Accelerator* Match(const sys::AcceleratorTable& table, int qtKey, Qt::KeyboardModifiers m) {
  const uint16_t vk = native::VirtualKey(qtKey);
  const unsigned mods = native::Modifiers(m);
  const int control = ControlCode(qtKey, m);
  for (const sys::Accelerator& a : table) {
    if (a.flags & sys::FVIRTKEY) {
      if (vk == 0 || a.key != vk) continue;
      const bool shift = a.flags & sys::FSHIFT, ctrl = a.flags & sys::FCONTROL, alt = a.flags & sys::FALT;
      if (shift == bool(mods & MOD_SHIFT) && ctrl == bool(mods & MOD_CONTROL) && alt == bool(mods & MOD_ALT))
        return &a;
    } else if (control >= 0 && a.key == control && !(mods & MOD_ALT)) {
      return &a;
    }
  }
  return nullptr;
}

bool IsMdiKey(int qtKey, Qt::KeyboardModifiers m) {
  if (!(m & Qt::ControlModifier) || (m & Qt::AltModifier)) return false;
  return qtKey == Qt::Key_F4 || qtKey == Qt::Key_F6 || qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab;
}

}  // namespace

bool Application::Impl::WantsKey(QWidget* target, int qtKey, Qt::KeyboardModifiers m) {
  if (modalDepth > 0 || !mainWindow || !target) return false;
  if (target->window() != native::Outer(*mainWindow)) return false;
  if (Match(accelerators, qtKey, m)) return true;
  return dynamic_cast<MdiFrame*>(mainWindow.get()) && IsMdiKey(qtKey, m);
}

bool Application::Impl::TranslateKey(QWidget* target, int qtKey, Qt::KeyboardModifiers m) {
  if (!WantsKey(target, qtKey, m)) return false;
  Window* main = mainWindow.get();
  if (const sys::Accelerator* a = Match(accelerators, qtKey, m)) {
    // A command whose menu item is grayed is swallowed, as the platform's translation does.
    bool found = false;
    if (Menu* menu = main->GetMenu(); menu && !menu->GetImpl().CommandEnabled(a->command, &found) && found)
      return true;
    main->DispatchCommand(a->command);
    return true;
  }
  auto* frame = dynamic_cast<MdiFrame*>(main);
  MdiClient* client = frame->GetClient();
  if (qtKey == Qt::Key_F4) {
    if (MdiChild* child = client->GetActiveChild()) child->CloseWindow();
  } else {
    const bool back = qtKey == Qt::Key_Backtab || (m & Qt::ShiftModifier);
    client->ActivateNext(back);
  }
  return true;
}

void Application::Impl::MainWindowDestroyed() {
  mainDestroyed = true;
  if (helpViewer) helpViewer->close();
  if (loop) loop->quit();
}

Application::Application(const std::string& name, std::vector<std::string> args)
    : impl(std::make_unique<Impl>()) {
  QtApp();
  impl->self = this;
  impl->name = name;
  impl->args = std::move(args);
  impl->translator = std::make_unique<KeyTranslator>(*impl);
  QtApp().installEventFilter(impl->translator.get());
  QtApp().setApplicationName(QString::fromStdString(name));
  current = this;
  impl->WatchSignals();
}

namespace {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) args.push_back(dos::ArgumentToDos(argv[i]));
  return args;
}

}  // namespace

Application::Application(const std::string& name, int argc, char** argv)
    : Application(name, ProgramArguments(argc, argv)) {}

Application::~Application() {
  impl->UnwatchSignals();
  QtApp().removeEventFilter(impl->translator.get());
  if (impl->helpViewer) delete impl->helpViewer.data();
  detail::BuryNow();
  impl->mainWindow.reset();
  detail::BuryNow();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (current == this) current = nullptr;
}

const std::string& Application::GetName() const { return impl->name; }
const std::vector<std::string>& Application::GetArgs() const { return impl->args; }

void Application::InitMainWindow() {}

bool Application::CreateMainWindow() {
  if (!impl->mainWindow) InitMainWindow();
  Window* main = impl->mainWindow.get();
  if (!main) return false;
  QWidget* outer = native::Outer(*main);
  // Sized before it is made, so that children made during set-up see their room.
  if (!impl->mainShown && !main->IsCreated() && !main->GetImpl().requestedRect) {
    // Where the platform would choose: a good part of the screen, centred.
    QRect screen(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry();
    const QSize size(screen.width() * 3 / 4, screen.height() * 3 / 4);
    outer->resize(size);
    outer->move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
  }
  if (!main->IsCreated() && !main->Create()) return false;
  if (!impl->mainShown) {
    impl->mainShown = true;
    const int show = sys::StartedShowState();
    main->Show(show);
    if (show != sys::SW_HIDE && show != sys::SW_SHOWMINNOACTIVE && show != sys::SW_SHOWNA &&
        show != sys::SW_SHOWNOACTIVATE)
      outer->activateWindow();
  }
  ProcessMessages();
  return true;
}

int Application::Run() {
  InitMainWindow();
  if (!impl->mainWindow) return 1;
  if (!CreateMainWindow()) return 1;
  if (!impl->mainDestroyed && !impl->endRequested) {
    QEventLoop loop;
    impl->loop = &loop;
    impl->running = true;
    impl->WatchExit();
    loop.exec();
    impl->running = false;
    impl->loop = nullptr;
  }
  if (impl->endRequested) EndSession();
  detail::BuryNow();
  return 0;
}

void Application::ProcessMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  detail::BuryNow();
}

void Application::SetMainWindow(std::unique_ptr<Window> window) {
  impl->mainWindow = std::move(window);
  impl->mainShown = false;
  impl->mainDestroyed = false;
}

Window* Application::GetMainWindow() const { return impl->mainWindow.get(); }

void Application::SetAccelerators(const sys::AcceleratorTable& table) { impl->accelerators = table; }

bool Application::LoadAccelerators(int resourceId) {
  const sys::AcceleratorTable* t = sys::FindAccelerators(resourceId);
  if (!t) return false;
  impl->accelerators = *t;
  return true;
}

int Application::ExecDialog(Window& dialog) {
  if (impl->endRequested) return IDCANCEL;
  Window::Impl& d = dialog.GetImpl();
  d.modalEnded = false;
  d.modalResult = IDCANCEL;
  if (!dialog.IsCreated() && !dialog.Create()) return IDCANCEL;
  QWidget* outer = native::Outer(dialog);
  // A dialog opened while the menu bar holds the keyboard gives the focus back to the window.
  detail::LeaveMenuBar(QApplication::focusWidget());
  QPointer<QWidget> focusBefore = QApplication::focusWidget();
  ++impl->modalDepth;
  d.inModal = true;
  outer->setWindowModality(Qt::ApplicationModal);
  if (!d.modalEnded) {
    dialog.Show(sys::SW_SHOWNORMAL);
    outer->activateWindow();
    if (impl->standIn) {
      impl->standIn->AnswerDialog(dialog);
    } else {
      QEventLoop loop;
      d.modalLoop = &loop;
      if (!d.modalEnded) loop.exec();
      d.modalLoop = nullptr;
    }
  }
  d.inModal = false;
  --impl->modalDepth;
  if (outer) {
    outer->hide();
    outer->setWindowModality(Qt::NonModal);
  }
  if (focusBefore) focusBefore->setFocus();
  return d.modalEnded ? d.modalResult : IDCANCEL;
}

namespace detail {

namespace {

// A short visible flash over a window, standing in for a bell that most desktops (and every
// X server without a speaker) do not sound, as a terminal's visual bell does.
class VisibleBell : public QWidget {
 public:
  explicit VisibleBell(QWidget* window) : QWidget(window) {
    constexpr int kFlashMilliseconds = 120;
    setObjectName(QStringLiteral("visibleBell"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    timer.setSingleShot(true);
    timer.setInterval(kFlashMilliseconds);
    connect(&timer, &QTimer::timeout, this, &QWidget::close);
    timer.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    constexpr int kEdge = 4;
    QPainter painter(this);
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlpha(90);
    painter.fillRect(rect(), fill);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kEdge));
    painter.drawRect(rect().adjusted(kEdge / 2, kEdge / 2, -kEdge / 2, -kEdge / 2));
  }

 private:
  QTimer timer{this};
};

}  // namespace

void FlashWindow(QWidget* window) {
  if (!window || !window->isVisible()) return;
  // One flash at a time: beeps in a row renew it instead of stacking overlays.
  for (QWidget* old : window->findChildren<QWidget*>(QStringLiteral("visibleBell"), Qt::FindDirectChildrenOnly))
    old->close();
  auto* bell = new VisibleBell(window);
  bell->show();
  bell->raise();
}

int CaptionWidth(const QString& caption) {
  // Title bars write in a bold face of about the application's size; the frame's icon and
  // its buttons (minimise, maximise, close under most window managers) stand beside it.
  constexpr int kTitleBarRoom = 128;
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarRoom;
}

}  // namespace detail

namespace {

// A message box is at least as wide as its caption, so the title bar never cuts it.
void FitCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width = detail::CaptionWidth(box.windowTitle());
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                1, grid->columnCount());
}

}  // namespace

int Application::MessageBox(Window* owner, const std::string& text, const std::string* caption,
                            unsigned style) {
  if (impl->endRequested) {
    // Nobody is there to answer: what Escape would say.
    const unsigned type = style & MB_TYPEMASK;
    if (type == MB_OKCANCEL || type == MB_YESNOCANCEL) return IDCANCEL;
    return type == MB_YESNO ? IDNO : IDOK;
  }
  if (impl->standIn) return impl->standIn->AnswerMessageBox(owner, text, caption, style);
  // A box nobody owns stands over the program's window, not alone on the screen.
  if (!owner && impl->mainWindow && impl->mainWindow->IsWindowVisible()) owner = impl->mainWindow.get();
  QWidget* parent = owner ? native::Outer(*owner) : nullptr;
  if (parent) parent = parent->window();
  QMessageBox box(parent);
  detail::SetDialogFrame(&box, true);
  box.setWindowTitle(caption ? native::ToQt(*caption) : QString("Fehler"));
  box.setText(native::ToQt(text));
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Choice {
    const char* text;
    int answer;
  };
  std::vector<Choice> choices;
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{"OK", IDOK}, {"Abbrechen", IDCANCEL}}; break;
    case MB_YESNOCANCEL: choices = {{"&Ja", IDYES}, {"&Nein", IDNO}, {"Abbrechen", IDCANCEL}}; break;
    case MB_YESNO: choices = {{"&Ja", IDYES}, {"&Nein", IDNO}}; break;
    default: choices = {{"OK", IDOK}}; break;
  }
  std::vector<QPushButton*> buttons;
  for (const Choice& c : choices) {
    // One role for all keeps the platform's order of the buttons; answers are mapped below.
    buttons.push_back(box.addButton(QString::fromUtf8(c.text), QMessageBox::ActionRole));
    if (c.answer == IDCANCEL || (choices.size() == 1)) box.setEscapeButton(buttons.back());
  }
  box.setDefaultButton(buttons.front());
  FitCaption(box);
  const Cursor before = impl->cursor;
  if (before == Cursor::Wait) QApplication::setOverrideCursor(Qt::ArrowCursor);
  ++impl->modalDepth;
  box.exec();
  --impl->modalDepth;
  if (before == Cursor::Wait) QApplication::restoreOverrideCursor();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return choices[i].answer;
  // Closed another way: what Escape would have answered.
  for (const Choice& c : choices)
    if (c.answer == IDCANCEL) return IDCANCEL;
  return choices.size() == 1 ? IDOK : IDNO;
}

void Application::MessageBeep(unsigned type) {
  if (impl->standIn) {
    impl->standIn->Beep(type);
    return;
  }
  QApplication::beep();
  detail::FlashWindow(QApplication::activeWindow() ? QApplication::activeWindow()
                      : impl->mainWindow                ? native::Outer(*impl->mainWindow)
                                                        : nullptr);
}

Cursor Application::SetCursor(Cursor cursor) {
  const Cursor previous = impl->cursor;
  if (cursor == previous) return previous;
  impl->cursor = cursor;
  if (cursor == Cursor::Wait) QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  return previous;
}

Cursor Application::GetCursor() const { return impl->cursor; }

Window* Application::GetFocus() const {
  QWidget* w = QApplication::focusWidget();
  if (!w) {
    QWidget* top = QApplication::activeWindow();
    if (!top && impl->mainWindow) top = native::Outer(*impl->mainWindow);
    if (top) w = top->focusWidget();
  }
  return w ? native::FromWidget(w) : nullptr;
}

bool Application::IsClipboardFormatAvailable(unsigned format) const {
  if (format != CF_TEXT) return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

bool Application::WinHelp(Window* owner, const std::string& helpFile, unsigned command, uint32_t data) {
  if (impl->standIn) return impl->standIn->Help(helpFile, command, data);
  if (command == HELP_QUIT) {
    if (impl->helpViewer) impl->helpViewer->close();
    return true;
  }
  const dos::HostPath host = dos::ResolvePath(helpFile);
  QFile file(QString::fromStdString(host.host));
  if (host.code != 0 || !host.exists || !file.open(QIODevice::ReadOnly)) {
    const std::string caption = "Hilfe";
    MessageBox(owner, "Die Hilfedatei " + helpFile + sys::Utf8ToAnsi(" kann nicht geöffnet werden."), &caption,
               MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const QByteArray bytes = file.readAll();
  QString html = QString::fromUtf8(bytes);
  if (html.contains(QChar::ReplacementCharacter))
    html = QString::fromStdString(sys::AnsiToUtf8(bytes.toStdString()));
  if (!impl->helpViewer) impl->helpViewer = new detail::HelpViewer;
  detail::HelpViewer* viewer = impl->helpViewer;
  viewer->Open(QString::fromStdString(impl->name) + " - Hilfe", html);
  if (command == HELP_CONTEXT) viewer->ShowAnchor(QString::number(data));
  if (!viewer->isVisible()) {
    Window* beside = owner ? owner : impl->mainWindow.get();
    QWidget* window = beside ? native::Outer(*beside) : nullptr;
    viewer->PlaceBeside(window ? window->window() : nullptr);
  }
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return true;
}

void Application::SetUserStandIn(UserStandIn* standIn) { impl->standIn = standIn; }
UserStandIn* Application::GetUserStandIn() const { return impl->standIn; }

Application* GetApplication() { return current; }

int MessageBox(Window* owner, const std::string& text, const char* caption, unsigned style) {
  if (!current) return IDCANCEL;
  if (!caption) return current->MessageBox(owner, text, nullptr, style);
  const std::string c = caption;
  return current->MessageBox(owner, text, &c, style);
}

int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned style) {
  return current ? current->MessageBox(owner, text, &caption, style) : IDCANCEL;
}

void MessageBeep(unsigned type) {
  if (current) current->MessageBeep(type);
}

Cursor SetCursor(Cursor cursor) { return current ? current->SetCursor(cursor) : Cursor::Arrow; }
Cursor GetCursor() { return current ? current->GetCursor() : Cursor::Arrow; }
Window* GetFocus() { return current ? current->GetFocus() : nullptr; }
bool IsClipboardFormatAvailable(unsigned format) {
  return current && current->IsClipboardFormatAvailable(format);
}
bool WinHelp(Window* owner, const std::string& helpFile, unsigned command, uint32_t data) {
  return current && current->WinHelp(owner, helpFile, command, data);
}

}  // namespace gui
