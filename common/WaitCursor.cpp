/*
 * Swaps the wait cursor in and the previous one back, so pairs can nest.
 */
#include "common/WaitCursor.h"

namespace common {

gui::Cursor BeginWaitCursor() { return gui::SetCursor(gui::Cursor::Wait); }

void EndWaitCursor(gui::Cursor previous) { gui::SetCursor(previous); }

}  // namespace common
