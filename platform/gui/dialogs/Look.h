#pragma once

namespace gui {

/// Switches the application to the suite's look (light grey dialogs, chiselled panels, glyph
/// buttons, diamond radio buttons, the message-box icons), as the old programs switched to
/// their custom-control library at start-up. The application object puts it on when the
/// first one is made, so the look never changes under the user; calling this again, also
/// before the application object or the main window exist, does no harm. It leaves the
/// menus in the normal font of the desktop.
void EnableDialogLook();

}  // namespace gui
