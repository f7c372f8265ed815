#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/Edit.h"
#include "platform/system/CodePage.h"

namespace quillet {

class BrowseWindow;

// The in-place editor that lies on the cursor cell of its browse window. Every key goes to the
// browse window first; the keys it moves the cursor with never reach the edit. Tab characters
// are dropped.
class FieldEditor : public gui::Edit {
 public:
  FieldEditor(BrowseWindow& browser, int id);

  /// With a page: at most `bytes` bytes of the text in that page can be typed (a UTF-8
  /// field's length counts bytes, and a letter such as Ä takes two). Nothing: no such limit.
  void LimitBytes(std::optional<sys::TextPage> page, size_t bytes);
  /// True when `text` takes more bytes in the limited page than the limit allows.
  bool ExceedsBytes(const std::string& text) const;

 private:
  /// Alt+Backspace undoes and Ctrl+Del deletes the selection, as the Edit menu shows them.
  bool EditShortcut(uint16_t key, unsigned modifiers);
  // True when typing `c` over the selection would pass the byte limit.
  bool WouldExceedBytes(char c) const;

  std::optional<sys::TextPage> BytePage;
  size_t ByteLimit = 0;
};

}  // namespace quillet
