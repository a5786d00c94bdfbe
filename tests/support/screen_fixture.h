// A service test that shows screens: the translations their banners read, and every window and wait for a dialog
// released after each case.
#pragma once

#include "support/screen_texts.h"
#include "support/widget_helpers.h"

namespace zivora::test {

// `Base` is an opened service fixture (it gives `store()`).
template <typename Base>
class WithScreens : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    registerScreenTexts(this->store());
  }

  void TearDown() override {
    dropModalActions();
    releaseScreenTexts();
    Base::TearDown();
  }
};

}  // namespace zivora::test
