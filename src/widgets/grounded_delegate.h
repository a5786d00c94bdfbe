// A delegate that draws what some of its cells hold itself, on the ground the list gives every cell.
#pragma once

#include <QStyledItemDelegate>

namespace zivora {

class GroundedDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // The cell of `index` as the list draws it (its background, its selection, its focus) without its text, icon or
  // check mark, for the delegate to draw its content over. The cell's own model data is read afresh: a delegate keeps
  // what it read for the last cell, and a cell painted from no index would show that cell's text again.
  void paintGround(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace zivora
