#pragma once

#include "platform/gui/dialogs/Dialog.h"
#include "vexel/ui/ByteSearchSpec.h"

namespace vexel {

// "Suchen nach ...": where to search from and what for, checked on OK and stored in the
// program's search.
class ByteSearchDialog : public gui::Dialog {
 public:
  static constexpr int kTextLimit = 1023;

  /// `offsetDigits`: how many digits the offsets of the window's file show with.
  ByteSearchDialog(gui::Window* parent, ByteSearchSpec& spec, int offsetDigits);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void EnableOffset(bool enable);
  void FromStartClicked();

  ByteSearchSpec& spec;
  int offsetDigits;
};

}  // namespace vexel
