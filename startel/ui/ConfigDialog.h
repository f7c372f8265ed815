#pragma once

#include "platform/gui/dialogs/Dialog.h"

namespace startel {

/// The four editor programs of the Info button; an empty field stores the default.
class EditorsDialog : public gui::Dialog {
 public:
  explicit EditorsDialog(gui::Window* parent, int resourceId = 204);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void Help();
};

/// The launch window's start values and the switches that keep the last setting.
class ConfigDialog : public EditorsDialog {
 public:
  explicit ConfigDialog(gui::Window* parent);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void UpdateEnabling();
};

}  // namespace startel
