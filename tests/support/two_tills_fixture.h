// A DatabaseService test with a second till: another service over its own connection to the same database.
#pragma once

#include <memory>

#include "core/database/database_service.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora::test {

class TwoTillsTest : public OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    if (HasFatalFailure()) return;
    otherTill_ = std::make_unique<DatabaseService>(store());
    ASSERT_EQ(otherTill_->initDb(), std::nullopt);
  }

  void TearDown() override {
    settleAll();
    otherTill_.reset();
    OpenedServiceTest::TearDown();
  }

  // Lets the writes the screens started, and the reading again after each, end on both tills.
  static void settleAll() {
    for (int round = 0; round < 3; ++round) settle();
  }

  DatabaseService& otherTill() { return *otherTill_; }

 private:
  std::unique_ptr<DatabaseService> otherTill_;
};

}  // namespace zivora::test
