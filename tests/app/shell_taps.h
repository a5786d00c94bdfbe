// Taps through the window system for the shell's widget tests, as a finger on the till's screen would make them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace zivora::test {

// Shows the window and waits until it is active, so that its widgets can take the focus.
inline void showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  const QDeadlineTimer deadline(20000);
  while (QApplication::activeWindow() != &window && !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_EQ(QApplication::activeWindow(), &window);
}

// A press and a release at the widget's centre, delivered to its window. As with a finger, the
// layout changes already asked for are in place first.
inline void tap(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QWidget* window = widget->window();
  const QPointF local = widget->mapTo(window, widget->rect().center());
  const QPointF global = widget->mapToGlobal(widget->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window->windowHandle(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window->windowHandle(), &release);
}

}  // namespace zivora::test
