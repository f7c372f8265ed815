/*
 * Keeps windows painting during a long job while swallowing user input. The constructor hooks a
 * filter into the application, and StopWanted pumps waiting events through it, where Escape is
 * noted. The destructor removes the filter, letting input through again.
 */
#include "platform/gui/BusyWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "platform/gui/Application.h"

namespace gui {

namespace {

// Often enough for the window to answer and Escape to be felt at once, seldom enough not to slow
// the job.
constexpr qint64 kPollMilliseconds = 40;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    // Close counts as input, so no window closes under the running job.
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

struct BusyWatch::Impl : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (!IsInput(event->type())) return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      escape = true;
    return true;
  }

  QElapsedTimer sincePoll;
  bool polled = false;
  // Never reset, so StopWanted keeps answering true after one Escape.
  bool escape = false;
};

BusyWatch::BusyWatch() : impl(std::make_unique<Impl>()) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(impl.get());
}

BusyWatch::~BusyWatch() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(impl.get());
}

bool BusyWatch::StopWanted() {
  // An unstarted timer has no meaningful elapsed time, so polled forces the first pass.
  if (!impl->polled || impl->sincePoll.elapsed() >= kPollMilliseconds) {
    impl->polled = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Started after the events are handled: a 100 ms repaint still leaves the job 40 ms until the
    // next pass.
    impl->sincePoll.start();
  }
  const Application* app = GetApplication();
  return impl->escape || (app && app->IsEndingSession());
}

}  // namespace gui
