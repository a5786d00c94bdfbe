#include "widgets/card_painting.h"

#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"

namespace zivora {

QFont pixelFont(QFont font, int pixels, bool bold) {
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QColor tinted(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

int drawElidedText(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment alignment) {
  const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
  painter->drawText(rect, int(alignment | Qt::AlignVCenter | Qt::AlignAbsolute), shown);
  return painter->fontMetrics().horizontalAdvance(shown);
}

void paintCard(QPainter* painter, const QRect& card, const QPen& edge, bool focused) {
  QPainterPath outline;
  outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  painter->fillPath(outline, AppColors::surface);
  painter->setPen(edge);
  painter->drawPath(outline);
  if (focused) {
    painter->setPen(QPen(AppColors::primary, 2));
    painter->drawPath(outline);
  }
}

}  // namespace zivora
