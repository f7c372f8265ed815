#pragma once

#include <QFont>
#include <QRect>
#include <string>

// Dialog fonts and dialog units, computed as the old dialog manager did: the average width of
// the 52 letters and the font height give the base units; x_px = x * cx / 4, y_px = y * cy / 8.
namespace gui::detail {

/// The host family standing in for a template font name ("Arial", "Helv" and "MS Sans Serif"
/// become Liberation Sans).
QString HostFontFamily(const std::string& templateFontName);

/// The font of a dialog template. Point sizes map to pixels at 96 dots per inch, so a layout
/// does not depend on the display's reported resolution.
QFont DialogFont(const std::string& templateFontName, int pointSize);

struct BaseUnits {
  int cx = 0;
  int cy = 0;
};

BaseUnits DialogBaseUnits(const QFont& font);

/// number * numerator / denominator, rounded.
int MulDiv(int number, int numerator, int denominator);

/// A rectangle in dialog units mapped to pixels.
QRect MapDialogRect(const BaseUnits& units, int x, int y, int cx, int cy);

}  // namespace gui::detail
