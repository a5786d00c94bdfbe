/*
 * Paints a cell in layers: the ground first, then the empty track, the filled part and the text in
 * what width remains. barOf works out the bar's place from the cell and the reading direction, and
 * paint lays the text out from its result, so both mirror together.
 */
#include "widgets/gauge_delegate.h"

#include <QPainter>
#include <algorithm>

#include "config/app_colors.h"
#include "widgets/card_painting.h"

namespace zivora {

namespace {

constexpr int barWidth = 80;
constexpr int barHeight = 8;
constexpr int margin = 8;
constexpr int gap = 8;

}  // namespace

GaugeDelegate::Bar GaugeDelegate::barOf(const QStyleOptionViewItem& option, double fraction) {
  const bool rightToLeft = option.direction == Qt::RightToLeft;
  // In a narrow cell the bar shrinks: 60 pixels leave 60 - 16 = 44, and under 16 it has no width.
  const int width = std::min(barWidth, std::max(0, option.rect.width() - 2 * margin));
  const int top = option.rect.center().y() - barHeight / 2;
  // QRect::right() is the last pixel inside, hence the + 1: in a cell from 0 to 199, right to
  // left, the track starts at 199 - 8 - 80 + 1 = 112 and ends at 191, 8 pixels from the edge.
  const QRect track(rightToLeft ? option.rect.right() - margin - width + 1 : option.rect.left() + margin, top, width,
                    barHeight);
  // A share of 0.25 fills 20 of 80 pixels; one above 1 fills the track and no more.
  const int full = int(std::lround(std::clamp(fraction, 0.0, 1.0) * width));
  const QRect filled(rightToLeft ? track.right() - full + 1 : track.left(), top, full, barHeight);
  return {track, filled};
}

void GaugeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant share = index.data(FractionRole);
  if (!share.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  paintGround(painter, option, index);
  const QColor colour = index.data(Qt::ForegroundRole).value<QColor>();
  const Bar bar = barOf(option, share.toDouble());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(AppColors::border);
  painter->drawRoundedRect(bar.track, barHeight / 2.0, barHeight / 2.0);
  // A share that rounds to no pixel, such as 0.005 of 80, leaves the bare track.
  if (bar.filled.width() > 0) {
    painter->setBrush(colour);
    painter->drawRoundedRect(bar.filled, barHeight / 2.0, barHeight / 2.0);
  }
  const bool rightToLeft = option.direction == Qt::RightToLeft;
  // Right to left, the text runs from the cell's left margin up to the gap before the track;
  // otherwise from the gap after the track to the right margin.
  const QRect text = rightToLeft ? QRect(option.rect.left() + margin, option.rect.top(),
                                         bar.track.left() - gap - option.rect.left() - margin, option.rect.height())
                                 : QRect(bar.track.right() + gap, option.rect.top(),
                                         option.rect.right() - margin - bar.track.right() - gap, option.rect.height());
  painter->setPen(colour);
  painter->setFont(option.font);
  drawElidedText(painter, text, index.data().toString(), rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  painter->restore();
}

}  // namespace zivora
