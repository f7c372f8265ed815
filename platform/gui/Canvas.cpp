#include "platform/gui/Canvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "platform/gui/CanvasImpl.h"
#include "platform/gui/Native.h"
#include "platform/gui/WinConstants.h"

namespace gui {

namespace {

QColor ToQColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// 10 points on the 96-dpi screen the templates were laid out for.
constexpr int kSystemFontPixels = 13;
// Where the checked pattern has a dot, relative to its origin: the line's first pixel.
constexpr int kDotPhase = 1;

}  // namespace

namespace detail {

int CellAscent(const QFont& font) {
  // Liberation puts the dots of capital umlauts above its ascent; a text cell starting at the
  // line's top must hold them, as the old system font's internal leading did, or a line
  // above (or the top of a window or control) cuts them off. The hinted glyphs decide, so
  // they are drawn once per font and looked at.
  static QHash<QString, int> known;
  const QString key = font.key();
  if (auto it = known.constFind(key); it != known.constEnd()) return *it;
  const QFontMetrics fm(font);
  const int ascent = fm.ascent();
  const QString capitals = QString::fromUtf8("ÄÖÜÅÉÂ");
  const int margin = ascent + 4;
  QImage probe(fm.horizontalAdvance(capitals) + 8, margin + fm.descent() + 4, QImage::Format_RGB32);
  probe.fill(Qt::white);
  {
    QPainter p(&probe);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(4, margin, capitals);
  }
  int top = margin - ascent;
  for (int y = 0; y < margin - ascent; ++y) {
    bool ink = false;
    for (int x = 0; x < probe.width() && !ink; ++x) ink = qRed(probe.pixel(x, y)) < 0x80;
    if (ink) {
      top = y;
      break;
    }
  }
  const int cell = margin - top;
  known.insert(key, cell);
  return cell;
}

QFont ToQFont(const LogFont& d) {
  const std::string face = Lower(d.FaceName);
  QString family = "Liberation Sans";
  if (face.find("courier") != std::string::npos || face == "fixedsys" || face == "terminal")
    family = "Liberation Mono";
  else if (face.find("times") != std::string::npos || face == "tms rmn")
    family = "Liberation Serif";
  QFont f(family);
  f.setStyleStrategy(QFont::PreferMatch);
  f.setHintingPreference(QFont::PreferFullHinting);
  int pixels = d.Height < 0 ? -d.Height : d.Height;
  if (pixels == 0) pixels = kSystemFontPixels;
  f.setPixelSize(pixels);
  if (d.Height > 0) {
    // A positive height is the cell height: scale the em so that ascent + descent fit it.
    const int cell = QFontMetrics(f).height();
    if (cell > 0 && cell != pixels) f.setPixelSize(std::max(1, pixels * pixels / cell));
  }
  f.setBold(d.Weight >= 600);
  f.setItalic(d.Italic);
  f.setUnderline(d.Underline);
  f.setStrikeOut(d.StrikeOut);
  return f;
}

}  // namespace detail

Font::Font() : description{-kSystemFontPixels, FW_BOLD, false, false, false, "Liberation Sans"} {}
Font::Font(const LogFont& d) : description(d) {}

Font SystemFont() { return Font(); }

namespace {

// Widths of the texts painted lately, by font: a repaint draws the same texts again, and then
// the width of a text's background box costs no second shaping of it. Bounded, as the texts
// of a large table scrolled through are many.
constexpr qsizetype kRememberedWidths = 8192;

struct RememberedWidths {
  std::map<QString, std::unique_ptr<QHash<QString, int>>> fonts;
  qsizetype count = 0;
  unsigned generation = 1;  // changes when the tables go, and with them the pointers to them
};

RememberedWidths& Remembered() {
  static RememberedWidths remembered;
  return remembered;
}

QHash<QString, int>* WidthsOf(const QString& fontKey) {
  std::unique_ptr<QHash<QString, int>>& widths = Remembered().fonts[fontKey];
  if (!widths) widths = std::make_unique<QHash<QString, int>>();
  return widths.get();
}

}  // namespace

void Canvas::Impl::PrepareFont() {
  if (fontReady) return;
  qfont = detail::ToQFont(font.GetLogFont());
  metrics.emplace(qfont);
  ascent = detail::CellAscent(qfont);
  descent = metrics->descent();
  fontKey = qfont.key();
  widths = WidthsOf(fontKey);
  widthsGeneration = Remembered().generation;
  fontReady = true;
  painterHasFont = false;
}

int Canvas::Impl::Width(const QString& text) {
  PrepareFont();
  RememberedWidths& remembered = Remembered();
  if (widthsGeneration != remembered.generation) {
    widths = WidthsOf(fontKey);
    widthsGeneration = remembered.generation;
  }
  if (auto it = widths->constFind(text); it != widths->constEnd()) return *it;
  const int width = metrics->horizontalAdvance(text);
  if (remembered.count >= kRememberedWidths) {
    remembered.fonts.clear();
    remembered.count = 0;
    ++remembered.generation;
    widths = WidthsOf(fontKey);
    widthsGeneration = remembered.generation;
  }
  widths->insert(text, width);
  ++remembered.count;
  return width;
}

Canvas::Canvas(std::unique_ptr<Impl> i) : impl(std::move(i)) {
  // The font is found at the first text: a paint that writes none (the DOS window draws its
  // glyphs itself) does not wait for Qt to list every installed font.
  if (impl->painter) impl->painter->setRenderHint(QPainter::Antialiasing, false);
}

Canvas::~Canvas() = default;

std::unique_ptr<Canvas> Canvas::CreateIC(const std::string&) {
  return std::make_unique<Canvas>(std::make_unique<Impl>());
}

void Canvas::TextOut(int x, int y, const std::string& text) {
  if (!impl->painter || text.empty()) return;
  QPainter& p = *impl->painter;
  impl->PrepareFont();
  // The painter may have been given another font since (or begun again).
  if (!impl->painterHasFont || p.font() != impl->qfont) {
    p.setFont(impl->qfont);
    impl->painterHasFont = true;
  }
  const QString q = native::ToQt(text);
  const int px = x + impl->origin.x, py = y + impl->origin.y;
  p.setPen(ToQColor(impl->textColour));
  if (impl->bkMode != OPAQUE) {
    p.drawText(px, py + impl->ascent, q);
    return;
  }
  p.fillRect(px, py, impl->Width(q), impl->ascent + impl->descent, ToQColor(impl->bkColour));
  p.drawText(px, py + impl->ascent, q);
}

Size Canvas::GetTextExtent(const std::string& text) const {
  return {impl->Width(native::ToQt(text)), impl->ascent + impl->descent};
}

TextMetrics Canvas::GetTextMetrics() const {
  impl->PrepareFont();
  const QFontMetrics& fm = *impl->metrics;
  TextMetrics m;
  m.Ascent = impl->ascent;
  m.Height = m.Ascent + impl->descent;
  m.Descent = impl->descent;
  m.AveCharWidth = fm.averageCharWidth();
  m.MaxCharWidth = fm.maxWidth();
  m.ExternalLeading = fm.leading();
  return m;
}

void Canvas::MoveTo(int x, int y) { impl->current = {x, y}; }

void Canvas::LineTo(int x, int y) {
  const Point from = impl->current;
  impl->current = {x, y};
  if (!impl->painter || impl->pen.Style == PS_NULL) return;
  QPainter& p = *impl->painter;
  const int ox = impl->origin.x, oy = impl->origin.y;
  const bool across = from.y == y && x > from.x, down = from.x == x && y > from.y;
  if (impl->pen.Style == PS_DOT && impl->pen.Width <= 1 && (across || down)) {
    // A dotted grid line is every other pixel from its start: a checked pattern laid on the
    // line's pixels costs one fill, where a dashed pen walks the line dash by dash.
    QBrush dots(ToQColor(impl->pen.Colour), Qt::Dense4Pattern);
    const QPoint previousOrigin = p.brushOrigin();
    p.setBrushOrigin(from.x + ox + kDotPhase, from.y + oy);
    if (across) p.fillRect(from.x + ox, y + oy, x - from.x, 1, dots);
    else p.fillRect(x + ox, from.y + oy, 1, y - from.y, dots);
    p.setBrushOrigin(previousOrigin);
    return;
  }
  QPen pen(ToQColor(impl->pen.Colour));
  pen.setWidth(impl->pen.Width);  // 0 is Qt's cosmetic one-pixel pen, as here
  if (impl->pen.Style == PS_DOT) pen.setDashPattern({1, 1});
  else if (impl->pen.Style == PS_DASH) pen.setDashPattern({6, 2});
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  // A flat cap leaves out the end point, as the platform's lines do.
  if (from.x == x && from.y == y) return;
  const int ex = x, ey = y;
  p.drawLine(from.x + ox, from.y + oy, ex + ox, ey + oy);
}

void Canvas::InvertRect(const Rect& r) {
  if (!impl->painter || r.IsEmpty()) return;
  QPainter& p = *impl->painter;
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.fillRect(r.left + impl->origin.x, r.top + impl->origin.y, r.Width(), r.Height(), Qt::white);
  p.restore();
}

void Canvas::FillRect(const Rect& r, Color colour) {
  if (!impl->painter || r.IsEmpty()) return;
  impl->painter->fillRect(r.left + impl->origin.x, r.top + impl->origin.y, r.Width(), r.Height(),
                          ToQColor(colour));
}

void Canvas::FrameRect(const Rect& r, Color colour) {
  if (!impl->painter || r.IsEmpty()) return;
  QPainter& p = *impl->painter;
  const int x = r.left + impl->origin.x, y = r.top + impl->origin.y;
  const QColor c = ToQColor(colour);
  p.fillRect(x, y, r.Width(), 1, c);
  p.fillRect(x, y + r.Height() - 1, r.Width(), 1, c);
  p.fillRect(x, y, 1, r.Height(), c);
  p.fillRect(x + r.Width() - 1, y, 1, r.Height(), c);
}

Pen Canvas::SelectObject(const Pen& pen) {
  Pen previous = impl->pen;
  impl->pen = pen;
  return previous;
}

Font Canvas::SelectObject(const Font& font) {
  Font previous = impl->font;
  if (!(font == previous)) {
    impl->font = font;
    impl->fontReady = false;
  }
  return previous;
}

const Font& Canvas::GetCurrentFont() const { return impl->font; }
const Pen& Canvas::GetCurrentPen() const { return impl->pen; }

Color Canvas::SetTextColor(Color c) { return std::exchange(impl->textColour, c); }
Color Canvas::SetBkColor(Color c) { return std::exchange(impl->bkColour, c); }
int Canvas::SetBkMode(int mode) { return std::exchange(impl->bkMode, mode); }

Point Canvas::SetViewportOrg(int x, int y) { return std::exchange(impl->origin, Point{x, y}); }
Point Canvas::GetViewportOrg() const { return impl->origin; }

int GetSystemMetrics(int index) {
  QStyle* style = QApplication::style();
  const int extent = style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
  switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return extent;
    case SM_CYCAPTION:
      return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 20;
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      QScreen* s = QGuiApplication::primaryScreen();
      if (!s) return 0;
      return index == SM_CXSCREEN ? s->geometry().width() : s->geometry().height();
    }
    default:
      return 0;
  }
}

}  // namespace gui
