/*
 * Installs itself as an event filter on each widget's parent chain and turns geometry and
 * visibility events there into one signal.
 */
#include "widgets/keyboard/field_tracker.h"

#include <QEvent>

namespace zivora {

void FieldTracker::watch(const QList<QWidget*>& widgets) {
  for (const QPointer<QWidget>& widget : std::as_const(watched_)) {
    if (widget) widget->removeEventFilter(this);
  }
  watched_.clear();
  for (QWidget* widget : widgets) {
    for (QWidget* link = widget; link; link = link->isWindow() ? nullptr : link->parentWidget()) {
      // Widgets in the same window share ancestors; this keeps `watched_` free of duplicates.
      if (watched_.contains(link)) continue;
      link->installEventFilter(this);
      watched_.append(link);
    }
  }
}

bool FieldTracker::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      emit moved();
      break;
    default:
      break;
  }
  // The event goes on to its widget, since the tracker only listens.
  return false;
}

}  // namespace zivora
