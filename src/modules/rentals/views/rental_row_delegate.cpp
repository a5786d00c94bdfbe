/*
 * Draws a rental card by using up one rectangle: each block is cut from the start or the end of
 * what is left, then the rest shrinks by the block's width plus a gap. The blocks therefore depend
 * on the order in which they are drawn. Each horizontal cut has a mirrored form for right-to-left
 * layouts. The rental and the time come from two callbacks asked at each paint, so the delegate
 * holds no rental data of its own.
 */
#include "modules/rentals/views/rental_row_delegate.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/rentals/controllers/rental_status.h"
#include "modules/rentals/repositories/rental_view.h"
#include "widgets/app_icon.h"
#include "widgets/card_painting.h"

namespace zivora::app {

namespace {

// Half goes above the card and half below it, so a row 96 high holds a card 88 high.
constexpr int kGap = 8;

}  // namespace

RentalRowDelegate::RentalRowDelegate(Row row, Clock clock, QObject* parent)
    : QStyledItemDelegate(parent), row_(std::move(row)), clock_(std::move(clock)) {}

QSize RentalRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), kRowHeight};
}

void RentalRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // This reference is used until the end of the paint, so the callback must return a rental that
  // stays alive, not a temporary.
  const RentalView& view = row_(index.row());
  // The clock is read once, so the status and the attention border are judged at the same moment.
  const QDateTime now = clock_();
  const RentalStatus status = RentalStatus::of(view, now);
  const bool rtl = option.direction == Qt::RightToLeft;
  const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
  const Qt::Alignment end = rtl ? Qt::AlignLeft : Qt::AlignRight;
  // A rectangle of `width` at the start (or the end) of `area`, for the reading direction.
  const auto atStart = [rtl](const QRect& area, int width) {
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 to 99, a width of 20
    // starts at 80 and ends exactly at 99.
    return rtl ? QRect(area.right() - width + 1, area.top(), width, area.height()) : QRect(area.left(), area.top(), width, area.height());
  };
  const auto atEnd = [rtl](const QRect& area, int width) {
    return rtl ? QRect(area.left(), area.top(), width, area.height()) : QRect(area.right() - width + 1, area.top(), width, area.height());
  };
  // The view shares this painter between rows, so the pen, font and render hint set below must be
  // undone by the restore at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  const QRect card = option.rect.adjusted(0, kGap / 2, 0, -kGap / 2);
  const bool attention = view.needsAttention(now);
  paintCard(painter, card, QPen(attention ? tinted(status.colour, 153) : AppColors::border, attention ? 1.5 : 1),
            option.state & QStyle::State_HasFocus);
  QRect inner = card.adjusted(12, 10, -12, -10);
  const QRect bar = atStart(inner, 5);
  QPainterPath barPath;
  barPath.addRoundedRect(bar, 2.5, 2.5);
  painter->fillPath(barPath, status.colour);
  // The bar's 5 pixels and a gap of 11, taken off the side where the bar stands.
  inner = rtl ? inner.adjusted(0, 0, -16, 0) : inner.adjusted(16, 0, 0, 0);

  // The chevron, the amounts and the chip, from the end.
  const QRect chevron = atEnd(inner, 20);
  // The pixmap is asked for at the device's pixel ratio, so that the icon stays sharp on a scaled
  // screen.
  painter->drawPixmap(QRect(chevron.left(), chevron.center().y() - 10, 20, 20),
                      AppIcon::pixmap(AppIcon::along(QStringLiteral("chevron_right"), option.direction),
                                      AppColors::mutedText, 20, painter->device()->devicePixelRatioF()));
  inner = rtl ? inner.adjusted(28, 0, 0, 0) : inner.adjusted(0, 0, -28, 0);
  const QRect amounts = atEnd(inner, 150);
  painter->setPen(AppColors::text);
  painter->setFont(pixelFont(option.font, 17, true));
  // Upper half of the block. With an 88 high card the inner height is 68, so each of the two lines
  // gets a band 30 high: 34 less a margin of 4.
  drawElidedText(painter, amounts.adjusted(0, 4, 0, -amounts.height() / 2), leftToRight(formatWholeDinars(view.rental.totalPrice + view.rental.lateFee)), end);
  // A balance of zero or below counts as settled; the remaining amount is written only when it is
  // positive.
  const bool owing = view.balance() > 0;
  painter->setPen(owing ? AppColors::error : AppColors::success);
  painter->setFont(pixelFont(option.font, 12, true));
  drawElidedText(painter, amounts.adjusted(0, amounts.height() / 2, 0, -4),
           leftToRight(owing ? QStringLiteral("Reste ") + formatWholeDinars(view.balance()) : QStringLiteral("Soldée")), end);
  inner = rtl ? inner.adjusted(162, 0, 0, 0) : inner.adjusted(0, 0, -162, 0);
  // Every row keeps the room of the longest chip, so that the dates stand at one place down the list.
  const QFontMetrics chipMetrics(pixelFont(option.font, 12, true));
  const int chipRoom = chipMetrics.horizontalAdvance(RentalStatus::longestLabel()) + 20;
  // The cap keeps the chip inside its reserved room, even if a label were wider than the one named
  // longest.
  const int chipWidth = std::min(chipRoom, chipMetrics.horizontalAdvance(status.label) + 20);
  const QRect chipArea = atEnd(inner, chipWidth);
  const QRect chip(chipArea.left(), chipArea.center().y() - 12, chipWidth, 24);
  QPainterPath chipPath;
  chipPath.addRoundedRect(chip, 12, 12);
  painter->fillPath(chipPath, tinted(status.colour, 35));
  // The font is still the bold 12 pixel one set for the balance line, the same that chipMetrics
  // measured. Setting another font in between would make the label and the chip's width disagree.
  painter->setPen(status.colour);
  drawOwnText(painter, chip, Qt::AlignCenter, status.label);
  // The whole reserved room is taken off, not chipWidth; a short label leaves blank space instead
  // of shifting the dates.
  inner = rtl ? inner.adjusted(chipRoom + 12, 0, 0, 0) : inner.adjusted(0, 0, -(chipRoom + 12), 0);

  // The dates, then the customer and the items.
  const QRect dates = atEnd(inner, 190);
  painter->setPen(AppColors::secondaryText);
  painter->setFont(pixelFont(option.font, 12, false));
  drawElidedText(painter, dates.adjusted(0, 6, 0, -dates.height() / 2),
           leftToRight(QStringLiteral("Du ") + formatWeekdayDate(view.rental.startDate.date())), start);
  painter->setPen(AppColors::text);
  painter->setFont(pixelFont(option.font, 12, true));
  drawElidedText(painter, dates.adjusted(0, dates.height() / 2, 0, -6),
           leftToRight(QStringLiteral("Au ") + formatDayMonthTime(view.rental.dueDate)), start);
  // The texts get all that remains after the dates (190 and a gap of 10), so this is the column
  // that grows or shrinks with the list's width.
  const QRect texts = rtl ? inner.adjusted(200, 0, 0, 0) : inner.adjusted(0, 0, -200, 0);
  painter->setPen(AppColors::text);
  painter->setFont(pixelFont(option.font, 15, true));
  drawElidedText(painter, texts.adjusted(0, 6, 0, -texts.height() / 2),
           view.rental.reference + QStringLiteral(" · ") + isolated(view.rental.customerName), start);
  painter->setPen(AppColors::secondaryText);
  painter->setFont(pixelFont(option.font, 13, false));
  drawElidedText(painter, texts.adjusted(0, texts.height() / 2, 0, -6), view.itemsLabel(), start);
  painter->restore();
}

}  // namespace zivora::app
