// One QApplication for every test of this suite, made before the first test and ended after the last.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "app/service_container.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "zivora_platform_client_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override {
    zivora::app::ServiceContainer::instance().clear();
    application_.reset();
  }

 private:
  std::unique_ptr<QApplication> application_;
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
