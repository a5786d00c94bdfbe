/*
 * Draws a three-quarter ring whose start angle follows an endless animation: each new value asks
 * for a repaint, and showing or hiding the widget starts or stops it.
 */
#include "widgets/busy_spinner.h"

#include <QPainter>

namespace zivora {

BusySpinner::BusySpinner(int diameter, qreal strokeWidth, const QColor& color, QWidget* parent)
    : QWidget(parent), diameter_(diameter), strokeWidth_(strokeWidth), color_(color) {
  setFixedSize(diameter, diameter);
  setAttribute(Qt::WA_TranslucentBackground);
  turn_.setStartValue(0);
  turn_.setEndValue(360);
  turn_.setDuration(1000);
  turn_.setLoopCount(-1);
  connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QSize BusySpinner::sizeHint() const { return {diameter_, diameter_}; }

void BusySpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(color_, strokeWidth_);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  // The pen straddles its path: a stroke of 4 moves the ring in by 2, or its outer half would be
  // cut off.
  const qreal inset = strokeWidth_ / 2;
  const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // QPainter counts sixteenths of a degree, counter-clockwise: the minus turns the ring clockwise,
  // and 90 gives -1440.
  const int start = -turn_.currentValue().toInt() * 16;
  painter.drawArc(ring, start, 270 * 16);
}

void BusySpinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  turn_.start();
}

void BusySpinner::hideEvent(QHideEvent* event) {
  turn_.stop();
  QWidget::hideEvent(event);
}

}  // namespace zivora
