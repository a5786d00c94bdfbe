/*
 * Draws a row of the online orders list as a card, mirrored for right-to-left layouts. paint()
 * gets its order by calling row_ with the row number and reads no data from the model itself. It
 * works inwards from the end edge: the chevron and the total take fixed widths there, and the
 * number, badge and summary share what is left. sizeHint() and the card margins together fix the
 * heights paint() divides up.
 */
#include "modules/online_orders/views/order_row_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "core/sync/local_order.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/online_orders/controllers/order_status.h"
#include "modules/online_orders/views/order_texts.h"
#include "widgets/app_icon.h"
#include "widgets/card_painting.h"

namespace zivora::app {

namespace {

// Split in two, 4 px above and 4 px below each card, so a row of 92 px holds a card of 84 px.
constexpr int kGap = 8;
constexpr int kChevron = 20;
constexpr int kTotalWidth = 170;

}  // namespace

OrderRowDelegate::OrderRowDelegate(Row row, QObject* parent) : QStyledItemDelegate(parent), row_(std::move(row)) {}

QSize OrderRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), kRowHeight};
}

void OrderRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const LocalOrder& order = row_(index.row());
  const OrderStatus status = OrderStatus::of(order.status);
  const bool rtl = option.direction == Qt::RightToLeft;
  const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
  const Qt::Alignment end = rtl ? Qt::AlignLeft : Qt::AlignRight;
  // The view uses one painter for its rows, so the pen, font and render hint set here must be
  // undone by the restore() at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  const QRect card = option.rect.adjusted(0, kGap / 2, 0, -kGap / 2);
  paintCard(painter, card, QPen(AppColors::border, 1), option.state & QStyle::State_HasFocus);

  // The chevron and the total, at the end.
  const QRect inner = card.adjusted(16, 12, -12, -12);
  // QRect::right() is the last pixel inside, hence the + 1: with inner.right() at 987 the chevron
  // covers 968 to 987.
  const QRect chevron(rtl ? inner.left() : inner.right() - kChevron + 1, inner.center().y() - kChevron / 2, kChevron,
                      kChevron);
  painter->drawPixmap(chevron, AppIcon::pixmap(AppIcon::along(QStringLiteral("chevron_right"), option.direction),
                                               AppColors::mutedText, kChevron, painter->device()->devicePixelRatioF()));
  QRect total(0, inner.top(), kTotalWidth, inner.height());
  total.moveLeft(rtl ? inner.left() + kChevron + 8 : inner.right() - kChevron - 8 - kTotalWidth);
  painter->setPen(AppColors::text);
  painter->setFont(pixelFont(option.font, 17, true));
  drawElidedText(painter, total, leftToRight(formatDinars(order.total)), end);

  // The number with its status badge, then the customer and the articles.
  const QRect middle = rtl ? inner.adjusted(kChevron + kTotalWidth + 24, 0, 0, 0)
                           : inner.adjusted(0, 0, -(kChevron + kTotalWidth + 24), 0);
  // The card's 84 px less 12 px at top and bottom leave 60 px, so the number line and the summary
  // line get 30 px each.
  const QRect first(middle.left(), middle.top(), middle.width(), middle.height() / 2);
  painter->setFont(pixelFont(option.font, 16, true));
  // The width actually drawn is kept because the badge is placed right after the number.
  const int numberWidth = drawElidedText(painter, first, leftToRight(orderTitle(order)), start);
  painter->setFont(pixelFont(option.font, 12, true));
  // Measured once the 12 px badge font is set; the extra 20 px leave 10 px on each side of the
  // label.
  const int badgeWidth = painter->fontMetrics().horizontalAdvance(status.label) + 20;
  const QRect badge(rtl ? first.right() - numberWidth - 10 - badgeWidth : first.left() + numberWidth + 10,
                    first.center().y() - 12, badgeWidth, 24);
  // On a narrow row the badge is dropped whole rather than drawn over the total.
  if (badge.left() >= middle.left() && badge.right() <= middle.right()) {
    QPainterPath badgePath;
    badgePath.addRoundedRect(badge, 12, 12);
    painter->fillPath(badgePath, tinted(status.colour, 25));
    painter->setPen(status.colour);
    drawOwnText(painter, badge, Qt::AlignCenter, status.label);
  }
  painter->setPen(AppColors::secondaryText);
  painter->setFont(pixelFont(option.font, 13, false));
  drawElidedText(painter, first.translated(0, first.height()), orderSummary(order), start);
  painter->restore();
}

}  // namespace zivora::app
