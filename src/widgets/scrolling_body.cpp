#include "widgets/scrolling_body.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>

namespace zivora {

namespace {

// Scrolls down only: never narrower than its content, beside its scroll bar, so that nothing is cut at its sides.
class DownwardScroll final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

  // As large as its content is now (the base class keeps the first size it saw), within its usual bounds.
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    const int line = fontMetrics().height();
    return (widget()->sizeHint() + QSize(frame, frame)).boundedTo(QSize(36 * line, 24 * line));
  }

  QSize minimumSizeHint() const override {
    const QSize least = QScrollArea::minimumSizeHint();
    if (!widget()) return least;
    return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
            least.height()};
  }
};

}  // namespace

QScrollArea* scrollingBody(QWidget* content, QWidget* parent) {
  auto* scroll = new DownwardScroll(parent);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  return scroll;
}

}  // namespace zivora
