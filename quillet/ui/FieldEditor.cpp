#include "quillet/ui/FieldEditor.h"

#include "quillet/ui/BrowseWindow.h"

namespace quillet {

FieldEditor::FieldEditor(BrowseWindow& browser, int id) : gui::Edit(&browser, id) {
  SetStyle(GetStyle() | sys::WS_CHILD | sys::WS_VISIBLE);
  SetAutoHScroll(true);
  SetBorder(false);
  LimitText(0);
  BrowseWindow* owner = &browser;
  SetKeyDownHook([this, owner](uint16_t key, unsigned modifiers) {
    return owner->EditorKeyDown(key, modifiers) || EditShortcut(key, modifiers);
  });
  SetCharHook([](char c) { return c == '\t'; });
}

bool FieldEditor::EditShortcut(uint16_t key, unsigned modifiers) {
  // The Edit menu names these keys; the toolkit's line edit knows other meanings for them
  // (Ctrl+Del deletes a word, Alt+Backspace nothing).
  if (key == sys::VK_BACK && modifiers == gui::MOD_ALT) {
    Undo();
    return true;
  }
  if (key == sys::VK_DELETE && modifiers == gui::MOD_CONTROL) {
    Clear();
    return true;
  }
  return false;
}

}  // namespace quillet
