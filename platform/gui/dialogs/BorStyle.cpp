/*
 * Gives stock Qt widgets a grey, chiselled look by overriding parts of the Fusion style and
 * passing the rest on to it. The free functions at the top paint edges, diamonds and check boxes
 * into a given rectangle and restore the painter, and drawPrimitive calls them for the stock
 * controls. A minimised MDI child becomes a desktop-like icon through three methods that have to
 * agree: pixelMetric sizes the cell, drawComplexControl paints it and subControlRect says where it
 * can be hit. Scroll bars likewise need the same altered option for painting and for hit testing.
 */
#include "platform/gui/dialogs/BorStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/gui/dialogs/DialogFont.h"
#include "platform/gui/dialogs/Glyphs.h"

namespace gui::detail {

namespace {

constexpr int kIndicatorSize = 13;
constexpr int kButtonGlyphSize = 16;
// A minimised MDI child is an icon with its title below, in a cell of this size.
constexpr int kIconSize = 32;
constexpr int kIconCellWidth = 96;
constexpr int kIconTitleGap = 3;

// A null widget gives false, so the style methods can pass on theirs unchecked.
bool IsIcon(const QWidget* widget) {
  const auto* sub = qobject_cast<const QMdiSubWindow*>(widget);
  return sub && sub->isMinimized();
}

// Without its page step a bar's thumb is as long as the shortest the style allows, which
// for our bars is their thickness: a square, as the old system drew it.
QStyleOptionSlider SquareThumb(const QStyleOptionComplex* option) {
  // The cast is not checked here: callers first make sure that the option is a slider option. The
  // change is made to a copy, so the bar itself still scrolls by its real page step.
  QStyleOptionSlider square = *qstyleoption_cast<const QStyleOptionSlider*>(option);
  square.pageStep = 0;
  return square;
}

// The extent across the direction of scrolling: 16 for a horizontal bar of 200 by 16. The option
// has to be a slider option.
int Thickness(const QStyleOption* option) {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  return bar->orientation == Qt::Horizontal ? bar->rect.height() : bar->rect.width();
}

}  // namespace

QColor SurfaceColor() { return QColor(0xC0, 0xC0, 0xC0); }
QColor ShadowColor() { return QColor(0x80, 0x80, 0x80); }
QColor HighlightEdgeColor() { return QColor(0xFF, 0xFF, 0xFF); }

// Draws a one-pixel edge on the outermost pixels inside rect. The bottom and right lines come
// second and so own the two shared corners: in a 10 by 10 rect at the origin, (9, 0) and (0, 9)
// get the bottom-right colour. Below two pixels either way opposite edges would fall together, so
// nothing is drawn.
void DrawChiselRect(QPainter& painter, const QRect& rect, bool sunken) {
  if (rect.width() < 2 || rect.height() < 2) return;
  const QColor topLeft = sunken ? ShadowColor() : HighlightEdgeColor();
  const QColor bottomRight = sunken ? HighlightEdgeColor() : ShadowColor();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(topLeft);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.restore();
}

void DrawDiamond(QPainter& painter, const QRect& rect, bool checked, bool enabled) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The half pixel puts the corners on pixel centres and keeps most of the pen's width inside
  // rect. A 13 by 13 rect at the origin gives 0.5 to 12.5, with the centre at 6.5.
  const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPointF top(r.center().x(), r.top()), right(r.right(), r.center().y()),
      bottom(r.center().x(), r.bottom()), left(r.left(), r.center().y());
  QPainterPath outline;
  outline.moveTo(top);
  outline.lineTo(right);
  outline.lineTo(bottom);
  outline.lineTo(left);
  outline.closeSubpath();
  painter.fillPath(outline, enabled ? QColor(0xE8, 0xE8, 0xE8) : SurfaceColor());
  // Light falls from the top left: the upper edges are the shadow of a recessed diamond.
  painter.setPen(QPen(ShadowColor(), 1.2));
  painter.drawLine(left, top);
  painter.drawLine(top, right);
  painter.setPen(QPen(HighlightEdgeColor(), 1.2));
  painter.drawLine(right, bottom);
  painter.drawLine(bottom, left);
  if (checked) {
    // The dot is the same diamond with each corner moved towards the centre. At a width of 12 the
    // inset is 3.36, so the dot spans 3.86 to 9.14.
    const qreal inset = r.width() * 0.28;
    QPainterPath dot;
    dot.moveTo(top.x(), top.y() + inset);
    dot.lineTo(right.x() - inset, right.y());
    dot.lineTo(bottom.x(), bottom.y() - inset);
    dot.lineTo(left.x() + inset, left.y());
    dot.closeSubpath();
    painter.fillPath(dot, enabled ? QColor(0, 0, 0x90) : ShadowColor());
  }
  painter.restore();
}

