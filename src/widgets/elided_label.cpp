/*
 * Keeps the whole text in fullText_ and hands QLabel a copy cut to the current width, made again
 * at each new text and each resize. The size hints measure the whole text, so a cut label still
 * asks for the room it would like.
 */
#include "widgets/elided_label.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

#include "widgets/card_painting.h"

namespace zivora {

ElidedLabel::ElidedLabel(int maxLines, QWidget* parent) : QLabel(parent), maxLines_(std::max(1, maxLines)) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setWordWrap(maxLines_ > 1);
}

void ElidedLabel::setFullText(const QString& text) {
  fullText_ = text;
  setToolTip(text);
  setAccessibleName(text);
  elide();
  updateGeometry();
}

QSize ElidedLabel::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.averageCharWidth() * 4, metrics.lineSpacing() * (fullText_.isEmpty() ? 1 : lines())};
}

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(fullText_), metrics.lineSpacing() * lines()};
}

int ElidedLabel::lines() const {
  if (maxLines_ == 1 || width() <= 0) return 1;
  const QFontMetrics metrics(font());
  // All or nothing: with maxLines_ 3, a text 250 wide in a label 200 wide asks for three lines,
  // though two might hold it.
  return metrics.horizontalAdvance(fullText_) > width() ? maxLines_ : 1;
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() { QLabel::setText(fittedLines(fullText_, font(), std::max(1, width()), maxLines_).join(u'\n')); }

}  // namespace zivora
