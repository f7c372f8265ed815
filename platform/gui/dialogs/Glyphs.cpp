/*
 * Paints small symbols for buttons and message boxes and chooses a button's symbol from its id or
 * its label. GlyphPixmap prepares a transparent square pixmap and passes its painter to one of the
 * Draw functions, which work in fractions of the side length `s` and so scale to the requested
 * size. They set the pens, brushes and fonts they need themselves and leave them changed, which
 * does no harm because each pixmap has its own painter.
 */
#include "platform/gui/dialogs/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace gui::detail {

namespace {

// Ids 1 to 7 are the standard Windows button ids. GlyphForButtonId compares against these numbers,
// so they must agree with the ids its callers pass.
constexpr int kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6,
              kIdNo = 7, kIdHelp = 998;

// The same path is stroked twice, first dark and wide, then bright and narrower, which leaves a
// dark rim of (0.20 - 0.12) / 2 = 0.04 of the side. Swapping the strokes would cover the bright
// one.
void DrawCheck(QPainter& p, qreal s) {
  QPainterPath path;
  path.moveTo(0.10 * s, 0.55 * s);
  path.lineTo(0.38 * s, 0.85 * s);
  path.lineTo(0.92 * s, 0.18 * s);
  p.setPen(QPen(QColor(0, 90, 0), 0.20 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(QColor(40, 190, 40), 0.12 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

void DrawCross(QPainter& p, qreal s) {
  QPainterPath path;
  path.moveTo(0.18 * s, 0.18 * s);
  path.lineTo(0.82 * s, 0.82 * s);
  // The second moveTo starts a separate stroke, so the two diagonals are not joined by a line
  // along the edge.
  path.moveTo(0.82 * s, 0.18 * s);
  path.lineTo(0.18 * s, 0.82 * s);
  p.setPen(QPen(QColor(110, 0, 0), 0.22 * s, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(path);
  p.setPen(QPen(QColor(225, 30, 30), 0.13 * s, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(path);
}

void DrawLetter(QPainter& p, qreal s, const QString& letter, const QColor& color) {
  QFont font(QStringLiteral("Liberation Serif"));
  font.setBold(true);
  // 0.95 of the side is cut to whole pixels, 15 for a side of 16; the floor of 6 keeps the size
  // valid and the letter visible in tiny pixmaps.
  font.setPixelSize(qMax(6, static_cast<int>(0.95 * s)));
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, letter);
}

void DrawQuestion(QPainter& p, qreal s) {
  DrawLetter(p, s, QStringLiteral("?"), QColor(0, 0, 160));
}

void DrawStop(QPainter& p, qreal s) {
  QPolygonF octagon;
  // `a` is where the corners are cut and `m` the margin: with a side of 100 the top edge runs from
  // (29, 3) to (71, 3) and the right one from (97, 29) to (97, 71).
  const qreal a = 0.29 * s, m = 0.03 * s;
  octagon << QPointF(a, m) << QPointF(s - a, m) << QPointF(s - m, a) << QPointF(s - m, s - a)
          << QPointF(s - a, s - m) << QPointF(a, s - m) << QPointF(m, s - a) << QPointF(m, a);
  p.setPen(QPen(QColor(90, 0, 0), 0.05 * s));
  p.setBrush(QColor(210, 20, 20));
  p.drawPolygon(octagon);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  // Smaller than for a single letter, because four capitals have to fit across the octagon: 8
  // pixels for a side of 32.
  font.setPixelSize(qMax(5, static_cast<int>(0.27 * s)));
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("STOP"));
}

void DrawExclamation(QPainter& p, qreal s) {
  QPolygonF triangle;
  triangle << QPointF(0.5 * s, 0.04 * s) << QPointF(0.97 * s, 0.92 * s)
           << QPointF(0.03 * s, 0.92 * s);
  p.setPen(QPen(QColor(60, 60, 0), 0.05 * s, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
  p.setBrush(QColor(250, 220, 0));
  p.drawPolygon(triangle);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  font.setPixelSize(qMax(6, static_cast<int>(0.62 * s)));
  p.setFont(font);
  p.setPen(Qt::black);
  // The text box runs from 0.2 to 0.92 of the height, ending at the triangle's base, so the mark
  // is centred lower, where the triangle is wide enough for it.
  p.drawText(QRectF(0, 0.2 * s, s, 0.72 * s), Qt::AlignCenter, QStringLiteral("!"));
}

void DrawBubble(QPainter& p, qreal s, const QString& letter) {
  p.setPen(QPen(QColor(0, 0, 90), 0.05 * s));
  p.setBrush(Qt::white);
  // The pen straddles the outline, so the 0.05 margin leaves room for its outer half, 0.025 of the
  // side, and the circle is not clipped.
  p.drawEllipse(QRectF(0.05 * s, 0.05 * s, 0.9 * s, 0.9 * s));
  QFont font(QStringLiteral("Liberation Serif"));
  font.setBold(true);
  font.setPixelSize(qMax(6, static_cast<int>(0.7 * s)));
  p.setFont(font);
  p.setPen(QColor(0, 0, 170));
  p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, letter);
}

// Reduces a label to what the comparison needs: "&Hilfe ..." loses the mnemonic mark and the dots,
// and the trim that follows removes the space left at the end, giving "hilfe".
QString Bare(const QString& text) {
  QString bare;
  for (QChar c : text)
    if (c != QLatin1Char('&') && c != QLatin1Char('.')) bare.append(c.toLower());
  return bare.trimmed();
}

}  // namespace

QPixmap GlyphPixmap(Glyph glyph, int size) {
  QPixmap pixmap(size, size);
  // A new QPixmap has undefined content, so it is cleared even for Glyph::None, which returns it
  // empty.
  pixmap.fill(Qt::transparent);
  if (glyph == Glyph::None) return pixmap;
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const qreal s = size;
  switch (glyph) {
    case Glyph::Check: DrawCheck(p, s); break;
    case Glyph::Cross: DrawCross(p, s); break;
    case Glyph::Question: DrawQuestion(p, s); break;
    case Glyph::Stop: DrawStop(p, s); break;
    case Glyph::Exclamation: DrawExclamation(p, s); break;
    case Glyph::Information: DrawBubble(p, s, QStringLiteral("i")); break;
    case Glyph::Ask: DrawBubble(p, s, QStringLiteral("?")); break;
    case Glyph::None: break;
  }
  return pixmap;
}

// Goes by id alone, whatever the label says: Retry shares the check mark with Ok and Yes, and
// Ignore shares the cross with Cancel, No and Abort.
Glyph GlyphForButtonId(int id) {
  switch (id) {
    case kIdOk:
    case kIdYes:
    case kIdRetry: return Glyph::Check;
    case kIdCancel:
    case kIdNo:
    case kIdAbort:
    case kIdIgnore: return Glyph::Cross;
    case kIdHelp: return Glyph::Question;
    default: return Glyph::None;
  }
}

Glyph GlyphForButtonText(const QString& text) {
  const QString bare = Bare(text);
  // The literals must be in lower case and free of '&' and '.', as Bare has removed these from the
  // label. The comparison covers the whole text, so "Ja, alle" gets no symbol.
  if (bare == QLatin1String("ok") || bare == QLatin1String("ja")) return Glyph::Check;
  if (bare == QLatin1String("abbruch") || bare == QLatin1String("abbrechen") ||
      bare == QLatin1String("nein"))
    return Glyph::Cross;
  if (bare == QLatin1String("hilfe")) return Glyph::Question;
  return Glyph::None;
}

}  // namespace gui::detail
