#include "widgets/list_table.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>

namespace zivora {

ListTable::ListTable(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // A row is one line: a text too long for its cell is cut with an ellipsis at its own end, never wrapped into
  // lines the row has no height for.
  setWordWrap(false);
  // A double click activates the row (where the style does not activate on a single click), so it
  // needs no connection of its own.
  connect(this, &QTableView::activated, this, &ListTable::open);
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (model() && index.column() == model()->columnCount() - 1) open(index);
  });
}

// A list that takes the focus with its window, or back from a dialog, stays at rest: only a walk into it with the
// keyboard makes its first cell the current one, framed. The arrows still start from the first row.
void ListTable::focusInEvent(QFocusEvent* event) {
  const bool hadCurrent = currentIndex().isValid();
  QTableView::focusInEvent(event);
  if (hadCurrent || !selectionModel() || !model()) return;
  const bool walkedIn = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  if (!walkedIn) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  } else if (!currentIndex().isValid() && model()->rowCount() > 0) {
    // The view frames its first cell only the first time it takes the focus.
    selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
  }
}

void ListTable::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (!model() || model()->columnCount() == 0) return;
  const int first = std::max(0, rowAt(0));
  const int last = rowAt(viewport()->height() - 1) < 0 ? model()->rowCount() - 1 : rowAt(viewport()->height() - 1);
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  for (int row = first; row <= last; ++row) {
    const QVariant colour = model()->index(row, 0).data(OutlineRole);
    if (colour.metaType().id() != QMetaType::QColor || isRowHidden(row)) continue;
    const QRect whole(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    painter.setPen(QPen(colour.value<QColor>(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(whole).adjusted(1, 1, -1, -1), 6, 6);
  }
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
