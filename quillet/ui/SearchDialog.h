#pragma once

#include <string>

#include "platform/gui/dialogs/Dialog.h"
#include "quillet/engine/FieldList.h"
#include "quillet/ui/SearchSpec.h"

namespace quillet {

/// The shown name of a field type ("Zeichenkette", "Datum", ...), at most 13 characters.
std::string FieldTypeName(char fieldType);

// "Datensatz suchen" (dialog 101): field, comparison, value, start, direction and case of a
// search. The spec changes only when the dialog closes with OK.
class SearchDialog : public gui::Dialog {
 public:
  SearchDialog(gui::Window* parent, const FieldList& fields, SearchSpec& spec);

 protected:
  void SetupWindow() override;
  /// Checks the value against the chosen field's type and writes the spec.
  bool CanClose() override;

 private:
  void FieldNotify(int code);
  /// Fits the comparisons and the case box to the selected field's type.
  void AdjustToType();

  const FieldList& Fields;
  SearchSpec& Spec;
};

}  // namespace quillet
