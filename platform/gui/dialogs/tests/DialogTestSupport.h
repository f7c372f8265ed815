#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/gui/Application.h"
#include "platform/gui/Native.h"
#include "platform/gui/dialogs/Dialog.h"

namespace gui::testing {

/// Works modal dialogs with a function of the test; a message box is unexpected.
class DialogHand : public UserStandIn {
 public:
  std::function<void(Window&)> answer;
  int beeps = 0;
  int dialogs = 0;

  int AnswerMessageBox(Window*, const std::string& text, const std::string*, unsigned) override {
    ADD_FAILURE() << "unexpected message box: " << text;
    return IDCANCEL;
  }
  void AnswerDialog(Window& dialog) override {
    ++dialogs;
    // Offscreen windows become active only when asked; keys go to the active window.
    QWidget* outer = native::Outer(dialog);
    outer->activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != outer->window())
      QApplication::setActiveWindow(outer->window());
    if (answer) answer(dialog);
  }
  void Beep(unsigned) override { ++beeps; }
  bool Help(const std::string&, unsigned, uint32_t) override { return true; }
};

/// One application for all tests of the program, with the hand installed.
inline DialogHand& Hand() {
  static Application* app = new Application("DialogTests");
  static DialogHand hand;
  app->SetUserStandIn(&hand);
  return hand;
}

/// Makes the application before any test builds a widget.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { Hand(); }
};
inline ::testing::Environment* const kApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

inline QWidget* WidgetOf(Dialog& dialog, int id) {
  Window* item = dialog.GetItem(id);
  return item ? native::Widget(*item) : nullptr;
}

/// A key as the keyboard delivers it: to the widget with the focus.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {}) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "no widget has the focus";
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
}

inline void TypeText(const QString& text) {
  for (QChar c : text) PressKey(static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
}

using sys::Control;

}  // namespace gui::testing
