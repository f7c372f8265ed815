#pragma once

#include "platform/gui/WinConstants.h"

namespace common {

/// Posted by an MDI child to the frame when it becomes an icon (wParam +1) or stops being one
/// (-1), as a signed 16-bit delta; lParam 0.
constexpr unsigned WM_ICONCOUNT = gui::WM_USER + 1;

/// Posted by a document frame to itself during its set-up: opens the command line's names once
/// the frame shows.
constexpr unsigned WM_OPENARGUMENTS = gui::WM_USER + 2;

}  // namespace common
