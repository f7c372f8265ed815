#pragma once

#include <functional>
#include <string>

#include "platform/gui/Window.h"

namespace gui {

/// The single-line edit control. Texts are ANSI. It answers the standard edit commands
/// (CM_EDITCUT ... CM_EDITUNDO) when they reach it, and notifies its parent EN_CHANGE,
/// EN_SETFOCUS and EN_KILLFOCUS. Style bits read: ES_AUTOHSCROLL (else typing stops at the
/// right edge), WS_BORDER, ES_UPPERCASE, ES_READONLY.
class Edit : public Window {
 public:
  /// `textLimit` 0 means no limit of the control's own.
  Edit(Window* parent, int id, const std::string& text = {}, const Rect& rect = {},
       int textLimit = 0);

  void SetText(const std::string& text);
  std::string GetText() const;
  int GetTextLength() const;
  /// At most `limit` characters can be typed or pasted; 0 = no limit.
  void LimitText(int limit);
  int GetTextLimit() const;
  void SetAutoHScroll(bool on);
  void SetBorder(bool on);
  void SetReadOnly(bool on);

  /// Selects the characters start .. end - 1 (end -1 = to the end of the text).
  void SetSelection(int start, int end);
  void GetSelection(int& start, int& end) const;
  void SelectAll();
  /// Undoes the last change; false when there is nothing to undo.
  bool Undo();
  bool CanUndo() const;
  void Cut();
  void Copy();
  void Paste();
  /// Deletes the selection.
  void Clear();
  /// Replaces the selection with the text, as typing would.
  void Insert(const std::string& text);

  /// Runs before the control sees a key; returning true swallows the key (no WMKeyDown, no
  /// character, no editing).
  using KeyDownHook = std::function<bool(uint16_t virtualKey, unsigned modifiers)>;
  void SetKeyDownHook(KeyDownHook hook);
  /// Runs before the control inserts a typed character (ANSI, including Tab 9); returning true
  /// drops the character.
  using CharHook = std::function<bool(char character)>;
  void SetCharHook(CharHook hook);

 protected:
  bool DefaultCommand(int id) override;
};

}  // namespace gui
