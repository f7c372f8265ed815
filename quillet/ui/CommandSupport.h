#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace gui {
class Window;
}

// The message boxes and the menu helper the record commands need, in the shape of the shared
// support units.
// FIXME: stand-ins until common/ is in the tree; then these forward to it.
namespace quillet::support {

/// Text and caption from string resources (text at most 99, caption at most 49 characters;
/// captionId 0 = none), exclamation icon, OK button.
void ResourceMessageBox(gui::Window* owner, int textId, int captionId);
/// The text resource as a format with one text argument for its %s, bounded to 201
/// characters; the answer of the box.
int FormatMessageBox(gui::Window* owner, int textId, int captionId, unsigned style,
                     const std::string& argument);
/// EnableMenuItem by command on the main window's menu for each id (a 0 ends the list), then
/// the menu bar is drawn again. Nothing without a main window or menu.
void EnableMenuCommands(std::initializer_list<uint16_t> ids, unsigned flags);

}  // namespace quillet::support
