#pragma once

namespace gui {
class Window;
}

namespace vexel {

/// Text `textId` (at most 159 characters) and caption `captionId` (at most 39) from the string
/// table in a message box of the given style; returns its answer. Every message of Vexel goes
/// through here.
int ShowResourceMessage(gui::Window* owner, int textId, int captionId, unsigned style);

}  // namespace vexel
