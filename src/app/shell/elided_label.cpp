/*
 * Paints a label's text shortened to the width at hand, while text() keeps it whole.
 */
#include "app/shell/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace zivora::app {

// The zero width lets a layout squeeze the label narrower than its text.
QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                        shown, foregroundRole());
}

}  // namespace zivora::app
