#include "quillet/ui/FieldEditor.h"

#include <algorithm>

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
  SetCharHook([this](char c) { return c == '\t' || WouldExceedBytes(c); });
}

void FieldEditor::LimitBytes(std::optional<sys::TextPage> page, size_t bytes) {
  BytePage = page;
  ByteLimit = bytes;
}

bool FieldEditor::ExceedsBytes(const std::string& text) const {
  if (!BytePage) return false;
  // Cut a little past the limit (a character takes at most three bytes): the cut text is longer
  // than the limit exactly when the whole text is.
  return sys::AnsiToText(*BytePage, text, ByteLimit + 4).size() > ByteLimit;
}

bool FieldEditor::WouldExceedBytes(char c) const {
  if (!BytePage) return false;
  int start = 0;
  int end = 0;
  GetSelection(start, end);
  std::string text = GetText();
  const auto from = static_cast<size_t>(std::clamp(std::min(start, end), 0, int(text.size())));
  const auto to = static_cast<size_t>(std::clamp(std::max(start, end), 0, int(text.size())));
  text.replace(from, to - from, 1, c);
  return ExceedsBytes(text);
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
