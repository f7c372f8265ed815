/*
 * Paints into one image in memory by two routes, through gui::Canvas or with bare QPainter calls.
 * SetFloorScene must come before PaintFloor for there to be anything to draw, and its scene stays
 * until replaced. Both routes clear the image first, so neither builds on the other's picture.
 */
#include "platform/testing/PaintTarget.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QString>

#include "platform/gui/CanvasImpl.h"
#include "platform/system/CodePage.h"

namespace uitest {

struct PaintTarget::Impl {
  QImage image;
  struct Text {
    int x, y;
    QString text;
  };
  std::vector<Text> texts;
  std::vector<QLine> solid, dotted;
};

PaintTarget::PaintTarget(int width, int height) : impl(std::make_unique<Impl>()) {
  impl->image = QImage(width, height, QImage::Format_RGB32);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
PaintTarget::~PaintTarget() = default;

void PaintTarget::PaintWithCanvas(const std::function<void(gui::Canvas&)>& paint) {
  impl->image.fill(Qt::white);
  // Declared before the canvas, which borrows it, so that it is destroyed after it.
  QPainter painter(&impl->image);
  auto canvasImpl = std::make_unique<gui::Canvas::Impl>();
  canvasImpl->painter = &painter;
  gui::Canvas canvas(std::move(canvasImpl));
  paint(canvas);
}

void PaintTarget::SetFloorScene(const std::vector<FloorText>& texts, const std::vector<FloorLine>& solid,
                                const std::vector<FloorLine>& dotted) {
  impl->texts.clear();
  for (const FloorText& t : texts)
    impl->texts.push_back({t.x, t.y, QString::fromStdString(sys::AnsiToUtf8(t.text))});
  const auto lines = [](const std::vector<FloorLine>& from) {
    std::vector<QLine> to;
    for (const FloorLine& l : from) to.emplace_back(l.x1, l.y1, l.x2, l.y2);
    return to;
  };
  impl->solid = lines(solid);
  impl->dotted = lines(dotted);
}

void PaintTarget::PaintFloor() {
  // Computed on the first call only; later runs do not pay for it.
  static const QFont font = gui::detail::ToQFont(gui::SystemFont().GetLogFont());
  static const int ascent = gui::detail::CellAscent(font);
  static const QBrush dots(Qt::black, Qt::Dense4Pattern);
  impl->image.fill(Qt::white);
  QPainter painter(&impl->image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText takes the baseline: top 10 with ascent 12 draws at 22.
  for (const Impl::Text& t : impl->texts) painter.drawText(t.x, t.y + ascent, t.text);
  for (const QLine& l : impl->solid) painter.drawLine(l);
  // A one-pixel-high strip at y1, both ends included: x from 5 to 9 is 4 + 1 = 5 pixels.
  for (const QLine& l : impl->dotted) painter.fillRect(l.x1(), l.y1(), l.dx() + 1, 1, dots);
}

}  // namespace uitest
