#pragma once

#include <memory>
#include <string>

#include "platform/gui/Window.h"
#include "platform/system/Resources.h"

namespace gui {

// Notification codes of list boxes and combo boxes (Windows values).
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int LBN_SETFOCUS = 4;
constexpr int LBN_KILLFOCUS = 5;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_DBLCLK = 2;
constexpr int CBN_SETFOCUS = 3;
constexpr int CBN_KILLFOCUS = 4;

// Check states of buttons.
constexpr unsigned BST_UNCHECKED = 0;
constexpr unsigned BST_CHECKED = 1;

/// Id of the help buttons of the custom-control look.
constexpr int IDHELP = 998;

/// List and combo box answers.
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

/// A dialog built from a dialog template: its controls at the pixel positions the template's
/// dialog units give for its font. Modal through Execute (the application runs it and the
/// caller waits) or modeless through Create, also as an application's main window with its
/// own window class name, icon and menu.
///
/// Keys: Enter presses the default button (or the focused push button); Escape is IDCANCEL;
/// Tab and Shift+Tab go through the tab stops; the arrow keys move inside a group (and check
/// an automatic radio button); Alt+letter (or the letter on a button) works the `&` mnemonic.
/// IDOK runs Ok (the close query, then the end with IDOK); IDCANCEL, Escape and the system
/// menu's Close run Cancel (the end with IDCANCEL, no query) unless the response table handles
/// the command. Notifications of the controls (BN_CLICKED, EN_CHANGE, LBN_*, CBN_*) reach the
/// response table as for any window. Texts are ANSI.
class Dialog : public Window {
 public:
  /// A dialog from dialog resource `resourceId`; `parent` is its owner (may be null).
  Dialog(Window* parent, int resourceId);
  /// A dialog from a template given directly.
  Dialog(Window* parent, const sys::DialogTemplate& dialogTemplate);
  ~Dialog() override;

  /// Runs the dialog modally; answers its end value (IDOK, IDCANCEL, or what EndDialog got).
  int Execute();
  /// Ends the dialog with `result`: a modal run returns it, a modeless dialog is destroyed.
  void EndDialog(int result);

  /// OK: ends with IDOK when CanClose agrees.
  virtual void Ok();
  /// Cancel: ends with IDCANCEL without asking.
  virtual void Cancel();

  /// The template the dialog was built from.
  const sys::DialogTemplate& GetTemplate() const;
  /// Dialog units to pixels for this dialog's font.
  Rect MapDialogRect(const Rect& dialogUnits) const;
  /// The window class name the template names ("bordlg", "BorDlgStartel"; empty for none).
  const std::string& GetClassName() const;
  /// The icon of the window (resource id); for a dialog that is a main window.
  void SetIcon(int iconResourceId);

  // --- Items ------------------------------------------------------------------------------------

  /// The control with the id, nullptr for none. Single-line edits are gui::Edit.
  Window* GetItem(int id) const;
  /// The item's text, at most maxLen - 1 characters (the old buffer rule; 0 = all of it).
  std::string GetDlgItemText(int id, size_t maxLen = 0) const;
  void SetDlgItemText(int id, const std::string& text);
  void CheckDlgButton(int id, unsigned check);
  unsigned IsDlgButtonChecked(int id) const;
  /// Checks `checkId` and unchecks the other buttons first .. last.
  void CheckRadioButton(int firstId, int lastId, int checkId);
  void EnableDlgItem(int id, bool enable);
  bool IsDlgItemEnabled(int id) const;
  /// Gives the item the keyboard focus (an edit's text is selected, as tabbing would).
  void FocusDlgItem(int id);
  /// At most `limit` characters fit the edit (or a combo box's edit); 0 = no limit.
  void LimitText(int id, int limit);

  // List boxes and combo boxes (the same calls serve both). Indexes count from 0.
  /// Adds at the end, or at its sorted place in a sorted box; answers the index.
  int AddString(int id, const std::string& text);
  /// Inserts at `index` (-1 = at the end); answers the index.
  int InsertString(int id, int index, const std::string& text);
  void ResetContent(int id);
  int GetCount(int id) const;
  /// The text of entry `index`, empty when there is none.
  std::string GetString(int id, int index) const;
  /// The selected entry, LB_ERR (-1) when there is none.
  int GetCurSel(int id) const;
  /// Selects entry `index` (-1 removes the selection); no notification is sent.
  void SetCurSel(int id, int index);

  struct Items;

 protected:
  /// Creates the controls' windows, then gives the focus to the first tab stop.
  void SetupWindow() override;
  bool DefaultCommand(int id) override;

 private:
  void Build();
  std::unique_ptr<Items> items;
};

}  // namespace gui
