#include "widgets/trailing_icon_delegate.h"

#include <QIcon>

namespace zivora {

void TrailingIconDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const QVariant trailing = index.data(TrailingIconRole);
  if (!trailing.canConvert<QIcon>()) return;
  option->features |= QStyleOptionViewItem::HasDecoration;
  option->icon = trailing.value<QIcon>();
  // After the text in its reading order: the style mirrors the side on a right-to-left screen.
  option->decorationPosition = QStyleOptionViewItem::Right;
}

}  // namespace zivora
