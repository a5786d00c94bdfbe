/*
 * Measures and draws a pill with centred text, both with the font prepared in the constructor, so
 * a rectangle of size() fits the text that paint draws.
 */
#include "app/shell/badge_tag.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace zivora::app {

BadgeTag::BadgeTag(QString text, QColor color, int pixelSize, const QFont& baseFont)
    : text_(std::move(text)), color_(std::move(color)), font_(baseFont) {
  font_.setPixelSize(pixelSize);
  font_.setBold(true);
}

QSize BadgeTag::size() const {
  const QFontMetrics metrics(font_);
  const int height = metrics.height() + 2;
  // With a font height of 12 the pill is 14 high: a text 20 wide gives 20 + 7 + 4 = 31, a text 2
  // wide gives 13, raised to 14.
  return {std::max(height, metrics.horizontalAdvance(text_) + height / 2 + 4), height};
}

void BadgeTag::paint(QPainter& painter, const QRect& rect) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color_);
  painter.drawRoundedRect(rect, rect.height() / 2.0, rect.height() / 2.0);
  painter.setPen(Qt::white);
  painter.setFont(font_);
  painter.drawText(rect, Qt::AlignCenter, text_);
  painter.restore();
}

}  // namespace zivora::app
