#include "widgets/card_painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>

#include "config/app_colors.h"
#include "core/utils/left_to_right.h"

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
  drawOwnText(painter, rect, int(alignment | Qt::AlignVCenter | Qt::AlignAbsolute), shown);
  return painter->fontMetrics().horizontalAdvance(shown);
}

void drawOwnText(QPainter* painter, const QRectF& rect, int flags, const QString& text) {
  const int horizontal = int(QStyle::visualAlignment(painter->layoutDirection(),
                                                     Qt::Alignment(flags & Qt::AlignHorizontal_Mask)));
  const int others = flags & ~Qt::AlignHorizontal_Mask & ~(Qt::TextForceLeftToRight | Qt::TextForceRightToLeft);
  painter->drawText(rect, others | horizontal | Qt::AlignAbsolute | ownDirectionFlag(text), text);
}

QStringList fittedLines(const QString& text, const QFont& font, int width, int maxLines) {
  const QString plain = text.simplified();
  QTextLayout layout(plain, font);
  QTextOption option;
  option.setTextDirection(ownDirection(plain));
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const QFontMetrics metrics(font);
  QStringList lines;
  layout.beginLayout();
  while (lines.size() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (lines.size() == maxLines - 1) {
      lines << metrics.elidedText(plain.mid(line.textStart()), Qt::ElideRight, width);
    } else {
      lines << plain.mid(line.textStart(), line.textLength()).trimmed();
    }
  }
  layout.endLayout();
  return lines;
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
