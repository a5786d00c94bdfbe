/*
 * Shows the model's cells as a scrolling grid of cards and reports the chosen product. A resize
 * sets the model's column count and layOut() then sizes the cells; a model reset runs layOut()
 * again. Mouse clicks, finger taps and keys all end in choose(), the one place that emits
 * productChosen.
 */
#include "modules/pos/views/product_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "modules/pos/views/product_grid_model.h"

namespace zivora::app {

// A width of 900 gives 5 columns; 300 would give 1 and is raised to 2.
int ProductGridView::columnsFor(int width) { return std::clamp(width / cardWidth, 2, 8); }

ProductGridView::ProductGridView(ProductGridModel& model, QWidget* parent) : QTableView(parent), model_(model) {
  setModel(&model_);
  setShowGrid(false);
  setFrameShape(QFrame::NoFrame);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The style's own minimum could otherwise keep sections larger than layOut() asks for.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setStyleSheet(QStringLiteral("QTableView { background: transparent; } QTableView::item { padding: 0; }"
                               "QTableView::item:selected { background: transparent; }"));
  viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
  connect(this, &QTableView::clicked, this, &ProductGridView::choose);
  connect(&model_, &QAbstractItemModel::modelReset, this, &ProductGridView::layOut);
}

void ProductGridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  model_.setColumns(columnsFor(width()));
  // setColumns() does nothing when the count is unchanged, yet the cells still have to follow the
  // new width.
  layOut();
}

// The cards share the viewport's width; a card's height follows from its width.
void ProductGridView::layOut() {
  const int columns = model_.columns();
  const int available = viewport()->width();
  // A viewport of 706 px with 4 columns gives cells of 176, 176, 176 and 178. The card height is
  // then (176 - 10) / 1.1, cut to 150, the row 160 and a scroll step 40.
  const int cell = std::max(1, available / columns);
  for (int column = 0; column < columns; ++column) {
    // The last column takes what the division left.
    setColumnWidth(column, column == columns - 1 ? available - cell * (columns - 1) : cell);
  }
  const int cardHeight = int((cell - 10) / 1.1);
  verticalHeader()->setDefaultSectionSize(cardHeight + 10);
  verticalScrollBar()->setSingleStep(std::max(1, (cardHeight + 10) / 4));
}

// A finger that moves drags the grid; one that stays put taps the card under it.
bool ProductGridView::viewportEvent(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd) {
    return QTableView::viewportEvent(event);
  }
  auto* touch = static_cast<QTouchEvent*>(event);
  if (touch->points().isEmpty()) return true;
  const QPointF at = touch->points().constFirst().position();
  if (type == QEvent::TouchBegin) {
    touchStart_ = at;
    touchLast_ = at;
    dragging_ = false;
  } else if (type == QEvent::TouchUpdate) {
    // Only vertical movement counts. Once set, `dragging_` lasts until the next touch begins, so
    // returning to the start does not turn a drag into a tap.
    if (!dragging_ && std::abs(at.y() - touchStart_.y()) > dragDistance) dragging_ = true;
    // Moves by the step since the last event: a finger going up from 300 to 285 adds 15 to the
    // scroll value.
    if (dragging_) verticalScrollBar()->setValue(verticalScrollBar()->value() - int(at.y() - touchLast_.y()));
    touchLast_ = at;
  } else if (!dragging_) {
    choose(indexAt(at.toPoint()));
  }
  // Qt makes mouse events out of touches nobody accepts, and those could choose the card a second
  // time.
  event->accept();
  return true;
}

void ProductGridView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentIndex().isValid()) {
    choose(currentIndex());
    return;
  }
  QTableView::keyPressEvent(event);
}

void ProductGridView::choose(const QModelIndex& index) {
  // Empty cells and invalid indexes give no value, so a tap beside the cards chooses nothing.
  const QVariant position = model_.data(index, ProductGridModel::ProductRole);
  if (position.isValid()) emit productChosen(position.toInt());
}

}  // namespace zivora::app
