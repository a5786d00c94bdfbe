/*
 * Paints a rounded bar with one lambda used twice: the track over the full width first, then the
 * fill on top of it. The share is clamped once, in the constructor.
 */
#include "modules/statistics/views/share_bar.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zivora::app {

ShareBar::ShareBar(double share, const QColor& fill, int height, const QColor& track, QWidget* parent)
    : QWidget(parent), share_(std::clamp(share, 0.0, 1.0)), fill_(fill), track_(track) {
  setFixedHeight(height);
  setMinimumWidth(40);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ShareBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = height() / 2.0;
  // With a width of 200 and a share of 0.25 the fill runs from 0 to 50, or from 150 to 200 right
  // to left.
  const auto bar = [&](qreal length, const QColor& colour) {
    QRectF shape(0, 0, length, height());
    // Filled from the reading start: the right edge in Arabic.
    if (layoutDirection() == Qt::RightToLeft) shape.moveRight(width());
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter.fillPath(path, colour);
  };
  if (track_.isValid()) bar(width(), track_);
  if (share_ > 0) bar(width() * share_, fill_);
}

}  // namespace zivora::app
