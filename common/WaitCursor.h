#pragma once

#include "platform/gui/Application.h"

namespace common {

/// Sets the hourglass and returns the cursor it replaced.
gui::Cursor BeginWaitCursor();
/// Sets the cursor BeginWaitCursor returned.
void EndWaitCursor(gui::Cursor previous);

}  // namespace common
