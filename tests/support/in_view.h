// What a person sees of a screen: a widget whole inside its window, and a form tabbed through with its
// action kept in view.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegion>
#include <QWidget>

#include "support/widget_helpers.h"

namespace zivora::test {

// Whether the whole of `widget` is drawn inside its window: no parent (a scroll area's viewport, the
// window's edge) hides any of it.
inline bool wholeInView(const QWidget& widget) {
  if (!widget.isVisible() || widget.size().isEmpty()) return false;
  const QWidget* window = widget.window();
  const QRect inWindow(widget.mapTo(window, QPoint()), widget.size());
  return window->rect().contains(inWindow) && (QRegion(widget.rect()) - widget.visibleRegion()).isEmpty();
}

// Whether the whole of `widget` is drawn inside its window (wholeInView) and ends above the top edge of `footer`, a
// widget held under it at the window's foot.
inline bool wholeAbove(const QWidget& widget, const QWidget& footer) {
  const QWidget* window = widget.window();
  return wholeInView(widget) && widget.mapTo(window, QPoint(0, widget.height())).y() <= footer.mapTo(window, QPoint()).y();
}

// Presses Tab (or Shift+Tab, `key` Qt::Key_Backtab) from the focused widget once round the page, back to that
// widget, expecting after each press the focused widget and `action` whole in view, as a person tabbing through a
// form sees them. The widgets passed on the way are named in the failures.
inline void expectTabbingKeepsInView(const QWidget& page, const QWidget& action, Qt::Key key = Qt::Key_Tab) {
  const QWidget* start = QApplication::focusWidget();
  ASSERT_NE(start, nullptr);
  bool actionReached = false;
  for (int press = 0; press < 40; ++press) {
    test::press(QApplication::focusWidget(), key);
    QApplication::processEvents();
    const QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(page.isAncestorOf(focused)) << "the focus left the page";
    const QString shownName = focused->accessibleName().isEmpty() ? QString::fromLatin1(focused->metaObject()->className())
                                                                  : focused->accessibleName();
    const std::string name = shownName.toStdString();
    EXPECT_TRUE(wholeInView(*focused)) << name;
    EXPECT_TRUE(wholeInView(action)) << "with the focus on " << name;
    actionReached = actionReached || focused == &action;
    if (focused == start) {
      EXPECT_TRUE(actionReached) << "the focus went round the page without coming to the action";
      return;
    }
  }
  ADD_FAILURE() << "the focus never came back where it started";
}

// A refusal as the person sees it: `field` holds the focus, whole above `footer` (held at the window's foot, with
// `action`) with the label `reason` under it; then the focused widget stays whole in view as the person tabs round
// the page forwards, and backwards.
inline void expectRefusalInView(const QWidget& page, const QWidget& field, const QString& reason,
                                const QWidget& footer, const QWidget& action) {
  EXPECT_EQ(QApplication::focusWidget(), &field);
  const QLabel* shown = shownLabel(page, reason);
  ASSERT_NE(shown, nullptr) << reason.toStdString();
  EXPECT_TRUE(wholeAbove(field, footer));
  EXPECT_TRUE(wholeAbove(*shown, footer)) << reason.toStdString();
  expectTabbingKeepsInView(page, action);
  expectTabbingKeepsInView(page, action, Qt::Key_Backtab);
}

}  // namespace zivora::test
