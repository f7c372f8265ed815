#include "quillet/ui/FieldEditor.h"

#include "quillet/ui/BrowseWindow.h"

namespace quillet {

FieldEditor::FieldEditor(BrowseWindow& browser, int id) : gui::Edit(&browser, id) {
  SetStyle(GetStyle() | sys::WS_CHILD | sys::WS_VISIBLE);
  SetAutoHScroll(true);
  SetBorder(false);
  LimitText(0);
  BrowseWindow* owner = &browser;
  SetKeyDownHook([owner](uint16_t key, unsigned modifiers) {
    return owner->EditorKeyDown(key, modifiers);
  });
  SetCharHook([](char c) { return c == '\t'; });
}

}  // namespace quillet
