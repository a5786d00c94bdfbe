// A test of a screen or controller of the online platform: a fake platform on loopback, and the link service linked to
// it with the token "T1"; the translations that titles and banners read are registered.
#pragma once

#include <QThreadPool>
#include <memory>

#include "core/services/service_container.h"
#include "core/sync/api_service.h"
#include "support/fake_platform.h"
#include "support/opened_service_fixture.h"
#include "support/screen_texts.h"
#include "support/widget_helpers.h"

namespace zivora::test {

class LinkedPlatformTest : public OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    if (HasFatalFailure()) return;
    registerScreenTexts(store());
    api = std::make_unique<ApiService>(service());
    api->configure(platform.address(), "T1");
  }

  // A subclass releases what it showed first.
  void TearDown() override {
    releaseScreens();
    QThreadPool::globalInstance()->waitForDone();
    api.reset();
    ServiceContainer::instance().clear();
    OpenedServiceTest::TearDown();
  }

  FakePlatform platform;
  std::unique_ptr<ApiService> api;
};

}  // namespace zivora::test
