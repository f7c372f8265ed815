#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/Geometry.h"
#include "platform/gui/Window.h"

// Keys, characters and clicks sent the way the system delivers them, and window pictures.
namespace uitest {

/// A virtual key with MOD_SHIFT / MOD_CONTROL / MOD_ALT, pressed and released on the window's
/// widget (nullptr: the focus window). Goes through accelerator translation like a real key.
void SendKey(gui::Window* window, uint16_t virtualKey, unsigned modifiers = 0);
/// A key pressed and released while the program is busy: queued, it arrives when the program
/// next handles its events (nullptr: the focus window).
void PostKey(gui::Window* window, uint16_t virtualKey);
/// Alt with a letter as the keyboard gives it: a menu bar's mnemonic opens its popup. Esc sent
/// to nullptr then reaches the open popup, as the keyboard's keys do.
void SendMenuKey(char letter);
/// A typed ANSI character (no modifiers).
void SendChar(gui::Window* window, char character);
/// Each character of the ANSI text.
void SendText(gui::Window* window, const std::string& text);
/// A left click at a client point; a control that takes the focus on clicks gets it.
void Click(gui::Window& window, gui::Point point, unsigned modifiers = 0);
/// A left double click at a client point.
void DoubleClick(gui::Window& window, gui::Point point);
/// The mouse wheel turned by `delta` (120 a notch, positive away from the user) over a client point.
void Wheel(gui::Window& window, gui::Point point, int delta);
/// A picture of a window for looking at painted pixels.
struct Image {
  int width = 0;
  int height = 0;
  /// Row after row from the top, each pixel 0xRRGGBB.
  std::vector<uint32_t> pixels;

  /// The pixel as the platform names colours (gui::RGB); white outside the picture.
  gui::Color At(int x, int y) const;
};
/// The client area of the window as it paints now, with its child windows.
Image GrabWindow(const gui::Window& window);
/// The client area of the window as the screen was last given it, without painting it anew:
/// what partial repaints left there. Only the parts no other window covers are meaningful.
Image GrabPainted(const gui::Window& window);
/// The window (with its frame widgets) as a PNG file; false when it cannot be written.
bool SaveWindowPng(const gui::Window& window, const std::string& hostPath);
/// A row of a list box as it is drawn: its text, whether all of it fits beside the scroll bar,
/// and its height in pixels.
struct ShownRow {
  std::string text;  // ANSI
  bool whole = false;
  int height = 0;
};
struct ShownList {
  bool scrollBar = false;
  std::vector<ShownRow> rows;
};
/// How a list box shows its rows now; empty when the window is no list box.
ShownList ShowList(const gui::Window& listBox);
/// Handles what is queued (posted messages, deferred deletes, repaints).
void ProcessEvents();

}  // namespace uitest
