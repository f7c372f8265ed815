#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillet::test {

// The pixels of a PNG file as the window pictures of the test helpers write them (8-bit RGB or
// RGBA, not interlaced), so that paint tests can look at what was drawn.
class PngImage {
 public:
  /// False when the file is missing or not such a PNG.
  bool Load(const std::string& hostPath);
  int Width() const { return width; }
  int Height() const { return height; }
  /// Brightness 0..255 of a pixel; 255 outside the picture.
  int Gray(int x, int y) const;
  bool IsDark(int x, int y) const { return Gray(x, y) < 128; }
  /// Longest run of dark pixels on row y between x0 and x1 (exclusive).
  int LongestDarkRun(int y, int x0, int x1) const;
  /// Number of dark pixels in the rectangle.
  int DarkPixels(int x0, int y0, int x1, int y1) const;

 private:
  int width = 0;
  int height = 0;
  std::vector<uint8_t> gray;
};

}  // namespace quillet::test
