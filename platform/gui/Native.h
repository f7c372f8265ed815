#pragma once

// Qt side of the window layer, for the parts of platform/gui that build controls of their own
// (dialogs and their controls). Not for programs.

#include <QString>
#include <QWidget>

#include <string>

#include "platform/gui/Window.h"

namespace gui::native {

/// The widget of the client area (what paints, and the parent of the children's widgets).
QWidget* Widget(const Window& window);
/// The outermost widget: a top-level's frame, an MDI child's sub-window, else Widget.
QWidget* Outer(const Window& window);
/// Replaces the window's client widget by a control widget (before Create). The widget is
/// given the window's parent, id, geometry and text; the window takes ownership. Keys,
/// mouse and focus of the widget reach the window's virtual steps.
void SetWidget(Window& window, QWidget* widget);
/// The window a widget belongs to (searching its parents), nullptr for none.
Window* FromWidget(const QWidget* widget);

/// ANSI and Qt strings.
QString ToQt(const std::string& ansi);
std::string FromQt(const QString& text);

/// Qt key of a virtual key, and back (0 when there is none).
int QtKey(uint16_t virtualKey);
uint16_t VirtualKey(int qtKey);
/// MOD_* bits from Qt modifiers.
unsigned Modifiers(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers QtModifiers(unsigned modifiers);

}  // namespace gui::native
