#pragma once

namespace gui {

/// Switches the application to the suite's look (light grey dialogs, chiselled panels, glyph
/// buttons, diamond radio buttons, the message-box icons), as the old programs switched to
/// their custom-control library at start-up. Dialogs switch it on themselves; programs call
/// it once after making the application so that message boxes share it.
void EnableDialogLook();

}  // namespace gui
