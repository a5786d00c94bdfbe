#include "widgets/fixed_width_column.h"

#include <QLayout>

namespace zivora {

FixedWidthColumn::FixedWidthColumn(int width, QWidget* parent) : QWidget(parent) { setFixedWidth(width); }

// A layout without wrapped text has no height for a width (it answers -1): its plain heights serve.
int FixedWidthColumn::heightAt(const QLayout& layout, int width) {
  return layout.hasHeightForWidth() ? layout.totalHeightForWidth(width) : layout.totalSizeHint().height();
}

QSize FixedWidthColumn::sizeHint() const {
  if (!layout()) return QWidget::sizeHint();
  return {width(), heightAt(*layout(), width())};
}

QSize FixedWidthColumn::minimumSizeHint() const {
  if (!layout()) return QWidget::minimumSizeHint();
  return {width(), layout()->hasHeightForWidth() ? layout()->totalMinimumHeightForWidth(width())
                                                 : layout()->totalMinimumSize().height()};
}

}  // namespace zivora
