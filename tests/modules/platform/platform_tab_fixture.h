// A platform screen test: a fake platform on loopback, the link service linked to it with the token "T1", and the
// widget shown.
#pragma once

#include <QWidget>
#include <memory>

#include "support/linked_platform_fixture.h"

namespace zivora::test {

class PlatformTabTest : public LinkedPlatformTest {
 protected:
  void TearDown() override {
    shown.reset();
    LinkedPlatformTest::TearDown();
  }

  // Shows the widget at 1280×720, the owner of the controller it was given.
  void show(QWidget* widget, QObject* controller) {
    shown.reset(widget);
    if (controller) controller->setParent(widget);
    widget->resize(1280, 720);
    showActive(*widget);
  }

  // Taps the visible button of that text or accessible name once its list has been laid out in the window.
  void tapButton(const QString& text) {
    ASSERT_TRUE(waitUntil([&] {
      QAbstractButton* target = button(*shown, text);
      if (!target || !target->isVisible()) return false;
      const QRect placed(target->mapTo(shown.get(), QPoint(0, 0)), target->size());
      return !placed.isEmpty() && shown->rect().contains(placed);
    })) << text.toStdString();
    tap(button(*shown, text));
  }

  std::unique_ptr<QWidget> shown;
};

}  // namespace zivora::test
