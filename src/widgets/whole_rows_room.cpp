/*
 * Ends a list between two rows by changing the bottom margin of the layout that holds it. A resize
 * of the room refits at once, while a change in the list's content, seen through an event filter,
 * refits later from the event loop. The list must have its content widget before it is handed
 * over, as the filter is installed on it.
 */
#include "widgets/whole_rows_room.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace zivora {

WholeRowsRoom::WholeRowsRoom(QScrollArea* list, QWidget* parent) : QWidget(parent), list_(list) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(list_);
  list_->widget()->installEventFilter(this);
}

void WholeRowsRoom::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fit();
}

bool WholeRowsRoom::eventFilter(QObject* watched, QEvent* event) {
  // Rows added, removed or laid out again: looked at once the content's layout has placed them.
  if (watched == list_->widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
    QMetaObject::invokeMethod(this, &WholeRowsRoom::fit, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void WholeRowsRoom::fit() {
  const QWidget* content = list_->widget();
  const int room = height();
  int whole = 0;
  bool cut = false;
  for (const QWidget* row : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!row->isVisibleTo(content)) continue;
    // QRect::bottom() is the row's last pixel line, hence the 1: a row that ends exactly at the
    // room's height counts as whole.
    const int bottom = row->geometry().bottom() + 1;
    if (bottom <= room) {
      whole = std::max(whole, bottom);
    } else {
      cut = true;
    }
  }
  // The height left over, as a margin under the list.
  const int left = cut && whole > 0 ? room - whole : 0;
  // With a room of 100 and rows ending at 30, 60, 90 and 120, the margin is 10.
  if (layout()->contentsMargins().bottom() != left) layout()->setContentsMargins(0, 0, 0, left);
}

}  // namespace zivora
