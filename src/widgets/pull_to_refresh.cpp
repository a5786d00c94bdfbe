/*
 * Watches a viewport's mouse and wheel events for two independent pulls, a drag and a run of wheel
 * turns. It hands each event on to the base filter, so normal scrolling goes on.
 */
#include "widgets/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace zivora {

namespace {

// Three notches of an ordinary wheel.
constexpr int wheelPull = 3 * 120;
// Turns further apart than this start a new pull.
constexpr qint64 wheelPauseMs = 600;

}  // namespace

PullToRefresh::PullToRefresh(QAbstractScrollArea* area) : QObject(area), area_(area) {
  area_->viewport()->installEventFilter(this);
}

bool PullToRefresh::atTop() const {
  const QScrollBar* bar = area_->verticalScrollBar();
  return bar->value() == bar->minimum();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::LeftButton && atTop()) pressedAt_ = press->position().toPoint();
      break;
    }
    case QEvent::MouseMove: {
      const auto* move = static_cast<QMouseEvent*>(event);
      if (pressedAt_ && move->position().toPoint().y() - pressedAt_->y() >= threshold) {
        // Forgotten before emitting, so that the rest of the same drag cannot emit again.
        pressedAt_.reset();
        emit pulled();
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      pressedAt_.reset();
      break;
    case QEvent::Wheel: {
      const int turn = static_cast<QWheelEvent*>(event)->angleDelta().y();
      // A turn downwards, or one away from the top, drops what was gathered.
      if (turn <= 0 || !atTop()) {
        wheel_ = 0;
        break;
      }
      // Three turns of 120 at short intervals reach 360 and emit; a 700 ms pause before the third
      // leaves the sum at 120. The timer restarts on each counted turn, so it measures the pause,
      // not the whole pull.
      if (!lastWheel_.isValid() || lastWheel_.elapsed() > wheelPauseMs) wheel_ = 0;
      lastWheel_.start();
      wheel_ += turn;
      if (wheel_ >= wheelPull) {
        wheel_ = 0;
        emit pulled();
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zivora
