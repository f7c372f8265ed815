/*
 * Shows a message box whose text and caption are loaded from the string table, each with its own
 * buffer size as limit.
 */
#include "vexel/ui/VexelMessages.h"

#include "platform/gui/Application.h"
#include "platform/system/Resources.h"

namespace vexel {

namespace {
constexpr size_t kTextBuffer = 160;
constexpr size_t kCaptionBuffer = 40;
}  // namespace

int ShowResourceMessage(gui::Window* owner, int textId, int captionId, unsigned style) {
  return gui::MessageBox(owner, sys::LoadString(textId, kTextBuffer),
                         sys::LoadString(captionId, kCaptionBuffer), style);
}

}  // namespace vexel
