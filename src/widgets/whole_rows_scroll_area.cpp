#include "widgets/whole_rows_scroll_area.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>

namespace zivora {

WholeRowsScrollArea::WholeRowsScrollArea(std::function<bool(const QWidget&)> isRow, QWidget* parent)
    : QScrollArea(parent), isRow_(std::move(isRow)) {
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &WholeRowsScrollArea::keepRowsWhole);
  // The content grew, shrank or was laid out again.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &WholeRowsScrollArea::keepRowsWhole);
}

bool WholeRowsScrollArea::isText(const QWidget& widget) {
  const auto* label = qobject_cast<const QLabel*>(&widget);
  return label && !label->text().isEmpty();
}

void WholeRowsScrollArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  keepRowsWhole();
}

bool WholeRowsScrollArea::eventFilter(QObject* watched, QEvent* event) {
  // Laid out again, the content's rows may stand elsewhere: looked at once the layout has placed them.
  if (watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
    QMetaObject::invokeMethod(this, &WholeRowsScrollArea::keepRowsWhole, Qt::QueuedConnection);
  }
  return QScrollArea::eventFilter(watched, event);
}

void WholeRowsScrollArea::keepRowsWhole() {
  const QWidget* content = widget();
  if (keeping_ || !content) return;
  // The height and bottom edge the area would have with no blank, in the content.
  const int height = viewport()->height() + blank_;
  const int edge = verticalScrollBar()->value() + height;
  const QWidget* focused = QApplication::focusWidget();
  int blank = 0;
  for (const QWidget* row : content->findChildren<QWidget*>()) {
    // A row taller than the area can never show whole: it is left as it falls.
    if (!row->isVisibleTo(content) || row->height() > height || !isRow_(*row)) continue;
    const int top = row->mapTo(content, QPoint()).y();
    if (top >= edge || edge >= top + row->height()) continue;
    // The row that holds the focus comes whole into view rather than out of it.
    if (focused && (row == focused || row->isAncestorOf(focused))) {
      verticalScrollBar()->setValue(verticalScrollBar()->value() + top + row->height() - edge);
      return;
    }
    blank = std::max(blank, edge - top);
  }
  if (blank == blank_) return;
  const int value = verticalScrollBar()->value();
  keeping_ = true;
  blank_ = blank;
  setViewportMargins(0, 0, 0, blank_);
  keeping_ = false;
  // A shorter range may have moved the content: another look at where the edge now falls.
  if (verticalScrollBar()->value() != value) keepRowsWhole();
}

}  // namespace zivora
