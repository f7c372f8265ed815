#pragma once
// An offscreen picture for painting benchmarks: a canvas paints into it as into a window, and a
// floor paints the same texts and lines with plain toolkit calls, so the two can be compared in
// one run without the window system.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Canvas.h"

namespace uitest {

struct FloorText {
  int x = 0, y = 0;  // top left, as TextOut takes it
  std::string text;  // ANSI
};

struct FloorLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class PaintTarget {
 public:
  PaintTarget(int width, int height);
  ~PaintTarget();

  /// Clears the picture to white and lets `paint` draw on a canvas over it.
  void PaintWithCanvas(const std::function<void(gui::Canvas&)>& paint);

  /// The floor's scene, converted once so that painting it pays for painting only.
  void SetFloorScene(const std::vector<FloorText>& texts, const std::vector<FloorLine>& solid,
                     const std::vector<FloorLine>& dotted);
  /// Clears the picture and draws the scene in the system font: texts, solid and dotted lines.
  void PaintFloor();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace uitest
