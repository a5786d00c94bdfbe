/*
 * Draws an item's cell through the widget's style with its content stripped, leaving the ground
 * for a subclass to paint over.
 */
#include "widgets/grounded_delegate.h"

#include <QApplication>
#include <QStyle>

namespace zivora {

void GroundedDelegate::paintGround(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  // Cleared only after `initStyleOption`, which fills the text and icon from the index and would
  // bring them back.
  cell.text.clear();
  cell.icon = QIcon();
  cell.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                     QStyleOptionViewItem::HasCheckIndicator);
  const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

}  // namespace zivora
