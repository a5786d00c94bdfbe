/*
 * Draws a cell as a rounded chip and answers clicks and tooltips on it. The callback is asked for
 * the cell's chip again at each paint, size, click and help event, so nothing is cached and the
 * chip follows the model. Painting and hit tests both take their rectangles from the same layout
 * method, which keeps the clickable area on the drawn one. Copying itself is left to whoever
 * listens to the signal.
 */
#include "widgets/chip_delegate.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "widgets/app_icon.h"
#include "widgets/card_painting.h"

namespace zivora {

namespace {

constexpr int kIcon = 14;
constexpr int kGap = 4;
constexpr int kPadding = 8;
constexpr int kHeight = 24;

// Whole pixels measured off the screen round down; the painter may need a little more.
int textWidthOf(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text) + 4; }

}  // namespace

ChipDelegate::ChipDelegate(std::function<Chip(const QModelIndex&)> chipOf, QString copyTooltip, QObject* parent)
    : GroundedDelegate(parent), chipOf_(std::move(chipOf)), copyTooltip_(std::move(copyTooltip)) {}

ChipDelegate* ChipDelegate::statuses(QObject* parent) {
  return new ChipDelegate(
      [](const QModelIndex& index) {
        // White ink goes on this colour, so the model has to supply a foreground for the chip to
        // be readable.
        return Chip{.text = index.data().toString(), .colour = index.data(Qt::ForegroundRole).value<QColor>(), .filled = true};
      },
      QString(), parent);
}

// Measuring and painting must both use this font, or the text would be cut or padded wrongly.
QFont ChipDelegate::fontOf(const QStyleOptionViewItem& option, const Chip& chip) {
  QFont font = chip.monospace ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : option.font;
  // A tenth smaller than the cell's text, whether the theme sizes it in pixels or in points.
  if (option.font.pixelSize() > 0) {
    // A font sized in points reports a pixel size of -1, hence the two branches. 12 pixels give 10
    // (10.8 cut down), and 9 pixels stay at 9 instead of falling to 8.
    font.setPixelSize(std::max(9, int(option.font.pixelSize() * 0.9)));
  } else if (option.font.pointSizeF() > 0) {
    font.setPointSizeF(option.font.pointSizeF() * 0.9);
  }
  font.setBold(!chip.monospace);
  return font;
}

// Laid out from the side where the screen starts its lines; the text keeps its own direction.
ChipDelegate::Places ChipDelegate::places(const QStyleOptionViewItem& option, const Chip& chip) const {
  const int textWidth = textWidthOf(fontOf(option, chip), chip.text);
  const int iconWidth = chip.icon.isEmpty() ? 0 : kIcon + kGap;
  const int copyWidth = chip.copyText.isEmpty() ? 0 : kGap + kIcon;
  // The chip keeps 4 pixels free on each side of the cell and shrinks in a narrow column. With an
  // icon, a copy icon and a text 60 wide, it wants 8 + 18 + 60 + 18 + 8 = 112; a cell of 100 gives
  // it 92.
  const int width = std::min(kPadding + iconWidth + textWidth + copyWidth + kPadding, option.rect.width() - 8);
  const int top = option.rect.center().y() - kHeight / 2;
  const bool rightToLeft = option.direction == Qt::RightToLeft;
  const QRect chipRect(rightToLeft ? option.rect.right() - 4 - width : option.rect.left() + 4, top, width, kHeight);
  // Turns an offset from the chip's starting side into a rectangle, mirrored for right to left.
  // QRect::right() is the last pixel inside, hence the + 1: in a chip from 0 to 111, offset 8 and
  // length 14 give 90 to 103, again 8 pixels from the edge.
  const auto at = [&](int offset, int length) {
    return rightToLeft ? QRect(chipRect.right() - offset - length + 1, top, length, kHeight)
                       : QRect(chipRect.left() + offset, top, length, kHeight);
  };
  Places placed;
  placed.chip = chipRect;
  placed.icon = at(kPadding, iconWidth ? kIcon : 0);
  // The text alone gives way when the chip is cut: at the full 112 it has 60, at 92 it has 40, and
  // it stops at 0 in a very narrow cell.
  placed.text = at(kPadding + iconWidth, std::max(0, width - 2 * kPadding - iconWidth - copyWidth));
  placed.copy = copyWidth ? at(width - kPadding - kIcon, kIcon) : QRect();
  return placed;
}

void ChipDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const Chip chip = chipOf_(index);
  if (chip.text.isEmpty()) {
    // The base class is called by name to skip the chip and draw an ordinary cell.
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  paintGround(painter, option, index);
  const Places placed = places(option, chip);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QColor tint = chip.colour;
  // 30 out of 255 leaves a light wash under text drawn in the full colour.
  if (!chip.filled) tint.setAlpha(30);
  const QColor ink = chip.filled ? QColor(Qt::white) : chip.colour;
  painter->setPen(Qt::NoPen);
  painter->setBrush(tint);
  painter->drawRoundedRect(placed.chip, 6, 6);
  // The slots are as high as the chip, so the square icon is centred in them here.
  const auto iconRect = [](const QRect& slot) {
    return QRect(slot.left(), slot.center().y() - kIcon / 2, kIcon, kIcon);
  };
  if (!chip.icon.isEmpty()) AppIcon::icon(chip.icon, ink, kIcon).paint(painter, iconRect(placed.icon));
  painter->setFont(fontOf(option, chip));
  painter->setPen(ink);
  // The metrics are those of the font set just above, so the font must be set before the text is
  // shortened.
  const QString shown = painter->fontMetrics().elidedText(chip.text, Qt::ElideRight, placed.text.width());
  drawOwnText(painter, placed.text, Qt::AlignCenter, shown);
  if (!chip.copyText.isEmpty()) {
    AppIcon::icon(QStringLiteral("content_copy"), ink, kIcon).paint(painter, iconRect(placed.copy));
  }
  painter->restore();
}

QSize ChipDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const Chip chip = chipOf_(index);
  if (chip.text.isEmpty()) return QStyledItemDelegate::sizeHint(option, index);
  const int textWidth = textWidthOf(fontOf(option, chip), chip.text);
  // The same sum as in the layout, plus the 8 pixels it takes off the cell, so a column of this
  // width shows the whole text: 112 + 8 = 120 for the example there.
  return {textWidth + 2 * kPadding + (chip.icon.isEmpty() ? 0 : kIcon + kGap) +
              (chip.copyText.isEmpty() ? 0 : kIcon + kGap) + 8,
          kHeight + 8};
}

bool ChipDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const Chip chip = chipOf_(index);
  if (chip.copyText.isEmpty()) return false;
  // The whole chip answers the tap, not just its copy icon. A release elsewhere in the cell
  // returns false and keeps its usual handling.
  if (!places(option, chip).chip.contains(static_cast<QMouseEvent*>(event)->position().toPoint())) return false;
  emit copyAsked(index.row(), chip.copyText);
  return true;
}

bool ChipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  const Chip chip = chipOf_(index);
  // Outside the chip, or with nothing to copy, the model's own tooltip still shows.
  if (chip.copyText.isEmpty() || !places(option, chip).chip.contains(event->pos())) {
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  QToolTip::showText(event->globalPos(), copyTooltip_, view);
  return true;
}

}  // namespace zivora
