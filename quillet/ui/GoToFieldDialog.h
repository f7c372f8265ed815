#pragma once

#include <cstdint>

#include "platform/gui/dialogs/Dialog.h"
#include "quillet/engine/FieldList.h"

namespace quillet {

// "Gehe zu Feld" (dialog 102): picks a field by name; OK stores its index.
class GoToFieldDialog : public gui::Dialog {
 public:
  GoToFieldDialog(gui::Window* parent, const FieldList& fields, int16_t& fieldIndex);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void FieldNotify(int code);
  void ShowType();

  const FieldList& Fields;
  int16_t& FieldIndex;
};

}  // namespace quillet
