// A platform screen test: a fake platform on loopback, the link service linked to it with the token "T1", and the
// widget shown.
#pragma once

#include <QThreadPool>
#include <QWidget>
#include <memory>

#include "core/services/service_container.h"
#include "core/sync/api_service.h"
#include "core/translations/translation_service.h"
#include "support/fake_platform.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora::test {

class PlatformTabTest : public OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    if (HasFatalFailure()) return;
    // The snackbars read the interface language.
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
    api = std::make_unique<ApiService>(service());
    api->configure(platform.address(), "T1");
  }

  void TearDown() override {
    shown.reset();
    releaseScreens();
    QThreadPool::globalInstance()->waitForDone();
    api.reset();
    ServiceContainer::instance().clear();
    OpenedServiceTest::TearDown();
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

  FakePlatform platform;
  std::unique_ptr<ApiService> api;
  std::unique_ptr<QWidget> shown;
};

}  // namespace zivora::test
