/*
 * Draws one order per list row, straight onto the view's painter. A callback supplies the order
 * for a row number and another the current time, so nothing about an order is kept between paints.
 * Painting works inwards: card, date box at the leading edge, amounts column at the trailing edge,
 * then three text lines in the space between. Each block is placed for left-to-right first and
 * moved or mirrored when the option's direction is right-to-left. Within a text line, the width
 * returned by one drawing call decides where the next piece starts.
 */
#include "modules/event_orders/views/event_order_row_delegate.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/event_orders/controllers/event_order_status.h"
#include "modules/event_orders/repositories/event_order_view.h"
#include "widgets/app_icon.h"
#include "widgets/card_painting.h"

namespace zivora::app {

namespace {

// Split evenly above and below the card, so neighbouring cards stand 8 px apart and a 104 px row
// holds a 96 px card.
constexpr int kGap = 8;
constexpr int kDateWidth = 72;

}  // namespace

// Both callbacks must hold a function: paint() calls them for every row, and an empty
// std::function throws when called.
EventOrderRowDelegate::EventOrderRowDelegate(Row row, Clock clock, QObject* parent)
    : QStyledItemDelegate(parent), row_(std::move(row)), clock_(std::move(clock)) {}

// The height is fixed whatever the order contains, so paint() has to fit its texts by eliding them
// or leaving them out.
QSize EventOrderRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), kRowHeight};
}

void EventOrderRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Held by reference through the whole paint, so the callback has to return an order that
  // outlives this call, not a temporary.
  const EventOrderView& view = row_(index.row());
  // Read once, so that the status and the attention border are judged at the same instant, even
  // when an order falls due during the paint.
  const QDateTime now = clock_();
  const EventOrderStatus status = EventOrderStatus::of(view, now);
  const bool rtl = option.direction == Qt::RightToLeft;
  // The view uses the same painter for other rows. The restore() at the end undoes the pens, fonts
  // and render hint set here, so a return added in between would leak them.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  const QRect card = option.rect.adjusted(0, kGap / 2, 0, -kGap / 2);
  const bool attention = view.needsAttention(now);
  paintCard(painter, card, QPen(attention ? tinted(status.colour, 128) : AppColors::border, attention ? 1.5 : 1),
            option.state & QStyle::State_HasFocus);

  // The due day, in the status colour.
  const QRect inner = card.adjusted(10, 10, -14, -10);
  QRect date(inner.left(), inner.top(), kDateWidth, inner.height());
  if (rtl) date.moveRight(inner.right());
  QPainterPath dateBox;
  dateBox.addRoundedRect(date, 10, 10);
  painter->fillPath(dateBox, tinted(status.colour, 30));
  const QLocale french(QLocale::French);
  painter->setPen(status.colour);
  painter->setFont(pixelFont(option.font, 24, true));
  // At the usual row height the date box is 76 px high: the day takes 4 to 38, the month 38 to 57
  // and the time 53 to the bottom. The month and time bands overlap by 4 px, with both texts
  // centred in their own band.
  drawOwnText(painter, date.adjusted(0, 4, 0, -date.height() / 2), Qt::AlignHCenter | Qt::AlignBottom,
                    french.toString(view.order.dueAt.date(), QStringLiteral("d")));
  painter->setFont(pixelFont(option.font, 12, true));
  drawOwnText(painter, date.adjusted(0, date.height() / 2, 0, -date.height() / 4), Qt::AlignCenter,
                    leftToRight(french.toString(view.order.dueAt.date(), QStringLiteral("MMM"))));
  painter->setPen(AppColors::secondaryText);
  painter->setFont(pixelFont(option.font, 12, false));
  drawOwnText(painter, date.adjusted(0, date.height() * 3 / 4 - 4, 0, 0), Qt::AlignCenter,
                    view.order.dueAt.toString(QStringLiteral("HH:mm")));

  // The amounts and the status chip.
  constexpr int kAmountsWidth = 170;
  QRect amounts(inner.right() - kAmountsWidth, inner.top(), kAmountsWidth, inner.height());
  if (rtl) amounts.moveLeft(inner.left());
  // AlignAbsolute stops Qt from swapping left and right itself in a right-to-left layout; the side
  // has already been chosen here.
  const Qt::Alignment end = (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute;
  // Set before measuring, because fontMetrics() follows the painter's current font. The chip is
  // the label's width plus 10 px on either side.
  painter->setFont(pixelFont(option.font, 12, true));
  const int chipWidth = painter->fontMetrics().horizontalAdvance(status.label) + 20;
  QRect chip(0, amounts.top(), chipWidth, 24);
  if (rtl) {
    chip.moveLeft(amounts.left());
  } else {
    chip.moveRight(amounts.right());
  }
  QPainterPath chipPath;
  chipPath.addRoundedRect(chip, 12, 12);
  painter->fillPath(chipPath, tinted(status.colour, 35));
  painter->setPen(status.colour);
  drawOwnText(painter, chip, Qt::AlignCenter, status.label);
  painter->setPen(AppColors::text);
  painter->setFont(pixelFont(option.font, 18, true));
  // In a 76 px column the total gets 28 to 52, between the 24 px chip and the balance line that
  // starts at 54.
  drawOwnText(painter, amounts.adjusted(0, 28, 0, -24), end | Qt::AlignVCenter, leftToRight(formatWholeDinars(view.order.total)));
  painter->setFont(pixelFont(option.font, 12, true));
  // A balance of zero or less reads as paid, so no negative amount can follow "Reste".
  const bool owing = view.balance() > 0;
  painter->setPen(owing ? AppColors::error : AppColors::success);
  drawOwnText(painter, amounts.adjusted(0, amounts.height() - 22, 0, 0), end | Qt::AlignVCenter,
                    leftToRight(owing ? QStringLiteral("Reste ") + formatWholeDinars(view.balance()) : QStringLiteral("Payée")));

  // The customer, the articles and how the order leaves the shop.
  QRect middle = inner.adjusted(kDateWidth + 14, 0, -(kAmountsWidth + 14), 0);
  // The margins change sides with the blocks they clear: 86 px for the date box and 184 px for the
  // amounts. An inner width of 800 px leaves 530 px for the texts in both directions.
  if (rtl) middle = inner.adjusted(kAmountsWidth + 14, 0, -(kDateWidth + 14), 0);
  const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
  const int lineHeight = middle.height() / 3;
  QRect first(middle.left(), middle.top(), middle.width(), lineHeight);
  painter->setPen(AppColors::text);
  painter->setFont(pixelFont(option.font, 15, true));
  int used = drawElidedText(painter, first, view.order.customerName, start | Qt::AlignVCenter);
  painter->setPen(AppColors::mutedText);
  painter->setFont(pixelFont(option.font, 12, false));
  const QString reference = QStringLiteral("  ") + view.order.reference;
  // The reference gets what the name left over, so a long name squeezes the reference and not the
  // reverse.
  QRect rest = rtl ? first.adjusted(0, 0, -used, 0) : first.adjusted(used, 0, 0, 0);
  used = drawElidedText(painter, rest, reference, start | Qt::AlignVCenter);
  if (view.order.eventType && !view.order.eventType->isEmpty()) {
    painter->setFont(pixelFont(option.font, 11, true));
    const int tagWidth = painter->fontMetrics().horizontalAdvance(*view.order.eventType) + 14;
    rest = rtl ? rest.adjusted(0, 0, -(used + 8), 0) : rest.adjusted(used + 8, 0, 0, 0);
    // The event type is drawn whole or not at all. With 200 px left and a reference 60 px wide,
    // 132 px remain after the 8 px gap, so a 140 px tag is dropped.
    if (rest.width() >= tagWidth) {
      QRect tag(rtl ? rest.right() - tagWidth : rest.left(), first.center().y() - 10, tagWidth, 20);
      QPainterPath tagPath;
      tagPath.addRoundedRect(tag, 6, 6);
      painter->fillPath(tagPath, tinted(AppColors::primary, 30));
      painter->setPen(AppColors::primary);
      drawOwnText(painter, tag, Qt::AlignCenter, *view.order.eventType);
    }
  }
  const QString items = view.itemsLabel();
  painter->setPen(AppColors::secondaryText);
  painter->setFont(pixelFont(option.font, 13, false));
  drawElidedText(painter, first.translated(0, lineHeight), items.isEmpty() ? QStringLiteral("—") : items, start | Qt::AlignVCenter);
  QRect third = first.translated(0, 2 * lineHeight);
  const int iconSize = 16;
  // Draws at the leading edge of third, then shrinks third by 20 px, the icon and its gap. Since
  // third is captured by reference, whatever is drawn next starts beside the icon. The pixmap is
  // requested at the device's pixel ratio to stay sharp on dense screens.
  const auto drawIcon = [&](const QString& name) {
    const QRect at(rtl ? third.right() - iconSize : third.left(), third.center().y() - iconSize / 2, iconSize, iconSize);
    painter->drawPixmap(at, AppIcon::pixmap(name, AppColors::secondaryText, iconSize, painter->device()->devicePixelRatioF()));
    third = rtl ? third.adjusted(0, 0, -(iconSize + 4), 0) : third.adjusted(iconSize + 4, 0, 0, 0);
  };
  painter->setFont(pixelFont(option.font, 12, false));
  drawIcon(view.order.delivery ? QStringLiteral("local_shipping") : QStringLiteral("storefront"));
  used = drawElidedText(painter, third,
                  view.order.delivery ? QStringLiteral("Livraison") : QStringLiteral("Retrait en boutique"),
                  start | Qt::AlignVCenter);
  third = rtl ? third.adjusted(0, 0, -(used + 12), 0) : third.adjusted(used + 12, 0, 0, 0);
  // More than 32 px must remain: the icon and its gap take 20, which leaves at least 13 px for the
  // number.
  if (view.order.customerPhone && !view.order.customerPhone->isEmpty() && third.width() > 2 * iconSize) {
    drawIcon(QStringLiteral("phone"));
    // A phone number reads left to right in every language.
    drawElidedText(painter, third, leftToRight(*view.order.customerPhone), start | Qt::AlignVCenter);
  }
  painter->restore();
}

}  // namespace zivora::app
