/*
 * Paints a table's tile by hand: a rounded card with an icon, the name and the caption stacked in
 * its middle. The occupied flag, fixed at construction, picks between a filled card with white ink
 * and a surface card with an outline. The size hints and heightForWidth() share one proportion.
 */
#include "widgets/table_tile.h"

#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/card_painting.h"

namespace zivora {

namespace {

constexpr int kIcon = 28;
constexpr qreal kRadius = 14;

}  // namespace

TableTile::TableTile(const QString& name, const QString& caption, bool occupied, QWidget* parent)
    : QAbstractButton(parent), name_(name), caption_(caption), occupied_(occupied) {
  setCursor(Qt::PointingHandCursor);
  setText(name_);
  setAccessibleName(name_ + QStringLiteral(", ") + caption_);
  setToolTip(caption_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize TableTile::sizeHint() const { return {144, 120}; }

QSize TableTile::minimumSizeHint() const { return {96, 80}; }

// Matches the hints: 144 wide gives 120 high, and 96 gives 80.
int TableTile::heightForWidth(int width) const { return qRound(width / 1.2); }

void TableTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset of 3 leaves room for the glow, drawn 2 lower, inside the widget.
  const QRectF card = QRectF(rect()).adjusted(3, 3, -3, -3);
  QPainterPath shape;
  shape.addRoundedRect(card, kRadius, kRadius);
  if (occupied_) {
    QColor glow = AppColors::warning;
    glow.setAlpha(70);
    painter.fillPath(shape.translated(0, 2), glow);
    painter.fillPath(shape, AppColors::warning);
  } else {
    painter.fillPath(shape, AppColors::surface);
    // On a free tile the outline also marks being pressed or having the focus.
    painter.setPen(QPen(isDown() || hasFocus() ? AppColors::success : AppColors::border, 1));
    painter.drawPath(shape);
  }
  const QColor ink = occupied_ ? QColor(Qt::white) : AppColors::text;
  QFont bold = font();
  bold.setBold(true);
  bold.setPointSizeF(font().pointSizeF() * 1.15);
  QFont small = font();
  small.setPointSizeF(font().pointSizeF() * 0.9);
  const int nameHeight = QFontMetrics(bold).height();
  const int captionHeight = QFontMetrics(small).height();
  // Height of icon, name and caption with their gaps, used to centre them as one block. With text
  // heights of 20 and 15 it is 71; in a tile 120 high the card is 114, so the block starts at 24.
  const int block = kIcon + 6 + nameHeight + 2 + captionHeight;
  int top = int(card.top() + (card.height() - block) / 2);
  painter.drawPixmap(QPoint(int(card.center().x()) - kIcon / 2, top),
                     AppIcon::pixmap(QStringLiteral("table_restaurant_outlined"),
                                     occupied_ ? QColor(Qt::white) : AppColors::success, kIcon, devicePixelRatioF()));
  top += kIcon + 6;
  const QRect textBox(int(card.left()) + 6, top, int(card.width()) - 12, nameHeight);
  painter.setPen(ink);
  painter.setFont(bold);
  // Elided to the box, as each text has a single line.
  drawOwnText(&painter, textBox, Qt::AlignCenter, QFontMetrics(bold).elidedText(name_, Qt::ElideRight, textBox.width()));
  painter.setFont(small);
  painter.setPen(occupied_ ? QColor(Qt::white) : AppColors::secondaryText);
  const QRect captionBox(textBox.left(), top + nameHeight + 2, textBox.width(), captionHeight);
  drawOwnText(&painter, captionBox, Qt::AlignCenter, QFontMetrics(small).elidedText(caption_, Qt::ElideRight, captionBox.width()));
}

}  // namespace zivora
