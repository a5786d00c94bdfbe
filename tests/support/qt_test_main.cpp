// The main of the suites that drive widgets: one QApplication for every test of the process, made before the first
// test and ended after the last, with the service container emptied before it goes.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/services/service_container.h"
#include "support/page_theme.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Halvarn Technology"));
  QApplication::setApplicationName(QStringLiteral("Zivora Pro"));
  // Every screen is drawn and laid out as the program shows it, from the first test on.
  zivora::test::applyTheme(QStringLiteral("fr"));
  const int result = RUN_ALL_TESTS();
  zivora::ServiceContainer::instance().clear();
  return result;
}
