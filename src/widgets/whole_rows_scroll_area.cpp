#include "widgets/whole_rows_scroll_area.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>

namespace zivora {

WholeRowsScrollArea::WholeRowsScrollArea(std::function<bool(const QWidget&)> isRow, QWidget* parent)
    : QScrollArea(parent), isRow_(std::move(isRow)) {
  setFocusPolicy(Qt::NoFocus);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &WholeRowsScrollArea::keepRowsWhole);
  // The content grew, shrank or was laid out again.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &WholeRowsScrollArea::keepRowsWhole);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && widget() && widget()->isAncestorOf(now)) showWhole(*now);
  });
}

bool WholeRowsScrollArea::isText(const QWidget& widget) {
  const auto* label = qobject_cast<const QLabel*>(&widget);
  return label && !label->text().isEmpty();
}

void WholeRowsScrollArea::layOutNow() {
  QWidget* content = widget();
  if (!content) return;
  // Found parents first: walked backwards, each layout takes its new size before the one around it.
  const QList<QWidget*> parts = content->findChildren<QWidget*>();
  for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
    if ((*part)->layout()) (*part)->layout()->activate();
  }
  if (content->layout()) content->layout()->activate();
  // The area gives the content its new height.
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &request);
}

void WholeRowsScrollArea::showWhole(const QWidget& shown, const QWidget* below) {
  const QWidget* content = widget();
  if (!content || !content->isAncestorOf(&shown)) return;
  QRect span = spanOf(shown);
  if (below && content->isAncestorOf(below)) span |= inContent(*below);
  for (const QRect& less : {spanOf(shown), inContent(shown)}) {
    if (span.height() > viewport()->height()) span = less;
  }
  QScrollBar* bar = verticalScrollBar();
  if (span.top() < bar->value()) {
    bar->setValue(span.top());
    return;
  }
  // Scrolled down until it ends above the area's end, its top kept in view; the end moves up again where the blank
  // under the rows grows.
  const int bottom = span.top() + span.height();
  while (bar->value() + viewport()->height() < bottom && bar->value() < std::min(span.top(), bar->maximum())) {
    bar->setValue(std::min(span.top(), bottom - viewport()->height()));
  }
}

bool WholeRowsScrollArea::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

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

QRect WholeRowsScrollArea::inContent(const QWidget& part) const {
  return QRect(part.mapTo(widget(), QPoint()), part.size());
}

QRect WholeRowsScrollArea::spanOf(const QWidget& shown) const {
  const QWidget* content = widget();
  const int height = viewport()->height() + blank_;
  for (const QWidget* holder = &shown; holder != content; holder = holder->parentWidget()) {
    if (isRow_(*holder) && holder->height() <= height) return inContent(*holder);
  }
  QRect span = inContent(shown);
  for (const QLabel* caption : content->findChildren<QLabel*>()) {
    if (caption->buddy() == &shown && caption->isVisibleTo(content)) span |= inContent(*caption);
  }
  return span;
}

void WholeRowsScrollArea::keepRowsWhole() {
  const QWidget* content = widget();
  if (keeping_ || !content) return;
  // The height and bottom edge the area would have with no blank, in the content.
  const int height = viewport()->height() + blank_;
  const int edge = verticalScrollBar()->value() + height;
  int blank = 0;
  for (const QWidget* row : content->findChildren<QWidget*>()) {
    // A row taller than the area can never show whole: it is left as it falls.
    if (!row->isVisibleTo(content) || row->height() > height || !isRow_(*row)) continue;
    const int top = row->mapTo(content, QPoint()).y();
    if (top < edge && edge < top + row->height()) blank = std::max(blank, edge - top);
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
