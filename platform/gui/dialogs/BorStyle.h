#pragma once

#include <QPalette>
#include <QProxyStyle>

// The look of the suite, standing in for the old custom-control library: light grey surfaces,
// chiselled frames, diamond radio buttons, check boxes with a check glyph and push buttons
// with a green check, a red cross or a question mark.
namespace gui::detail {

class BorStyle : public QProxyStyle {
 public:
  BorStyle();

  QPalette standardPalette() const override;
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget) const override;
};

/// The grey of dialog surfaces and its shades.
QColor SurfaceColor();
QColor ShadowColor();
QColor HighlightEdgeColor();

/// Draws a recessed (sunken) or raised chiselled rectangle edge.
void DrawChiselRect(QPainter& painter, const QRect& rect, bool sunken);
/// Draws a diamond radio indicator into rect.
void DrawDiamond(QPainter& painter, const QRect& rect, bool checked, bool enabled);
/// Draws a check box indicator into rect.
void DrawCheckBox(QPainter& painter, const QRect& rect, bool checked, bool enabled);

/// Puts the look on the Qt application: style, palette and the message boxes' font. Does
/// nothing the second time.
void InstallLook();

}  // namespace gui::detail
