#pragma once

// What the desktop's window manager makes of our top-level windows. Inside platform/gui only.

#include <QWidget>

#include <string>

namespace gui::detail {

/// The name the running window manager gives itself (its EWMH check window's _NET_WM_NAME);
/// empty off X11 or where no such window manager runs.
std::string WindowManagerName();

/// Gives a top-level window the frame of a dialog, or takes it back: a title bar without minimise
/// and maximise buttons. Qt's flags and Motif hints already ask for that, and most window
/// managers follow them; where the running one is known to ignore them, the window also
/// carries a window type that it draws without those buttons. Call before the window shows.
void SetDialogFrame(QWidget* outer, bool dialog);

}  // namespace gui::detail
