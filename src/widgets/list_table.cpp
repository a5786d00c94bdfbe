#include "widgets/list_table.h"

#include <QApplication>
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
  // A double click activates the row (where the style does not activate on a single click), so it
  // needs no connection of its own.
  connect(this, &QTableView::activated, this, &ListTable::open);
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (model() && index.column() == model()->columnCount() - 1) open(index);
  });
}

void ListTable::open(const QModelIndex& index) {
  if (index == lastOpened_ && sinceOpened_.isValid() && !sinceOpened_.hasExpired(QApplication::doubleClickInterval())) {
    return;
  }
  // Kept before the page answers: a list reloaded meanwhile turns the kept index invalid instead
  // of leaving it pointing at another row.
  lastOpened_ = index;
  emit opened(index.row());
  // Counted from the end of the page's answer: a dialog run in place holds this call while it is open.
  sinceOpened_.start();
}

}  // namespace zivora
