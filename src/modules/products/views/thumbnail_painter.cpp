/*
 * Draws the parts of a thumbnail with a painter that the caller owns, in that painter's
 * coordinates. The functions keep no state between calls, so the caller repeats them at each
 * repaint and passes the carousel's position and progress itself. A null picture falls back to the
 * broken placeholder.
 */
#include "modules/products/views/thumbnail_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora::app {

// Replaces the painter's clip and does not restore it, so it must come before the drawing it
// rounds, with save() and restore() left to the caller.
void ThumbnailPainter::clip(QPainter& painter, const QRect& square) {
  QPainterPath rounded;
  rounded.addRoundedRect(square, 8, 8);
  painter.setClipPath(rounded);
}

void ThumbnailPainter::paintPlaceholder(QPainter& painter, const QRect& square, bool broken, qreal ratio) {
  painter.fillRect(square, AppColors::border);
  const int side = std::max(1, static_cast<int>(square.width() * 0.4));
  // QRect::center() rounds down on even sides, hence the + 1. For a square of 44 at 0 the symbol
  // is 17 wide, the centre 21, and it starts at 21 - 8 + 1 = 14.
  const QRect icon(square.center().x() - side / 2 + 1, square.center().y() - side / 2 + 1, side, side);
  painter.drawPixmap(icon, AppIcon::pixmap(broken ? QStringLiteral("broken_image") : QStringLiteral("image"),
                                           AppColors::mutedText, side, ratio));
}

void ThumbnailPainter::paintPicture(QPainter& painter, const QRect& square, const QImage& picture, qreal ratio) {
  if (picture.isNull()) {
    paintPlaceholder(painter, square, true, ratio);
    return;
  }
  // Cropped to fill: the middle of the picture at the square's proportions.
  const QSizeF scaled = QSizeF(square.size()).scaled(picture.size(), Qt::KeepAspectRatio);
  // A 400 x 200 picture in a square one gives a source of 200 x 200 starting at x = 100, so both
  // sides lose the same.
  const QRectF source((picture.width() - scaled.width()) / 2, (picture.height() - scaled.height()) / 2,
                      scaled.width(), scaled.height());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(square), picture, source);
  painter.restore();
}

void ThumbnailPainter::paintMarks(QPainter& painter, const QRect& square, int count, int current, int previous,
                                  qreal grow) {
  if (count < 2) return;
  const auto widthOf = [&](int index) -> qreal {
    // The current mark gains what the previous one loses, so the row keeps its width and does not
    // shift: at grow 0.5 both are 5 wide.
    if (index == current) return 4 + 2 * grow;
    if (index == previous) return 6 - 2 * grow;
    return 4;
  };
  qreal total = 2.0 * (count - 1);
  for (int index = 0; index < count; ++index) total += widthOf(index);
  qreal x = square.center().x() + 1 - total / 2;
  // QRect::bottom() is the last row inside the square, hence the + 1; then come the 2 px margin
  // and the mark's height of 4.
  const qreal y = square.bottom() + 1 - 2 - 4;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int index = 0; index < count; ++index) {
    QColor colour = AppColors::surface;
    if (index != current) colour.setAlphaF(index == previous ? 0.7 + 0.3 * (1 - grow) : 0.7);
    painter.setBrush(colour);
    const qreal width = widthOf(index);
    painter.drawRoundedRect(QRectF(x, y, width, 4), 2, 2);
    x += width + 2;
  }
  painter.restore();
}

}  // namespace zivora::app
