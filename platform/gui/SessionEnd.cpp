// Ending the program from outside: SIGTERM, SIGHUP (a logout) and a lost display connection end
// it as its exit command does, so that a value still being typed is stored and every file is
// closed properly, without asking anyone.
#include <QApplication>
#include <QDialog>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/gui/Application.h"
#include "platform/gui/ApplicationImpl.h"
#include "platform/gui/MdiChild.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/Native.h"
#include "platform/gui/WindowImpl.h"

namespace gui {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

// The handler may only write to a pipe; the main loop reads it.
int signalPipe[2] = {-1, -1};
std::atomic<bool> watching{false};
std::atomic<bool> delivered{false};

void OnEndSignal(int number) {
  // With nobody to end the session, or a second time while it ends, the signal does what it
  // always did.
  if (!watching.load() || delivered.exchange(true)) {
    std::signal(number, SIG_DFL);
    std::raise(number);
    return;
  }
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

// Qt ends the process with exit() when the display connection breaks; the pending values are
// stored then as on a signal, since the main loop will not run again.
void EndAtExit() {
  Application* app = GetApplication();
  if (!app || !app->GetImpl().running || app->GetImpl().sessionEnded) return;
  app->GetImpl().atExit = true;
  app->EndSession();
}

bool InstallHandlers() {
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kEndSignals) sigaction(number, &action, nullptr);
  return true;
}

}  // namespace

void Application::Impl::WatchSignals() {
  static const bool installed = InstallHandlers();
  if (!installed) return;
  signalNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, signalNotifier.get(), [this] {
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    RequestEnd();
  });
  watching = true;
}

void Application::Impl::WatchExit() {
  // Registered once the program runs, so that it comes before the exit handlers of what Qt
  // made up to then (they run in the reverse order).
  static const bool registered = std::atexit(EndAtExit) == 0;
  (void)registered;
}

void Application::Impl::UnwatchSignals() {
  if (!signalNotifier) return;
  signalNotifier.reset();
  watching = false;
}

void Application::Impl::RequestEnd() {
  if (endRequested) return;
  endRequested = true;
  // Each modal run ends as if Escape closed it; its caller goes on and returns to the loop.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || !top->isModal()) continue;
    if (auto* dialog = qobject_cast<QDialog*>(top)) {
      dialog->reject();
    } else if (Window* w = native::FromWidget(top); w && w->GetImpl().inModal) {
      w->EndModal(IDCANCEL);
    }
  }
  if (loop) loop->quit();
  else if (modalDepth == 0) self->EndSession();
}

void Application::EndSession() {
  Impl& d = *impl;
  if (d.sessionEnded) return;
  d.sessionEnded = true;
  d.endRequested = true;
  if (Window* main = d.mainWindow.get(); main && !d.mainDestroyed && main->IsCreated()) {
    // Each child by itself, so that one value failing its check loses no other window's.
    if (auto* frame = dynamic_cast<MdiFrame*>(main))
      for (MdiChild* child : frame->GetClient()->GetMdiChildren()) child->CanClose();
    main->CanClose();
    // Inside exit() Qt is going: its windows must not be touched any more, and the system
    // closes the files. Every value and record is in them by now.
    if (d.atExit) {
      delivered = false;
      return;
    }
    main->Destroy();
  }
  // The windows go now, closing their files: the process may not get back to a loop.
  detail::BuryNow();
  d.mainWindow.reset();
  detail::BuryNow();
  delivered = false;
}

bool Application::IsEndingSession() const { return impl->endRequested; }

}  // namespace gui
