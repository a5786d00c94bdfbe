/*
 * Each reveal scrolls the areas around the field, then lifts the field's window when it is not the
 * host's. `start` schedules two reveals on timers bound to this object, so none fires once it is
 * destroyed.
 */
#include "widgets/keyboard/field_reveal.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace zivora {
namespace {

constexpr int scrollDurationMs = 180;

void scrollTo(QScrollBar* bar, int value) {
  value = std::clamp(value, bar->minimum(), bar->maximum());
  if (value == bar->value()) return;
  auto* animation = new QPropertyAnimation(bar, "value", bar);
  animation->setDuration(scrollDurationMs);
  animation->setEndValue(value);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void centreInScrollAreas(QWidget* field) {
  for (QWidget* link = field->parentWidget(); link; link = link->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(link);
    // `mapTo` needs an ancestor of the field. The test also skips the areas of a window that owns
    // the field's dialog, as `isAncestorOf` stops at a window.
    if (!area || !area->widget() || !area->widget()->isAncestorOf(field)) continue;
    const QPoint centre = field->mapTo(area->widget(), field->rect().center());
    const QSize view = area->viewport()->size();
    scrollTo(area->verticalScrollBar(), centre.y() - view.height() / 2);
    scrollTo(area->horizontalScrollBar(), centre.x() - view.width() / 2);
  }
}

// With a frame from 200 to 700 and `panelTop` at 600 the overlap is 100, so the window moves to
// 100, or to `highestTop` if that is lower on the screen.
void liftAbove(QWidget* window, int panelTop, int highestTop) {
  const QRect frame = window->frameGeometry();
  const int overlap = frame.y() + frame.height() - panelTop;
  if (overlap <= 0) return;
  window->move(frame.x(), std::max(highestTop, frame.y() - overlap));
}

}  // namespace

FieldReveal::FieldReveal(QWidget* host) : QObject(host), host_(host) {}

void FieldReveal::start(QWidget* field, int panelTop) {
  const QPointer<QWidget> target(field);
  // The first scroll, from 60 to about 240 ms, is over before the second reveal measures at 320.
  for (const int delayMs : {60, 320}) {
    QTimer::singleShot(delayMs, this, [this, target, panelTop] {
      if (target) reveal(target, panelTop);
    });
  }
}

void FieldReveal::reveal(QWidget* field, int panelTop) const {
  centreInScrollAreas(field);
  QWidget* hostWindow = host_->window();
  if (field->window() != hostWindow) {
    liftAbove(field->window(), panelTop, hostWindow->geometry().y());
  }
}

}  // namespace zivora