void DrawCheckBox(QPainter& painter, const QRect& rect, bool checked, bool enabled) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The fill comes first because the black inner lines below run over its outermost pixels.
  painter.fillRect(rect.adjusted(1, 1, -1, -1), enabled ? Qt::white : SurfaceColor());
  DrawChiselRect(painter, rect, true);
  painter.setPen(Qt::black);
  painter.drawLine(rect.left() + 1, rect.top() + 1, rect.right() - 1, rect.top() + 1);
  painter.drawLine(rect.left() + 1, rect.top() + 1, rect.left() + 1, rect.bottom() - 1);
  if (checked) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Keeps the tick clear of the edges. For a 13 by 13 box the area is 2.5 to 11, and the tick
    // runs from about (3.2, 6.8) down to (5.9, 9.7) and up to (10.6, 3.4).
    const QRectF r = QRectF(rect).adjusted(2.5, 2.5, -2, -2);
    QPainterPath path;
    path.moveTo(r.left() + 0.08 * r.width(), r.top() + 0.50 * r.height());
    path.lineTo(r.left() + 0.40 * r.width(), r.top() + 0.85 * r.height());
    path.lineTo(r.left() + 0.95 * r.width(), r.top() + 0.10 * r.height());
    painter.setPen(QPen(enabled ? QColor(0, 0x70, 0) : ShadowColor(), 2.0, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
  }
  painter.restore();
}

// The proxy takes ownership of the Fusion style it is given.
BorStyle::BorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Starts from Fusion's palette, so roles not set here keep its colours.
QPalette BorStyle::standardPalette() const {
  QPalette palette = QProxyStyle::standardPalette();
  const QColor grey = SurfaceColor();
  palette.setColor(QPalette::Window, grey);
  palette.setColor(QPalette::Button, grey);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xF0, 0xF0, 0xF0));
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
  palette.setColor(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
  palette.setColor(QPalette::Dark, ShadowColor());
  palette.setColor(QPalette::Shadow, Qt::black);
  palette.setColor(QPalette::Highlight, QColor(0, 0, 0x80));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  // Setting a role without a group writes it for all groups, the disabled one included. These
  // lines therefore have to follow the plain ones, or disabled text would turn black again.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, ShadowColor());
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, ShadowColor());
  palette.setColor(QPalette::Disabled, QPalette::Text, ShadowColor());
  palette.setColor(QPalette::Disabled, QPalette::Base, grey);
  return palette;
}

void BorStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  // Message boxes speak in the dialogs' font; the application font (menus, title bars of the
  // MDI children) stays the desktop's.
  if (auto* box = qobject_cast<QMessageBox*>(widget)) box->setFont(DialogFont("MS Sans Serif", 8));
  // Push buttons of message boxes and other stock windows get the glyph their text names.
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    // A button that brings its own icon keeps it. The text is read at this moment, so a later
    // change of the text does not choose another glyph by itself.
    if (button->icon().isNull()) {
      const Glyph glyph = GlyphForButtonText(button->text());
      if (glyph != Glyph::None) button->setIcon(QIcon(GlyphPixmap(glyph, kButtonGlyphSize)));
    }
    // Only raises the minimum: a button with a minimum of 100 by 20 ends up with 100 by 30.
    // Buttons outside a button box keep their size.
    if (qobject_cast<QDialogButtonBox*>(button->parentWidget()))
      button->setMinimumSize(qMax(button->minimumWidth(), 84), qMax(button->minimumHeight(), 30));
  }
}

void BorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
  const bool enabled = option->state & State_Enabled;
  switch (element) {
    case PE_IndicatorRadioButton:
      DrawDiamond(*painter, option->rect, option->state & State_On, enabled);
      return;
    case PE_IndicatorCheckBox:
      // A partly checked box gets the same tick as a checked one.
      DrawCheckBox(*painter, option->rect, option->state & (State_On | State_NoChange), enabled);
      return;
    case PE_PanelButtonCommand: {
      // The chiselled face of the dialogs' own buttons, for stock push buttons too.
      QRect r = option->rect.adjusted(0, 0, -1, -1);
      painter->save();
      painter->fillRect(option->rect, SurfaceColor());
      painter->setPen(Qt::black);
      // A one-pixel pen strokes one pixel beyond the right and bottom of the rect, hence the
      // smaller r. For a button of 84 by 30 the outline lies on columns 0 and 83 and rows 0 and
      // 29.
      painter->drawRect(r);
      const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      // The default button gets a second black outline inside the first, which moves its bevel
      // inwards by one pixel.
      if (button && (button->features & QStyleOptionButton::DefaultButton)) {
        r.adjust(1, 1, -1, -1);
        painter->drawRect(r);
      }
      // Only the left and top move, since the outline already lies outside r at the right and
      // bottom. In the 84 by 30 case r becomes columns 1 to 82 and rows 1 to 28, the area within
      // the outline.
      r.adjust(1, 1, 0, 0);
      // A pressed or checked button has a shadow at the top and left only; a raised one gets two
      // nested edges.
      if (option->state & (State_Sunken | State_On)) {
        painter->setPen(ShadowColor());
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
      } else {
        DrawChiselRect(*painter, r.adjusted(0, 0, -1, -1), false);
        DrawChiselRect(*painter, r.adjusted(1, 1, -2, -2), false);
      }
      painter->restore();
      return;
    }
    case PE_FrameWindow:
      if (IsIcon(widget)) return;  // an icon has no frame
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void BorStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
  // subControlRect swaps in the same option, so the thumb is painted where the mouse finds it.
  if (control == CC_ScrollBar && qstyleoption_cast<const QStyleOptionSlider*>(option)) {
    const QStyleOptionSlider square = SquareThumb(option);
    QProxyStyle::drawComplexControl(control, &square, painter, widget);
    return;
  }
  const auto* title = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
  // Ordinary title bars, and options of another type, go to Fusion; what follows is for icons
  // only.
  if (control != CC_TitleBar || !title || !IsIcon(widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The icon of the window, its title below it: highlighted while the window is active.
  const QRect cell = widget->rect();
  painter->save();
  QColor desk = ShadowColor();
  // A sub-window's parent is the viewport of the area, so the area itself is two levels up.
  // Without one the desk stays the shadow grey.
  if (const auto* area = qobject_cast<const QMdiArea*>(widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr))
    desk = area->background().color();
  painter->fillRect(cell, desk);
  // In a cell 96 wide the icon starts at x 32. A window without an icon yields a null pixmap,
  // which draws nothing and leaves just the title.
  const QRect iconRect((cell.width() - kIconSize) / 2, 2, kIconSize, kIconSize);
  painter->drawPixmap(iconRect, title->icon.pixmap(QSize(kIconSize, kIconSize)));
  const QFontMetrics fm = painter->fontMetrics();
  // The whole title, not the one the sub-window cut for its title bar: the end of a path
  // names the file.
  const QString text = fm.elidedText(widget->windowTitle(), Qt::ElideLeft, cell.width() - 4);
  // Adds two pixels on either side of the text. The text was cut to the cell width less 4, so the
  // highlight at most fills the cell: 96 wide for a text of 92.
  const int textWidth = fm.horizontalAdvance(text) + 4;
  // The title starts at y 37, from 2 above the icon, 32 for it and the gap of 3. The title bar
  // height in pixelMetric adds up the same parts.
  const QRect textRect((cell.width() - textWidth) / 2, iconRect.bottom() + 1 + kIconTitleGap, textWidth,
                       fm.height());
  const bool active = title->state & State_Active;
  if (active) painter->fillRect(textRect, option->palette.color(QPalette::Active, QPalette::Highlight));
  painter->setPen(Qt::white);
  painter->drawText(textRect, Qt::AlignCenter, text);
  painter->restore();
}

QRect BorStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                               SubControl subControl, const QWidget* widget) const {
  if (control == CC_ScrollBar && qstyleoption_cast<const QStyleOptionSlider*>(option)) {
    const QStyleOptionSlider square = SquareThumb(option);
    return QProxyStyle::subControlRect(control, &square, subControl, widget);
  }
  // The other parts of the title bar, such as its buttons, get an empty rect and so cannot be hit.
  if (control == CC_TitleBar && IsIcon(widget)) {
    // The whole icon is its title: a drag moves it, a double click restores it.
    return subControl == SC_TitleBarLabel ? widget->rect() : QRect();
  }
  return QProxyStyle::subControlRect(control, option, subControl, widget);
}

int BorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const {
  switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: return kIndicatorSize;
    case PM_ButtonIconSize: return kButtonGlyphSize;
    case PM_MessageBoxIconSize: return 32;
    // SquareThumb sets the page step to 0, which brings the thumb down to this minimum; returning
    // the thickness makes it square. A call without a slider option cannot tell the thickness and
    // gets Fusion's value.
    case PM_ScrollBarSliderMin:
      if (qstyleoption_cast<const QStyleOptionSlider*>(option)) return Thickness(option);
      return QProxyStyle::pixelMetric(metric, option, widget);
    case PM_MdiSubWindowMinimizedWidth: return kIconCellWidth;
    case PM_TitleBarHeight:
      if (IsIcon(widget)) {
        // The cell is taller by the frame the sub-window adds to an icon's title bar.
        constexpr int kIconFrame = 8;
        const int text = QFontMetrics(widget->font()).height();
        // With a font 15 high this is 2 + 32 + 3 + 15 + 2 - 8 = 46, and the frame brings the cell
        // back to 54. A change to the layout in drawComplexControl has to be made here too.
        return 2 + kIconSize + kIconTitleGap + text + 2 - kIconFrame;
      }
      return QProxyStyle::pixelMetric(metric, option, widget);
    default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

void BorStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
  // A menu bar that holds the keyboard (Alt, or Escape out of a menu) shows its current title
  // as chosen, so that the user sees where the next key goes.
  if (element == CE_MenuBarItem && (option->state & State_Selected) && widget && widget->hasFocus()) {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      QStyleOptionMenuItem chosen(*item);
      // Fusion highlights a title that is both selected and sunken, which otherwise means that its
      // menu is open. The option is const, so the bit is set in a copy.
      chosen.state |= State_Sunken;
      QProxyStyle::drawControl(element, &chosen, painter, widget);
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

int BorStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  switch (hint) {
    // Lets button boxes ask standardIcon for their icons. Those buttons then already have one, and
    // polish chooses a glyph by text only for the rest.
    case SH_DialogButtonBox_ButtonsHaveIcons: return 1;
    case SH_UnderlineShortcut: return 1;
    // Menu bar items after a separator stand at the right end: the help popup.
    case SH_DrawMenuBarSeparator: return 1;
    // A drop-down list opens below its box, not over it around the current item.
    case SH_ComboBox_Popup: return 0;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

// The message box icons are drawn at 32 to match PM_MessageBoxIconSize, the button icons at the
// size PM_ButtonIconSize reports, so neither has to be scaled. Buttons that agree share the check
// and those that decline or close share the cross.
QIcon BorStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                             const QWidget* widget) const {
  switch (standardIcon) {
    case SP_MessageBoxCritical: return QIcon(GlyphPixmap(Glyph::Stop, 32));
    case SP_MessageBoxWarning: return QIcon(GlyphPixmap(Glyph::Exclamation, 32));
    case SP_MessageBoxInformation: return QIcon(GlyphPixmap(Glyph::Information, 32));
    case SP_MessageBoxQuestion: return QIcon(GlyphPixmap(Glyph::Ask, 32));
    case SP_DialogOkButton:
    case SP_DialogYesButton:
    case SP_DialogApplyButton: return QIcon(GlyphPixmap(Glyph::Check, kButtonGlyphSize));
    case SP_DialogCancelButton:
    case SP_DialogNoButton:
    case SP_DialogCloseButton:
    case SP_DialogAbortButton: return QIcon(GlyphPixmap(Glyph::Cross, kButtonGlyphSize));
    case SP_DialogHelpButton: return QIcon(GlyphPixmap(Glyph::Question, kButtonGlyphSize));
    default: return QProxyStyle::standardIcon(standardIcon, option, widget);
  }
}

}  // namespace gui::detail
