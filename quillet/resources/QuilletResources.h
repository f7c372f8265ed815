#pragma once

#include "platform/system/Resources.h"

// Quillet's menus, accelerators, dialog templates, strings and icon, as data.
namespace quillet {

sys::MenuTemplate MainMenu();
sys::AcceleratorTable MainAccelerators();
sys::DialogTemplate SearchDialogTemplate();
sys::DialogTemplate GoToFieldDialogTemplate();
sys::DialogTemplate AboutDialogTemplate();
sys::ImageResource QuilletIcon();
const std::map<int, std::string>& QuilletStrings();

/// Registers every resource of the program, the shared error texts and the engine's texts
/// included. Safe to call more than once.
void RegisterQuilletResources();

}  // namespace quillet
