// Paints one event order of the list as a card: the due day in the status colour, the customer and articles, the status chip and the amounts.
#pragma once

#include <QDateTime>
#include <QStyledItemDelegate>
#include <functional>

namespace zivora::app {

struct EventOrderView;

class EventOrderRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 104;

  using Row = std::function<const EventOrderView&(int row)>;
  using Clock = std::function<QDateTime()>;
  EventOrderRowDelegate(Row row, Clock clock, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Row row_;
  Clock clock_;
};

}  // namespace zivora::app
