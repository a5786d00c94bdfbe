// The statistics screen driven through its widgets: the hero block and the key figures against the previous period,
// the notes of the online and counter figures, the grid's rows, the charts with a bar's tip; and its pictures in
// French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSet>
#include <QChartView>
#include <QStackedBarSeries>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsTextItem>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <set>

#include "modules/statistics/views/bar_chart.h"
#include "modules/statistics/views/chart_card.h"
#include "modules/statistics/views/kpi_tile.h"
#include "modules/statistics/views/net_hero.h"
#include "modules/statistics/views/statistics_charts.h"
#include "modules/statistics/views/statistics_page.h"
#include "statistics_fixture.h"
#include "support/page_theme.h"
#include "support/screen_fixture.h"
#include "widgets/translated.h"

namespace zivora {
namespace {

class StatisticsPageTest : public test::WithScreens<test::StatisticsTest> {
 protected:
  void TearDown() override {
    page.reset();
    WithScreens::TearDown();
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

  // The tile’s comparison line as a person reads it, without its markup.
  QString deltaOf(const QString& label) const {
    for (const QLabel* line : tile(label)->findChildren<QLabel*>()) {
      if (line->textFormat() == Qt::RichText) {
        QTextDocument document;
        document.setHtml(line->text());
        return test::readable(document.toPlainText());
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

// A platform that fails is told apart from an account that is not linked.
TEST_P(StatisticsPageTest, APlatformFailureIsNotShownAsAnUnlinkedAccount) {
  link({"orders:view"});
  platform.enqueue(test::FakeAnswer::json(500, QJsonObject{{"message", "Panne"}}));
  showMarch();
  EXPECT_EQ(tile("Commandes en ligne encaissées")->accessibleDescription(), "0 DA");
  EXPECT_TRUE(test::shows(*page, "Zivora indisponible"));
  EXPECT_FALSE(test::shows(*page, "Compte Zivora non relié"));
}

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
  addItem("march", "Tarte aux fraises", 3, 2500);
  addSale("march-2", 4200, at(2026, 3, 9), 200, 0, "tpe");
  addItem("march-2", "Pièce montée trois étages chocolat et framboise", 1, 3600);
  addItem("march-2", "Éclair", 6, 600);
  addExpense("rent", "rent", 900, at(2026, 3, 2));
  addExpense("power", "electricity", 350, at(2026, 3, 3));
  addExpense("advance", "advance", 1500, at(2026, 3, 4));
  addSale("march-3", 1800, at(2026, 3, 9, 15, 30), 0, 0, "debt");
  addItem("march-3", "Croissant", 12, 1800);
  addSale("march-4", 950, at(2026, 3, 17, 9, 10));
  addItem("march-4", "Baguette", 19, 950);
  addSale("march-5", 3100, at(2026, 3, 20, 14, 5));
  addItem("march-5", "Tarte aux fraises", 4, 3100);
  addRentalPayment("rp", 1200, at(2026, 3, 12, 11));
  addEventPayment("ep", 2000, at(2026, 3, 14, 10));
  // Each picture starts at a card: the revenue chart under the last key figures, then the pairs of charts.
  const struct {
    const char* name;
    const char* card;
    int above;
  } pictures[] = {{"statistics", "Évolution du chiffre d’affaires", 260},
                  {"statistics-charts", "Où part l’argent", 16},
                  {"statistics-best", "Meilleures ventes", 16}};
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    store().setValue(QStringLiteral("locale"), language);
    showMarch();
    auto* scroll = page->findChild<QScrollArea*>();
    for (const auto& shot : pictures) {
      const app::ChartCard* card = nullptr;
      for (const auto* one : page->findChildren<app::ChartCard*>()) {
        if (one->accessibleName() == translated(QString::fromUtf8(shot.card))) card = one;
      }
      ASSERT_NE(card, nullptr) << shot.name;
      scroll->verticalScrollBar()->setValue(card->mapTo(scroll->widget(), QPoint(0, 0)).y() - shot.above);
      // The bars grow in over 150 ms.
      QElapsedTimer grown;
      grown.start();
      EXPECT_TRUE(test::waitUntil([&] { return grown.elapsed() > 400; }));
      const QImage picture = test::pagePicture(*page, "ZIVORA_STATISTICS_SCREENSHOTS",
                                               QStringLiteral("%1-%2.png").arg(QLatin1String(shot.name), language));
      EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    }
    page.reset();
  }
}

TEST_P(StatisticsPageTest, ChartsShowTheMonthsSpendingResultBestSellersAndPaymentsAndABarTellsItsFigure) {
  seed();
  addItem("march", "Tarte aux fraises", 3, 2500);
  addSale("march-tpe", 600, at(2026, 3, 5, 12, 30), 0, 0, "tpe");
  addItem("march-tpe", "Éclair", 4, 600);
  addExpense("rent", "rent", 900, at(2026, 3, 2));
  showMarch();
  const QString thin = QString(QChar(u'\u202F'));
  const QString minus = QString(QChar(u'\u2212'));
  QStringList cards;
  for (const auto* card : page->findChildren<app::ChartCard*>()) cards << card->accessibleName();
  EXPECT_EQ(cards, QStringList({"Évolution du chiffre d’affaires", "Où part l’argent", "Résultat de la période",
                                "Ventes par heure", "Ventes par jour de la semaine", "Meilleures ventes",
                                "Moyens de paiement"}));
  // The waterfall: gains with "+", costs with the minus sign, an empty row with "+ 0", then the net result.
  const QString results[] = {"+ 3" + thin + "100 DA", minus + " 100 DA", "+ 0 DA", minus + " 900 DA",
                             minus + " 5" + thin + "000 DA", "-2" + thin + "900 DA"};
  for (const QString& line : results) {
    EXPECT_TRUE(test::shows(*page, line)) << line.toStdString();
  }
  // The best sellers with their quantities, and both rings with their lines.
  for (const QString& line : {QString("× 3"), QString("× 4"), "2" + thin + "500 DA", QString("Espèces"), QString("TPE / carte"),
                              QString("81 %"), QString("19 %"), QString("Loyer"), QString("Salaires"), QString("15 %")}) {
    EXPECT_TRUE(test::shows(*page, line)) << line.toStdString();
  }

  // Hovering the hour chart's 12h bar (the second drawn, from 11h) shows its name and total.
  const app::BarChart* hours = nullptr;
  for (const auto* card : page->findChildren<app::ChartCard*>()) {
    if (card->accessibleName() == "Ventes par heure") hours = card->findChild<app::BarChart*>();
  }
  ASSERT_NE(hours, nullptr);
  auto* bars = qobject_cast<QStackedBarSeries*>(hours->findChild<QChartView*>()->chart()->series().front());
  auto* tip = hours->findChild<QLabel*>("barTip");
  EXPECT_FALSE(tip->isVisible());
  emit bars->barSets().front()->hovered(true, 1);
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->text(), "12h – 13h\n3" + thin + "100 DA");
  emit bars->barSets().front()->hovered(false, 1);
  EXPECT_FALSE(tip->isVisible());

  // Bars 14 px wide whatever the chart's width; the peak alone stands in a set of its own, painted apart.
  const QRectF plot = hours->findChild<QChartView*>()->chart()->plotArea();
  EXPECT_NEAR(bars->barWidth() * plot.width() / bars->barSets().front()->count(), 14, 0.5);
  ASSERT_EQ(bars->barSets().size(), 2);
  const QBarSet* peak = bars->barSets().back();
  int raised = 0;
  for (int position = 0; position < peak->count(); ++position) raised += peak->at(position) > 0;
  EXPECT_EQ(raised, 1);
}

// The weekday chart as an Arabic screen draws it: the amount axis names the true value of each line, and the days'
// names stand whole under their bars.
TEST_P(StatisticsPageTest, TheWeekdayAxesReadTrueAmountsAndWholeArabicDays) {
  test::applyTheme(QStringLiteral("ar"));
  store().setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  app::PeriodFigures figures(Period::preset("month", QDate(2026, 3, 15)));
  figures.charts.byWeekday = {6600, 1200, 0, 3300, 2900, 800, 0};
  std::unique_ptr<QWidget> chart(app::weekdayChart(figures));
  chart->resize(600, 260);
  test::showActive(*chart);
  QApplication::processEvents();
  QStringList drawn;
  for (const QGraphicsItem* item : chart->findChild<QChartView*>()->scene()->items()) {
    if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible()) {
      drawn << text->toPlainText().remove(QChar(u'\u200B'));
    }
  }
  for (const char* name : {"الإثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد", "0", "2 k", "4 k",
                           "6 k", "8 k"}) {
    EXPECT_TRUE(drawn.contains(QString::fromUtf8(name))) << name << " among " << drawn.join(u'|').toStdString();
  }
}

// The screen runs on SQLite; the sums beneath it run on both engines in the service tests.
INSTANTIATE_TEST_SUITE_P(Engines, StatisticsPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
