/*
 * Passes the content's height on as the area's own size hint, so the surrounding layout decides
 * whether anything has to scroll. A layout request of the content makes the area announce a new
 * hint. A change of the scroll range or of the reading direction sets the content's margins anew.
 */
#include "widgets/fitted_scroll_area.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

#include "config/app_colors.h"
#include "config/slim_scroll_bar.h"

namespace zivora {

namespace {

constexpr int scrollBarGap = 12;

}  // namespace

FittedScrollArea::FittedScrollArea(QWidget* content, int width, int minimumHeight, QWidget* parent)
    : QScrollArea(parent), minimumHeight_(minimumHeight) {
  setFixedWidth(width);
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }") +
                slimScrollBarStyle(Qt::Vertical, 8, AppColors::pageBackground, AppColors::mutedText));
  setWidget(content);
  content->installEventFilter(this);
  // Connected after setWidget, because makeRoomForScrollBar uses widget() without a null check.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &FittedScrollArea::makeRoomForScrollBar);
}

QSize FittedScrollArea::sizeHint() const { return {maximumWidth(), contentHeight()}; }

// With a minimumHeight_ of 200, content 500 high may shrink to 200, while content 120 high keeps
// its 120.
QSize FittedScrollArea::minimumSizeHint() const { return {maximumWidth(), std::min(contentHeight(), minimumHeight_)}; }

int FittedScrollArea::contentHeight() const {
  const QWidget* content = widget();
  return content->hasHeightForWidth() ? content->heightForWidth(maximumWidth()) : content->sizeHint().height();
}

void FittedScrollArea::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) makeRoomForScrollBar();
  QScrollArea::changeEvent(event);
}

void FittedScrollArea::makeRoomForScrollBar() {
  const int gap = verticalScrollBar()->maximum() > 0 ? scrollBarGap : 0;
  // The bar stands at the end side: the right, or the left from right to left.
  const bool mirrored = layoutDirection() == Qt::RightToLeft;
  const QMargins room(mirrored ? gap : 0, 0, mirrored ? 0 : gap, 0);
  // New margins can change the content's height, hence the scroll range, and lead back here;
  // margins that already match end the round.
  if (widget()->contentsMargins() != room) widget()->setContentsMargins(room);
}

bool FittedScrollArea::eventFilter(QObject* watched, QEvent* event) {
  // The content changed its size: so does the height this area asks for.
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace zivora
