#include "widgets/elided_label.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QTextLayout>
#include <algorithm>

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
  return metrics.horizontalAdvance(fullText_) > width() ? maxLines_ : 1;
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

// Fills the first lines word by word and cuts the last one.
void ElidedLabel::elide() {
  const QFontMetrics metrics(font());
  const int available = std::max(1, width());
  if (maxLines_ == 1) {
    QLabel::setText(metrics.elidedText(fullText_, Qt::ElideRight, available));
    return;
  }
  QTextLayout layout(fullText_, font());
  layout.beginLayout();
  QString shown;
  for (int line = 0; line < maxLines_; ++line) {
    QTextLine text = layout.createLine();
    if (!text.isValid()) break;
    text.setLineWidth(available);
    const QString part = fullText_.mid(text.textStart(), text.textLength());
    if (line == maxLines_ - 1) {
      shown += metrics.elidedText(fullText_.mid(text.textStart()), Qt::ElideRight, available);
    } else {
      shown += part;
    }
  }
  layout.endLayout();
  QLabel::setText(shown);
}

}  // namespace zivora
