// Helpers of the widget tests: showing a window that takes the focus, and taps that go through the
// window system's path (so a modal dialog blocks them as it blocks a real finger).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <ostream>

#include "support/qstring_printer.h"

namespace zivora::test {

// Runs the event loop until the condition holds; false when it still fails after 10 s.
inline bool waitUntil(const std::function<bool()>& condition) {
  const QDeadlineTimer deadline(10000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Shows a window and waits until it is the active window, so that its widgets can take the focus.
inline void showActive(QWidget* window) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(waitUntil([window] { return QApplication::activeWindow() == window; }));
}

// A press and a release at the widget's centre, delivered to its window.
inline void tap(QWidget* widget) {
  QWidget* window = widget->window();
  const QPointF local = widget->mapTo(window, widget->rect().center());
  const QPointF global = widget->mapToGlobal(widget->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window->windowHandle(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window->windowHandle(), &release);
}

}  // namespace zivora::test
