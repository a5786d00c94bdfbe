// Paints one rental of the list as a card: a bar and a chip in the status colour, the customer and items, the dates and the amounts.
#pragma once

#include <QDateTime>
#include <QStyledItemDelegate>
#include <functional>

namespace zivora::app {

struct RentalView;

class RentalRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 96;

  using Row = std::function<const RentalView&(int row)>;
  using Clock = std::function<QDateTime()>;
  RentalRowDelegate(Row row, Clock clock, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Row row_;
  Clock clock_;
};

}  // namespace zivora::app
