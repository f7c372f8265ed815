#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/Geometry.h"

namespace gui {

/// A colour as 0x00BBGGRR.
using Color = uint32_t;
/// Builds a colour from its red, green and blue parts.
constexpr Color RGB(uint8_t r, uint8_t g, uint8_t b) {
  return Color(r) | (Color(g) << 8) | (Color(b) << 16);
}

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Background modes of text output.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Font weights.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

/// A pen: style, width (0 draws one pixel wide) and colour.
struct Pen {
  int Style = PS_SOLID;
  int Width = 0;
  Color Colour = RGB(0, 0, 0);
  friend bool operator==(const Pen&, const Pen&) = default;
};

/// The description of a font. Height in pixels: negative for the character height, positive for
/// the cell height (character plus internal leading).
struct LogFont {
  int Height = 0;
  int Weight = FW_NORMAL;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  std::string FaceName;  // "Arial", "Helv" and "MS Sans Serif" mean Liberation Sans
  friend bool operator==(const LogFont&, const LogFont&) = default;
};

/// A font made from a description. Cheap to copy.
class Font {
 public:
  /// The platform's system font (Liberation Sans Bold, 10 points).
  Font();
  explicit Font(const LogFont& description);
  /// The description the font was made from.
  const LogFont& GetLogFont() const { return description; }
  friend bool operator==(const Font&, const Font&) = default;

 private:
  LogFont description;
};

/// The system font, the font every paint context starts with.
Font SystemFont();

/// Metrics of the current font of a canvas, in pixels.
struct TextMetrics {
  int Height = 0;  // ascent + descent
  int Ascent = 0;
  int Descent = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
  int ExternalLeading = 0;
};

/// A place to paint on: a window during its paint step, or an information context that only
/// measures. Coordinates are the window's client coordinates shifted by the viewport origin.
/// Texts are ANSI.
class Canvas {
 public:
  /// An information context: measures text, draws nothing. `driver` is "DISPLAY" (any case).
  static std::unique_ptr<Canvas> CreateIC(const std::string& driver);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  /// Draws the text with its top-left corner at (x, y), with the background box when OPAQUE.
  void TextOut(int x, int y, const std::string& text);
  /// Width and height of the text in the current font.
  Size GetTextExtent(const std::string& text) const;
  TextMetrics GetTextMetrics() const;

  void MoveTo(int x, int y);
  /// A line from the current position to (x, y), the end point not drawn; (x, y) becomes current.
  void LineTo(int x, int y);
  /// Inverts the colours of the rectangle.
  void InvertRect(const Rect& rect);
  void FillRect(const Rect& rect, Color colour);
  /// A frame of the current pen around the rectangle, without filling it.
  void FrameRect(const Rect& rect, Color colour);

  /// Selects a pen or font and returns the one it replaces.
  Pen SelectObject(const Pen& pen);
  Font SelectObject(const Font& font);
  const Font& GetCurrentFont() const;
  const Pen& GetCurrentPen() const;

  /// Previous values are returned.
  Color SetTextColor(Color colour);
  Color SetBkColor(Color colour);
  int SetBkMode(int mode);
  /// Shifts the drawing: a point (x, y) lands on (x + org.x, y + org.y).
  Point SetViewportOrg(int x, int y);
  Point GetViewportOrg() const;

  struct Impl;
  /// Made by the window layer around its painter.
  explicit Canvas(std::unique_ptr<Impl> impl);
  Impl& GetImpl() { return *impl; }

 private:
  std::unique_ptr<Impl> impl;
};

/// Size of a screen element, as the platform measures it.
int GetSystemMetrics(int index);

}  // namespace gui
