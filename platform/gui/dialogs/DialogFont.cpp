/*
 * Picks a host font for a dialog template's font name and point size, then derives from that font
 * the base units that turn dialog units into pixels. A caller goes from DialogFont to
 * DialogBaseUnits and hands the result to MapDialogRect. The units must come from the font the
 * dialog is shown in, or control sizes no longer match their text.
 */
#include "platform/gui/dialogs/DialogFont.h"

#include <QFontMetrics>
#include <algorithm>
#include <cctype>

namespace gui::detail {

namespace {

constexpr int kLogicalDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr int kDefaultPointSize = 8;

std::string Lower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char above 127 may have.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

QString HostFontFamily(const std::string& templateFontName) {
  const std::string name = Lower(templateFontName);
  if (name.empty() || name == "arial" || name == "helv" || name == "ms sans serif" ||
      name == "helvetica" || name == "system")
    return QStringLiteral("Liberation Sans");
  if (name == "courier" || name == "courier new") return QStringLiteral("Liberation Mono");
  if (name == "times new roman" || name == "tms rmn") return QStringLiteral("Liberation Serif");
  return QString::fromStdString(templateFontName);
}

QFont DialogFont(const std::string& templateFontName, int pointSize) {
  // Zero or a negative size becomes 8 points, which gives (8 * 96 + 36) / 72 = 11 pixels below.
  if (pointSize <= 0) pointSize = kDefaultPointSize;
  QFont font(HostFontFamily(templateFontName));
  // Rounded like the old MulDiv(points, dpi, 72).
  font.setPixelSize((pointSize * kLogicalDpi + kPointsPerInch / 2) / kPointsPerInch);
  font.setStyleHint(QFont::SansSerif);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

BaseUnits DialogBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int width = metrics.horizontalAdvance(kLetters);
  BaseUnits units;
  // Half the width of an upper and lower case pair, rounded up: 338 pixels for the 52 letters give
  // 13 per pair and 7 per letter.
  units.cx = (width / 26 + 1) / 2;
  units.cy = metrics.height();
  return units;
}

int MulDiv(int number, int numerator, int denominator) {
  // Rounds half away from zero, as the platform's MulDiv did.
  const long long product = static_cast<long long>(number) * numerator;
  // Adding half before a truncating division rounds, so the sign has to follow the product: -3 * 6
  // / 4 becomes (-18 - 2) / 4 = -5. The denominator must be positive; the calls here pass 4 and 8.
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

QRect MapDialogRect(const BaseUnits& units, int x, int y, int cx, int cy) {
  return QRect(MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(cx, units.cx, 4),
               MulDiv(cy, units.cy, 8));
}

}  // namespace gui::detail
