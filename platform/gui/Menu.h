#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/Resources.h"

namespace gui {

/// A menu bar or popup menu built from a menu template. Texts are ANSI; "\t" starts the shortcut
/// column and "&" marks the mnemonic. Items are addressed by command id (MF_BYCOMMAND, searched
/// through the popups as well) or by position in this menu (MF_BYPOSITION).
class Menu {
 public:
  /// An empty popup menu.
  Menu();
  /// A menu bar from a template (UTF-8 texts), in the template's order (the MF_HELP popup is
  /// the last one in the programs' templates).
  explicit Menu(const sys::MenuTemplate& menuTemplate);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  /// Enables or grays an item (MF_ENABLED, MF_GRAYED, MF_DISABLED with MF_BYCOMMAND or
  /// MF_BYPOSITION); returns the previous state (MF_ENABLED or MF_GRAYED), -1 when there is no
  /// such item. Graying a popup by position grays its title and closes it to the mouse.
  int EnableMenuItem(unsigned idOrPosition, unsigned flags);
  /// Sets or removes the check mark (MF_CHECKED or MF_UNCHECKED); returns the previous state
  /// (MF_CHECKED or MF_UNCHECKED), -1 when there is no such item.
  int CheckMenuItem(unsigned idOrPosition, unsigned flags);
  /// The item's flags (MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR), -1 when there is none.
  int GetMenuState(unsigned idOrPosition, unsigned flags) const;
  /// The item's text (ANSI, with "&" and "\t" as given); empty when there is none.
  std::string GetMenuString(unsigned idOrPosition, unsigned flags) const;

  int GetMenuItemCount() const;
  /// The command id of the item at a position: -1 for a popup, 0 for a separator.
  int GetMenuItemID(int position) const;
  /// The popup at a position, nullptr when that item is no popup.
  Menu* GetSubMenu(int position);

  /// Appends an item (text ANSI; flags MF_SEPARATOR, MF_GRAYED, MF_CHECKED).
  void AppendMenu(unsigned flags, unsigned id, const std::string& text);
  /// Removes the item; false when there is none.
  bool DeleteMenu(unsigned idOrPosition, unsigned flags);

  struct Impl;
  Impl& GetImpl() { return *impl; }
  const Impl& GetImpl() const { return *impl; }

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace gui
