/*
 * Places items line by line in left-to-right coordinates, then mirrors each rectangle within the
 * row for a right-to-left parent. Measuring and placing go through the same loop, so the height
 * given for a width is the one the items then take. The layout owns its items and deletes those
 * still in it.
 */
#include "widgets/wrapping_row.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace zivora {

WrappingRow::WrappingRow(int spacing, QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(spacing);
}

WrappingRow::~WrappingRow() { qDeleteAll(items_); }

void WrappingRow::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* WrappingRow::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// As narrow as its widest widget: the row asks for no width of its own and takes what it is given.
QSize WrappingRow::sizeHint() const { return minimumSize(); }

QSize WrappingRow::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  return size;
}

void WrappingRow::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  place(rect, true);
}

int WrappingRow::place(const QRect& rect, bool move) const {
  int x = 0;
  int y = 0;
  int lineHeight = 0;
  for (QLayoutItem* item : items_) {
    const QSize hint = item->sizeHint().boundedTo(QSize(rect.width(), item->sizeHint().height()));
    // An item that starts a line stays there whatever its width. With a width of 100 and a spacing
    // of 10, items of 40, 40 and 30 start at 0 and 50, then the third would start at 100 and moves
    // down a line.
    if (x > 0 && x + hint.width() > rect.width()) {
      x = 0;
      y += lineHeight + spacing();
      lineHeight = 0;
    }
    if (move) {
      const QRect logical(rect.left() + x, rect.top() + y, hint.width(), hint.height());
      item->setGeometry(QStyle::visualRect(parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight, rect,
                                           logical));
    }
    x += hint.width() + spacing();
    lineHeight = std::max(lineHeight, hint.height());
  }
  return y + lineHeight;
}

}  // namespace zivora
