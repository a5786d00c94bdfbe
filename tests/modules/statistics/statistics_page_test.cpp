// The statistics screen driven through its widgets: the hero block and the key figures against the previous period,
// the notes of the online and counter figures, the grid's rows; and its pictures in French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <set>

#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/statistics/views/chart_card.h"
#include "modules/statistics/views/kpi_tile.h"
#include "modules/statistics/views/net_hero.h"
#include "modules/statistics/views/statistics_page.h"
#include "statistics_fixture.h"
#include "support/page_theme.h"

namespace zivora {
namespace {

class StatisticsPageTest : public test::StatisticsTest {
 protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
  }
  void TearDown() override {
    page.reset();
    test::releaseScreens();
    ServiceContainer::instance().clear();
    StatisticsTest::TearDown();
  }

  void showMarch() {
    page = std::make_unique<app::StatisticsPage>(service(), *api, Period::preset("month", QDate(2026, 3, 15)));
    page->resize(1280, 720);
    test::showActive(*page);
    ASSERT_TRUE(test::waitUntil([&] { return page->findChild<app::NetHero*>()->isVisible(); }));
    QApplication::processEvents();
  }

  app::KpiTile* tile(const QString& label) const {
    for (auto* tile : page->findChildren<app::KpiTile*>()) {
      if (tile->accessibleName() == label) return tile;
    }
    ADD_FAILURE() << "no tile " << label.toStdString();
    return nullptr;
  }

  // The tile's comparison line as shown, without its markup.
  QString deltaOf(const QString& label) const {
    for (const QLabel* line : tile(label)->findChildren<QLabel*>()) {
      if (line->textFormat() == Qt::RichText) {
        QTextDocument document;
        document.setHtml(line->text());
        return document.toPlainText();
      }
    }
    return {};
  }

  void seed() {
    addSale("february", 1000, at(2026, 2, 10));
    addSale("march", 2500, at(2026, 3, 5));
    addReturn("refund", "refund", 100, at(2026, 3, 6));
    addExpense("salary", "salary", 5000, at(2026, 3, 7));
  }

  std::unique_ptr<app::StatisticsPage> page;
};

TEST_P(StatisticsPageTest, KeyFiguresCompareWithThePreviousPeriodAndALossTurnsTheHeroRed) {
  seed();
  showMarch();
  const QString thin = QString(QChar(u'\u202F'));
  EXPECT_TRUE(page->findChild<app::NetHero*>()->showsLoss());
  EXPECT_TRUE(test::shows(*page, "-2" + thin + "600 DA"));
  EXPECT_EQ(tile("Chiffre d’affaires")->accessibleDescription(), "2" + thin + "400 DA");
  EXPECT_EQ(deltaOf("Chiffre d’affaires"), "▲ 140 % vs période préc.");
  EXPECT_EQ(deltaOf("Salaires"), "— vs période préc.");
  EXPECT_EQ(tile("Ventes")->accessibleDescription(), "1");
  EXPECT_EQ(deltaOf("Ventes"), "▲ 0.0 % vs période préc.");
  EXPECT_EQ(tile("Marge nette")->accessibleDescription(), "-108.3 %");
  // Without a linked account the online share is unknown, not an empty month.
  EXPECT_EQ(tile("Commandes en ligne encaissées")->accessibleDescription(), "0 DA");
  EXPECT_TRUE(test::shows(*page, "Compte Zivora non relié"));
  EXPECT_TRUE(test::shows(*page, "après 100 DA de remboursements"));
  EXPECT_TRUE(test::shows(*page, "0 versement(s)"));
  // The charts name the busiest hour and weekday of the counter (5 March 2026 is a Thursday).
  EXPECT_TRUE(test::shows(*page, "Heure de pointe : 12h – 13h"));
  EXPECT_TRUE(test::shows(*page, "Meilleur jour : jeudi"));

  // Wide enough for three columns: four full rows and the last tile alone.
  std::set<int> rows;
  for (auto* kpi : page->findChildren<app::KpiTile*>()) rows.insert(kpi->y());
  EXPECT_EQ(rows.size(), 5u);
  EXPECT_EQ(tile("Marge nette")->x(), tile("Chiffre d’affaires")->x());
}

TEST_P(StatisticsPageTest, PicturesInFrenchAndArabic) {
  seed();
  addSale("march-2", 4200, at(2026, 3, 9), 200);
  addExpense("rent", "cat-1", 900, at(2026, 3, 2));
  addSale("march-3", 1800, at(2026, 3, 9, 15, 30));
  addSale("march-4", 950, at(2026, 3, 17, 9, 10));
  addSale("march-5", 3100, at(2026, 3, 20, 14, 5));
  addRentalPayment("rp", 1200, at(2026, 3, 12, 11));
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    showMarch();
    // The picture shows the last key figures and the charts under them.
    auto* scroll = page->findChild<QScrollArea*>();
    const auto* revenue = page->findChild<app::ChartCard*>();
    ASSERT_NE(revenue, nullptr);
    scroll->verticalScrollBar()->setValue(revenue->y() - 260);
    // The bars grow in over 150 ms.
    QElapsedTimer grown;
    grown.start();
    EXPECT_TRUE(test::waitUntil([&] { return grown.elapsed() > 400; }));
    const QImage picture = page->grab().toImage();
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    const QString folder = qEnvironmentVariable("ZIVORA_STATISTICS_SCREENSHOTS");
    if (!folder.isEmpty()) {
      EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("statistics-%1.png").arg(language))));
    }
    page.reset();
  }
}

// The screen runs on SQLite; the sums beneath it run on both engines in the service tests.
INSTANTIATE_TEST_SUITE_P(Engines, StatisticsPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
