#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QPainter>

#include <optional>

#include "platform/gui/Canvas.h"

namespace gui {

struct Canvas::Impl {
  QPainter* painter = nullptr;  // null for an information context
  Font font;
  // The selected font as Qt has it, made when first needed after each selection: a paint
  // draws many texts in few fonts.
  bool fontReady = false;
  bool painterHasFont = false;
  QFont qfont;
  std::optional<QFontMetrics> metrics;
  int ascent = 0;
  int descent = 0;
  QString fontKey;
  QHash<QString, int>* widths = nullptr;  // of texts measured in this font lately
  unsigned widthsGeneration = 0;

  void PrepareFont();
  /// The text's width in the selected font.
  int Width(const QString& text);
  Pen pen;
  Point current;
  Point origin;
  Color textColour = RGB(0, 0, 0);
  Color bkColour = RGB(255, 255, 255);
  int bkMode = OPAQUE;
};

namespace detail {
/// The Qt font of a font description (face names of the templates mapped to Liberation).
QFont ToQFont(const LogFont& description);
/// The ascent of the font's text cell: at least QFontMetrics::ascent, and high enough for the
/// accents of capitals. TextOut puts the baseline this far below the top.
int CellAscent(const QFont& font);
}  // namespace detail

}  // namespace gui
