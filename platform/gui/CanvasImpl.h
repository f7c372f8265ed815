#pragma once

#include <QFont>
#include <QPainter>

#include "platform/gui/Canvas.h"

namespace gui {

struct Canvas::Impl {
  QPainter* painter = nullptr;  // null for an information context
  Font font;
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
