// A service test that shows screens: the translations their banners read, and every window released after each case.
#pragma once

#include <memory>

#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "support/page_theme.h"

namespace zivora::test {

// `Base` is an opened service fixture (it gives `store()`).
template <typename Base>
class WithScreens : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(this->store()); });
  }

  void TearDown() override {
    releaseScreens();
    ServiceContainer::instance().clear();
    Base::TearDown();
  }
};

}  // namespace zivora::test
