/*
 * Paints several actions in one table cell and answers clicks and tooltips on them without child
 * widgets. `layout` works out the places afresh for each call, and painting, clicking and hovering
 * all go through it, so they agree on where an action is. An action's number is its position in
 * `actions_`, hidden ones included, and that same number goes to `shown_` and out through
 * `triggered`.
 */
#include "widgets/row_actions_delegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "widgets/app_icon.h"
#include "widgets/card_painting.h"

namespace zivora {

namespace {

constexpr int kIcon = 20;
constexpr int kSlot = 30;
constexpr int kLabelPadding = 10;
constexpr int kLabelGap = 6;

// Used for both measuring and painting, so that the width reserved for a label is that of its bold
// text.
QFont labelFont(const QFont& cellFont) {
  QFont font = cellFont;
  font.setBold(true);
  return font;
}

}  // namespace

RowActionsDelegate::RowActionsDelegate(std::vector<Action> actions, std::function<bool(int, int)> shown,
                                       QObject* parent)
    : GroundedDelegate(parent), actions_(std::move(actions)), shown_(std::move(shown)) {}

// A label 60 pixels wide needs 10 + 20 + 6 + 60 + 2 + 10 = 108 pixels, two of them spare; an
// action without label takes one slot of 30.
int RowActionsDelegate::widthOf(const Action& action, const QFont& font) const {
  if (!action.labelled) return kSlot;
  return kLabelPadding + kIcon + kLabelGap + QFontMetrics(labelFont(font)).horizontalAdvance(action.tooltip) + 2 +
         kLabelPadding;
}

// In a cell from x = 100 that is 200 wide, two plain icons start at 104 and 136, or at 266 and 234
// from right to left. QRect's `right()` is the last pixel inside, hence the + 1.
std::vector<std::pair<int, QRect>> RowActionsDelegate::layout(const QStyleOptionViewItem& option, int row) const {
  std::vector<std::pair<int, QRect>> places;
  const QRect& cell = option.rect;
  // From the edge the row reads from, as its other cells: the right one in Arabic.
  const bool rightToLeft = option.direction == Qt::RightToLeft;
  int from = 4;
  for (int action = 0; action < int(actions_.size()); ++action) {
    // A hidden action takes no room: the next one moves up, but keeps its own number.
    if (!shown_(row, action)) continue;
    const int width = widthOf(actions_[size_t(action)], option.font);
    const int x = rightToLeft ? cell.right() + 1 - from - width : cell.left() + from;
    places.emplace_back(action, QRect(x, cell.center().y() - kSlot / 2, width, kSlot));
    from += width + 2;
  }
  return places;
}

// Gives the action's number, or -1 in the gaps and the empty rest of the cell.
int RowActionsDelegate::actionAt(const QStyleOptionViewItem& option, int row, const QPoint& point) const {
  for (const auto& [action, rect] : layout(option, row)) {
    if (rect.contains(point)) return action;
  }
  return -1;
}

void RowActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  paintGround(painter, option, index);
  for (const auto& [action, rect] : layout(option, index.row())) {
    const Action& a = actions_[size_t(action)];
    if (!a.labelled) {
      // A slot of 30 less 5 on each side leaves exactly the 20 pixels of the icon.
      AppIcon::icon(a.icon, a.color, kIcon).paint(painter, rect.adjusted(5, 5, -5, -5));
      continue;
    }
    // The icon on the side the screen reads from, then the label.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(tinted(a.color, 20));
    painter->setPen(QPen(a.color, 1));
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    const QRect inner = rect.adjusted(kLabelPadding, 0, -kLabelPadding, 0);
    const QRect icon(rightToLeft ? inner.right() - kIcon + 1 : inner.left(), rect.center().y() - kIcon / 2, kIcon, kIcon);
    AppIcon::icon(a.icon, a.color, kIcon).paint(painter, icon);
    // The label is centred in what is left beside the icon and its gap.
    const QRect text = rightToLeft ? inner.adjusted(0, 0, -(kIcon + kLabelGap), 0) : inner.adjusted(kIcon + kLabelGap, 0, 0, 0);
    painter->setFont(labelFont(option.font));
    painter->setPen(a.color);
    drawOwnText(painter, text, Qt::AlignCenter, a.tooltip);
    painter->restore();
  }
}

// Counts every action, shown or not, so the width suits a row that offers them all. Two plain
// icons give 8 + 32 + 32 = 72 by 38.
QSize RowActionsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  int width = 8;
  for (const Action& action : actions_) width += widthOf(action, option.font) + 2;
  return {width, kSlot + 8};
}

bool RowActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
  // Acts on the release alone; other events, and releases outside an action, are reported as not
  // handled.
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const int action = actionAt(option, index.row(), mouse->position().toPoint());
  if (action < 0) return false;
  emit triggered(index.row(), action);
  return true;
}

bool RowActionsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  const int action = actionAt(option, index.row(), event->pos());
  // Between the actions, the cell's ordinary tooltip applies.
  if (action < 0) return QStyledItemDelegate::helpEvent(event, view, option, index);
  QToolTip::showText(event->globalPos(), actions_[size_t(action)].tooltip, view);
  return true;
}

}  // namespace zivora
