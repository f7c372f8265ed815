/*
 * Turns scripted keys, clicks and wheel turns into Qt events for a window's widget, and reads
 * windows back as pixels or list rows. KeyTarget picks the receiver of a key and Press delivers
 * it, except that PostKey queues its events and the shortcut map may take a menu letter first.
 * Sent events are handled before the call returns, so the receiver may be gone by then; queued
 * ones wait until events are next processed. Pictures handed back as Image have one pixel per
 * point.
 */
#include "platform/testing/Input.h"

#include <QApplication>
#include <QImage>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <cctype>

#include "platform/gui/Application.h"
#include "platform/gui/Native.h"

// Qt's own key sending (QTest) offers a key to the shortcut map through this, as a real key is.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace uitest {

namespace {

// A given window wins over popup and focus. Its focus proxy is preferred, since Qt passes the
// widget's focus on to it. The result may be null, which callers must allow for.
QWidget* KeyTarget(gui::Window* window) {
  if (window) {
    QWidget* w = gui::native::Widget(*window);
    return w && w->focusProxy() ? w->focusProxy() : w;
  }
  // An open popup menu has the keyboard, though not the focus.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  // Qt's own focus comes first; the gui layer is asked only when Qt reports none.
  if (QWidget* w = QApplication::focusWidget()) return w;
  if (gui::Window* f = gui::GetFocus()) return gui::native::Widget(*f);
  return nullptr;
}

// The text a key types, as a keyboard would give it.
QString KeyText(uint16_t vk, unsigned mods) {
  // Ctrl is tested first and gives the control code: 'C' is 67, so 67 - 65 + 1 = 3, with Shift
  // too. Without modifiers, adding 32 makes the letter small: 65 becomes 97.
  if (vk >= 'A' && vk <= 'Z') {
    if (mods & gui::MOD_CONTROL) return QString(QChar(vk - 'A' + 1));
    if (mods & gui::MOD_ALT) return {};
    return QString(QChar((mods & gui::MOD_SHIFT) ? vk : vk + 32));
  }
  // Shift does not matter from here on: Shift with '1' still types "1".
  if (mods & (gui::MOD_CONTROL | gui::MOD_ALT)) return {};
  if (vk >= '0' && vk <= '9') return QString(QChar(vk));
  switch (vk) {
    case sys::VK_RETURN: return "\r";
    case sys::VK_TAB: return "\t";
    case sys::VK_BACK: return "\b";
    case sys::VK_ESCAPE: return QString(QChar(27));
    case sys::VK_SPACE: return " ";
    default: return {};
  }
}

// Override, press and release go out in the order of a real key. A null target is ignored.
void Press(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
  if (!target) return;
  // Any of these events may destroy the target, as when Esc closes a dialog. The QPointer then
  // turns null and the remaining events are dropped.
  QPointer<QWidget> guard = target;
  QKeyEvent override(QEvent::ShortcutOverride, key, mods, text);
  QApplication::sendEvent(target, &override);
  if (!guard) return;
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(target, &release);
}

void Mouse(gui::Window& window, QEvent::Type type, gui::Point p, unsigned mods) {
  QWidget* w = gui::native::Widget(window);
  if (!w) return;
  const QPointF local(p.x, p.y);
  // Qt's button state excludes the button just released, so a release names the left button but
  // reports none held.
  QMouseEvent e(type, local, w->mapToGlobal(local), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                gui::native::QtModifiers(mods));
  QApplication::sendEvent(w, &e);
}

}  // namespace

void SendKey(gui::Window* window, uint16_t vk, unsigned mods) {
  int key = gui::native::QtKey(vk);
  // Qt reports Shift+Tab as a key of its own, and backward focus movement depends on it.
  if (vk == sys::VK_TAB && (mods & gui::MOD_SHIFT)) key = Qt::Key_Backtab;
  Press(KeyTarget(window), key, gui::native::QtModifiers(mods), KeyText(vk, mods));
}

