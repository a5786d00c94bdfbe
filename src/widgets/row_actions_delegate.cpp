#include "widgets/row_actions_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "widgets/app_icon.h"

namespace zivora {

namespace {

constexpr int kIcon = 20;
constexpr int kSlot = 30;

}  // namespace

RowActionsDelegate::RowActionsDelegate(std::vector<Action> actions, std::function<bool(int, int)> shown,
                                       QObject* parent)
    : GroundedDelegate(parent), actions_(std::move(actions)), shown_(std::move(shown)) {}

std::vector<std::pair<int, QRect>> RowActionsDelegate::layout(const QRect& cell, int row) const {
  std::vector<std::pair<int, QRect>> places;
  int x = cell.left() + 4;
  for (int action = 0; action < int(actions_.size()); ++action) {
    if (!shown_(row, action)) continue;
    places.emplace_back(action, QRect(x, cell.center().y() - kSlot / 2, kSlot, kSlot));
    x += kSlot + 2;
  }
  return places;
}

int RowActionsDelegate::actionAt(const QRect& cell, int row, const QPoint& point) const {
  for (const auto& [action, rect] : layout(cell, row)) {
    if (rect.contains(point)) return action;
  }
  return -1;
}

void RowActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  paintGround(painter, option, index);
  for (const auto& [action, rect] : layout(option.rect, index.row())) {
    const Action& a = actions_[size_t(action)];
    AppIcon::icon(a.icon, a.color, kIcon).paint(painter, rect.adjusted(5, 5, -5, -5));
  }
}

QSize RowActionsDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {int(actions_.size()) * (kSlot + 2) + 8, kSlot + 8};
}

bool RowActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const int action = actionAt(option.rect, index.row(), mouse->position().toPoint());
  if (action < 0) return false;
  emit triggered(index.row(), action);
  return true;
}

bool RowActionsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  const int action = actionAt(option.rect, index.row(), event->pos());
  if (action < 0) return QStyledItemDelegate::helpEvent(event, view, option, index);
  QToolTip::showText(event->globalPos(), actions_[size_t(action)].tooltip, view);
  return true;
}

}  // namespace zivora
