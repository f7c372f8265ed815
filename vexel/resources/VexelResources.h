#pragma once

#include <map>
#include <string>

#include "platform/system/Resources.h"

// Vexel's menu, accelerators, dialog templates, strings and icon, as data.
namespace vexel {

sys::MenuTemplate MainMenu();
sys::AcceleratorTable MainAccelerators();
sys::DialogTemplate ChangeDialogTemplate();
sys::DialogTemplate SearchDialogTemplate();
sys::DialogTemplate AboutDialogTemplate();
sys::ImageResource VexelIcon();
const std::map<int, std::string>& VexelStrings();

/// Registers every resource of the program, the shared error texts included. Safe to call more
/// than once.
void RegisterVexelResources();

}  // namespace vexel
