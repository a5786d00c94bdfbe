// Paints one online order of the list as a card: its number and status badge, the customer and articles, the total and a chevron.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace zivora {
struct LocalOrder;
}

namespace zivora::app {

class OrderRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 92;

  using Row = std::function<const LocalOrder&(int row)>;
  explicit OrderRowDelegate(Row row, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Row row_;
};

}  // namespace zivora::app
