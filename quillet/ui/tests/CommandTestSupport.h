#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/WinConstants.h"
#include "platform/gui/dialogs/Dialog.h"
#include "quillet/ui/tests/TableFixture.h"

namespace quillet::test {

/// The live dialog a scripted answer receives.
inline gui::Dialog& AsDialog(gui::Window& window) {
  auto* dialog = dynamic_cast<gui::Dialog*>(&window);
  if (!dialog) throw std::logic_error("the window is no dialog");
  return *dialog;
}

/// A click on a push button of the dialog, which runs its checks as the mouse would.
inline void Press(gui::Dialog& dialog, int buttonId) { dialog.ChildNotify(buttonId, gui::BN_CLICKED); }

/// The text of a number typed into the input dialog, then Ok.
inline auto TypeIntoInput(const std::string& text) {
  return [text](gui::Window& window) {
    gui::Dialog& dialog = AsDialog(window);
    dialog.SetDlgItemText(101, text);  // the input dialog's edit
    Press(dialog, gui::IDOK);
  };
}

/// Six records of four types; record 3 is marked deleted. C values in code page 850.
inline std::string SearchTable() {
  return TableBytes({{"NAME", 'C', 10}, {"NR", 'N', 5}, {"DATUM", 'D', 8}, {"AKTIV", 'L', 1}},
                    {
                        {{"Meier", "12", "19960229", "T"}},
                        {{"xABy", "7", "20000101", "F"}},
                        {{"zab", "12345", "19991231", "N"}, true},
                        {{"M\x81ller", "12", "19960229", "J"}},
                        {{"Schulz", "-3", "20240301", "y"}},
                        {{"Weber", "0", "", " "}},
                    });
}

}  // namespace quillet::test
