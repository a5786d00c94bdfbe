#include "widgets/fixed_width_column.h"

#include <QLayout>

namespace zivora {

FixedWidthColumn::FixedWidthColumn(int width, QWidget* parent) : QWidget(parent) { setFixedWidth(width); }

QSize FixedWidthColumn::sizeHint() const {
  return layout() ? QSize(width(), layout()->totalHeightForWidth(width())) : QWidget::sizeHint();
}

QSize FixedWidthColumn::minimumSizeHint() const {
  return layout() ? QSize(width(), layout()->totalMinimumHeightForWidth(width())) : QWidget::minimumSizeHint();
}

}  // namespace zivora
