// The dashboard screen driven through its widgets: the period chips and the employee choice change the cards and the
// newest sales; and its pictures in French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>

#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "dashboard_fixture.h"
#include "support/page_theme.h"
#include "modules/dashboard/views/dashboard_page.h"

namespace zivora {
namespace {

class DashboardPageTest : public test::DashboardTest {
 protected:
  // The page looks its texts up in the translations.
  void SetUp() override {
    DashboardTest::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
  }

  void TearDown() override {
    // The page refers to the controller, so it goes first; the container with the translations is
    // cleared only after both.
    page.reset();
    dashboard.reset();
    test::releaseScreens();
    ServiceContainer::instance().clear();
    DashboardTest::TearDown();
  }


  void showDashboard() {
    // Assigning destroys the previous controller, so a page from an earlier call must be gone by
    // then.
    dashboard = dashboardAt(at(2026, 3, 12, 18));
    page = std::make_unique<app::DashboardPage>(*dashboard);
    page->resize(1280, 720);
    test::showActive(*page);
  }

  // On 12 March cash and card give 2500.40 + 450.60 = 2951; the 800 on credit adds to the number
  // of sales, not to the takings. The sale of 2 March comes in with the month: 2951 + 1200 = 4151.
  void seed() {
    addCashier("u1", "Samia");
    addCashier("u2", "Karim");
    addProduct("the", 3);
    addProduct("cafe", 40);
    addSale("old", 1200, "cash", at(2026, 3, 2, 9), "Karim");
    addSale("morning", 2500.4, "cash", at(2026, 3, 12, 9, 5), "Samia");
    addSale("credit", 800, "debt", at(2026, 3, 12, 11, 30), "Karim");
    addSale("card", 450.6, "card", at(2026, 3, 12, 16, 45), "Samia");
  }

  std::unique_ptr<app::DashboardController> dashboard;
  std::unique_ptr<app::DashboardPage> page;
};

TEST_P(DashboardPageTest, ChipsAndEmployeeChoiceChangeTheCardsAndTheLatestSales) {
  seed();
  showDashboard();
  EXPECT_TRUE(test::shows(*page, "2951 DA"));
  EXPECT_TRUE(test::shows(*page, "3 vente(s)"));
  EXPECT_TRUE(test::shows(*page, "2026-03-12 16:45:00 par Samia"));
  // Day 12, month 03, then the number within the day: the card sale is the third one added for 12
  // March.
  EXPECT_TRUE(test::shows(*page, "Ticket n° 12030003"));

  test::tap(test::button(*page, "Ce mois"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "4151 DA"); }));
  EXPECT_EQ(dashboard->selectedPeriod(), "month");

  auto* employees = page->findChild<QComboBox*>();
  ASSERT_NE(employees, nullptr);
  // The entry for everyone and the two cashiers.
  ASSERT_EQ(employees->count(), 3);
  EXPECT_EQ(employees->itemText(0), "Tous les employés");
  employees->setCurrentIndex(employees->findData("Karim"));
  // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test sends
  // the signal itself.
  emit employees->activated(employees->currentIndex());
  // Karim's month holds 1200 in cash and 800 on credit: two sales, 1200 DA taken.
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "1200 DA"); }));
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(*page, "2 vente(s)"); }));

  // The rows go without the controller being told; the tap on the chip makes it read again.
  database().executor().execute("DELETE FROM sales");
  test::tap(test::button(*page, "Aujourd'hui"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "Aucune vente"); }));
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(*page, "0 DA"); }));
}

TEST_P(DashboardPageTest, PicturesInFrenchAndArabic) {
  seed();
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::useLanguage(store(), language);
    showDashboard();
    const QImage picture =
        test::pagePicture(*page, "ZIVORA_DASHBOARD_SCREENSHOTS", QStringLiteral("dashboard-%1.png").arg(language));
    // On a scaled screen the picture has more pixels than the page has units, hence the division
    // by the pixel ratio.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    page.reset();
    dashboard.reset();
  }
}

// The screen runs on SQLite; the figures beneath it run on both engines in the controller tests.
INSTANTIATE_TEST_SUITE_P(Engines, DashboardPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
