#include "widgets/list_table.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace zivora {

namespace {

// Cells keep the direction of their own text, so that "#R7" or "1 500 DA" read the same on an
// Arabic screen; they still hug the side where the screen starts its lines.
class CellDirection final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool screenRightToLeft = option->direction == Qt::RightToLeft;
    option->direction = option->text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    option->displayAlignment = Qt::AlignVCenter | Qt::AlignAbsolute | (screenRightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  }
};

}  // namespace

ListTable::ListTable(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  setItemDelegate(new CellDirection(this));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  connect(this, &QTableView::activated, this, [this](const QModelIndex& index) { emit opened(index.row()); });
  connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { emit opened(index.row()); });
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (model() && index.column() == model()->columnCount() - 1) emit opened(index.row());
  });
}

}  // namespace zivora
