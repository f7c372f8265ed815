/*
 * Passes the engine's calls for messages, wait cursor and profile values on to the common units
 * and the gui layer, converting types where the two sides differ.
 */
#include "quillet/ui/QuilletHost.h"

#include "common/IoError.h"
#include "common/MessageBoxes.h"
#include "common/ProfileFiles.h"
#include "common/WaitCursor.h"
#include "platform/gui/Application.h"

namespace quillet {

uint16_t QuilletHost::ReportIOError(uint16_t code, const std::string& caption) {
  return common::ReportIOError(code, caption);
}

void QuilletHost::OutOfMemoryMessage() { common::OutOfMemoryMessage(); }

int QuilletHost::MessageBox(const std::string& text, const char* captionOrNull, unsigned style) {
  // The box belongs to the focused window, else to the main window; with neither, owner stays
  // null.
  gui::Window* owner = gui::GetFocus();
  if (!owner)
    if (gui::Application* app = gui::GetApplication()) owner = app->GetMainWindow();
  return gui::MessageBox(owner, text, captionOrNull, style);
}

int QuilletHost::BeginWaitCursor() { return static_cast<int>(common::BeginWaitCursor()); }

void QuilletHost::EndWaitCursor(int previous) {
  common::EndWaitCursor(static_cast<gui::Cursor>(previous));
}

int QuilletHost::ReadProfileInt(int sectionId, int keyId, int def) {
  // The default is narrowed to 16 bits, so it must lie within -32768..32767 to arrive unchanged.
  return common::ReadProfileInt(sectionId, keyId, static_cast<int16_t>(def));
}

}  // namespace quillet
