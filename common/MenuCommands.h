#pragma once

#include <initializer_list>

namespace common {

/// Applies EnableMenuItem (by command, with `flags`) to up to seven command ids of the main
/// window's menu, stopping at a 0, then redraws the menu bar. Nothing happens without a main
/// window or without a menu.
void EnableMenuCommands(std::initializer_list<int> ids, unsigned flags);

}  // namespace common
