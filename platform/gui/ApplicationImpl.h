#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Application.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/Window.h"

namespace gui {

class KeyTranslator;

struct Application::Impl {
  Application* self = nullptr;
  std::string name;
  std::vector<std::string> args;
  std::unique_ptr<Window> mainWindow;
  bool mainShown = false;
  sys::AcceleratorTable accelerators;
  UserStandIn* standIn = nullptr;
  Cursor cursor = Cursor::Arrow;
  int modalDepth = 0;
  QEventLoop* loop = nullptr;
  bool mainDestroyed = false;
  std::unique_ptr<KeyTranslator> translator;
  QPointer<detail::HelpViewer> helpViewer;
  bool running = false;        // inside Run
  bool endRequested = false;   // a signal or a lost display: no more questions
  bool sessionEnded = false;
  bool atExit = false;         // ending inside exit(): the display is gone
  std::unique_ptr<QSocketNotifier> signalNotifier;

  void MainWindowDestroyed();
  /// Accelerators and MDI keys for a key press on `target`; true when the key was used.
  bool TranslateKey(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers);
  bool WantsKey(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers);
  /// Watches for SIGTERM and SIGHUP (SessionEnd.cpp).
  void WatchSignals();
  void UnwatchSignals();
  /// Ends the session when Qt calls exit() on a lost display connection.
  void WatchExit();
  /// A signal arrived: ends the modal runs and then the session, from the main loop.
  void RequestEnd();
};

namespace detail {

/// The Qt application, made (with the suite's look) on the first call; it lives as long as
/// the process.
QApplication& QtApplication();
/// Puts the application's key translation in front of the filters Qt's own widgets install
/// on the application (the MDI area takes Ctrl+Tab for its window switcher otherwise).
void PutKeyTranslatorFirst();
/// Flashes the window briefly, the visible side of a beep.
void FlashWindow(QWidget* window);
/// The width a message box needs so that its title bar shows the whole caption.
int CaptionWidth(const QString& caption);

}  // namespace detail

}  // namespace gui
