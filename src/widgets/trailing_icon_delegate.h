// Table cells that may show a small icon after their text, such as the copy mark beside a reference: the model gives
// it as a QIcon under TrailingIconRole.
#pragma once

#include <QStyledItemDelegate>

namespace zivora {

class TrailingIconDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int TrailingIconRole = Qt::UserRole + 0x100;

  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace zivora
