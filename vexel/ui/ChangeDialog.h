#pragma once

#include <string>

#include "platform/gui/dialogs/Dialog.h"

namespace vexel {

/// What the change dialog shows and what the user typed: kept across the dialog's showings
/// while the command runs, so that a refused entry comes back as typed.
struct ChangeTransfer {
  std::string OffsetText;
  bool Ascii = true;
  std::string ValuesText;
};

// "Werte eingeben": the offset to change from and the values, as characters or hex values.
class ChangeDialog : public gui::Dialog {
 public:
  /// Room for sixteen digits and a "$".
  static constexpr int kOffsetLimit = 17;
  static constexpr int kValuesLimit = 1023;

  ChangeDialog(gui::Window* parent, ChangeTransfer& transfer);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  ChangeTransfer& transfer;
};

}  // namespace vexel
