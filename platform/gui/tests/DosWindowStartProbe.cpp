// A DOS window started as `command` starts it: the font prepared before the application, so
// that the window writes with the face from the font's packaged file until fontconfig is up.
// Prints what it saw, a fact a line.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/gui/Application.h"
#include "platform/gui/DosWindow.h"
#include "platform/gui/FontFile.h"
#include "platform/gui/Native.h"
#include "platform/testing/Input.h"

int main() {
  gui::DosWindow::PrepareFont();
  gui::Application app("Probe");
  const bool upAtStart = gui::detail::FontconfigUp();
  gui::DosWindow window("Probe");
  window.Create();
  window.Show(sys::SW_SHOW);
  std::string text = "C:\\>";
  for (int b = 0x21; b <= 0xFF; ++b) text += char(b);
  window.Terminal()->Write(text);
  window.Pump();
  // Grabbing paints the window: the first paint, before any event has been taken.
  const uitest::Image first = uitest::GrabWindow(window);
  const bool packagedFirst = !window.FontFromFontconfig();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!window.FontFromFontconfig() && std::chrono::steady_clock::now() < until) {
    uitest::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const uitest::Image later = uitest::GrabWindow(window);
  std::printf("up_at_start=%d\npackaged_first=%d\nfontconfig_later=%d\nsame_pixels=%d\ncell=%dx%d\n", upAtStart,
              packagedFirst, window.FontFromFontconfig(), first.pixels == later.pixels && first.width == later.width,
              window.CellSize().cx, window.CellSize().cy);
  return 0;
}