// The receiver is chosen now, not on delivery, so a later change of focus does not redirect the
// key.
void PostKey(gui::Window* window, uint16_t vk) {
  QWidget* target = KeyTarget(window);
  if (!target) return;
  const int key = gui::native::QtKey(vk);
  const QString text = KeyText(vk, 0);
  // The event queue owns posted events and deletes them, hence the heap; it also discards them if
  // the target is destroyed first.
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void SendMenuKey(char letter) {
  QWidget* target = KeyTarget(nullptr);
  if (!target) return;
  // Qt's letter keys have the codes of the capitals: 'd' becomes 0x44, Qt::Key_D. The cast keeps a
  // negative char out of toupper.
  const int key = std::toupper(static_cast<unsigned char>(letter));
  // True means a shortcut took the key; a press as well would deliver it twice.
  if (qt_sendShortcutOverrideEvent(target, 0, key, Qt::AltModifier, {}, false, 1)) {
    ProcessEvents();
    return;
  }
  Press(target, key, Qt::AltModifier, {});
  ProcessEvents();
}

void SendChar(gui::Window* window, char c) {
  const QString text = gui::native::ToQt(std::string(1, c));
  int key = Qt::Key_unknown;
  if (!text.isEmpty()) {
    // Qt's key codes match Latin-1 capitals here: 'a' gives 0x41, Qt::Key_A. Characters outside
    // the range keep Key_unknown and are carried by the text alone.
    const char32_t u = text[0].toUpper().unicode();
    if (u >= 0x20 && u <= 0xFF) key = int(u);
  }
  Press(KeyTarget(window), key, Qt::NoModifier, text);
}

void SendText(gui::Window* window, const std::string& text) {
  // With a null window the receiver is looked up for each character, so the text follows a focus
  // that moves midway.
  for (char c : text) SendChar(window, c);
}

void Click(gui::Window& window, gui::Point p, unsigned mods) {
  QWidget* w = gui::native::Widget(window);
  // Qt moves the focus on clicks from the device only, so it is set by hand, before the press
  // handler runs. StrongFocus contains the ClickFocus bit, TabFocus does not.
  if (w && (w->focusPolicy() & Qt::ClickFocus)) w->setFocus(Qt::MouseFocusReason);
  Mouse(window, QEvent::MouseButtonPress, p, mods);
  Mouse(window, QEvent::MouseButtonRelease, p, mods);
}

// Qt's sequence is press, release, double click, release; the second press is replaced by the
// double click.
void DoubleClick(gui::Window& window, gui::Point p) {
  Click(window, p);
  Mouse(window, QEvent::MouseButtonDblClick, p, 0);
  Mouse(window, QEvent::MouseButtonRelease, p, 0);
}

void Wheel(gui::Window& window, gui::Point p, int delta) {
  // Up the parents while nobody takes it, as Qt passes on a wheel from the device (it passes on
  // no event a program sends).
  QPoint local(p.x, p.y);
  // The climb ends at the top-level window, so a dialog's wheel never reaches its owner.
  for (QWidget* w = gui::native::Widget(window); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    QWheelEvent e(local, w->mapToGlobal(QPointF(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    // QWidget's default handler ignores the wheel, so an event still accepted was taken.
    if (e.isAccepted()) return;
    // The point must be in the next receiver's coordinates: (5, 5) in a child at (10, 20) becomes
    // (15, 25).
    local = w->mapToParent(local);
  }
}

gui::Color Image::At(int x, int y) const {
  // An empty picture has no inside, so it answers white everywhere.
  if (x < 0 || y < 0 || x >= width || y >= height) return gui::RGB(0xFF, 0xFF, 0xFF);
  // Rows lie end to end: at width 4, pixel (1, 2) is at 2 * 4 + 1 = 9.
  const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
  return gui::RGB(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
}

namespace {

// At a screen scale of 2 a widget of 100 x 50 is grabbed as 200 x 100 and reduced again. The fast
// transformation picks existing pixels, so no blended colours appear.
Image ToImage(const QPixmap& pixmap, const QSize& size) {
  Image image;
  // At one pixel per point, whatever the screen's scale.
  const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_RGB32).scaled(
      size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  image.width = picture.width();
  image.height = picture.height();
  image.pixels.reserve(size_t(image.width) * size_t(image.height));
  for (int y = 0; y < image.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    // RGB32 keeps 0xFF in the top byte; the mask leaves plain 0xRRGGBB.
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(line[x] & 0xFFFFFF);
  }
  return image;
}

}  // namespace

// The widget is rendered anew, so this works for a covered window too.
Image GrabWindow(const gui::Window& window) {
  QWidget* w = gui::native::Widget(window);
  if (!w) return {};
  return ToImage(w->grab(), w->size());
}

Image GrabPainted(const gui::Window& window) {
  QWidget* w = gui::native::Widget(window);
  if (!w || !w->isVisible()) return {};
  QWidget* top = w->window();
  QScreen* screen = top->screen();
  if (!screen) return {};
  const QPoint at = w->mapTo(top, QPoint(0, 0));
  // The top-level window's id is used because child widgets usually have no native window; the
  // offset then cuts out the child's area.
  const QPixmap shown = screen->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height());
  if (shown.isNull()) return {};
  return ToImage(shown, w->size());
}

bool SaveWindowPng(const gui::Window& window, const std::string& hostPath) {
  QWidget* w = gui::native::Outer(window);
  if (!w) return false;
  // Saved unscaled: at a screen scale of 2 the file is twice as wide and high.
  return w->grab().save(QString::fromStdString(hostPath), "PNG");
}

void ProcessEvents() {
  if (gui::Application* app = gui::GetApplication()) app->ProcessMessages();
  else QCoreApplication::processEvents();
}

ShownList ShowList(const gui::Window& listBox) {
  ShownList shown;
  auto* list = qobject_cast<QListWidget*>(gui::native::Widget(listBox));
  if (list == nullptr) return shown;
  shown.scrollBar = list->verticalScrollBar()->isVisible();
  // Qt's item drawing leaves this margin on both sides of the text: a row 100 wide with margin 3
  // has 94 for text.
  const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem* row = list->item(i);
    const QRect rect = list->visualItemRect(row);
    // Text that fits comes back from elidedText unchanged, so equality means the row is shown
    // whole.
    const QString drawn = QFontMetrics(row->font()).elidedText(row->text(), Qt::ElideRight, rect.width() - 2 * margin);
    shown.rows.push_back({gui::native::FromQt(row->text()), drawn == row->text(), rect.height()});
  }
  return shown;
}

}  // namespace uitest
