// The sales history on both engines: what each period, range, seller and search lists with its count and total, the
// filter a start reads as, page by page reading, and the CSV export with its failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include "core/database/shop_time_zone.h"
#include "modules/sales_history/controllers/sales_csv.h"
#include "modules/sales_history/repositories/sales_history_repository.h"
#include "sales_history_fixture.h"
#include "support/pinned_time_zone.h"

namespace zivora {
namespace {

class SalesControllerTest : public test::SalesHistoryTest {
 protected:
  // Sales of a Wednesday 23 December 2026 and the days before, by two sellers.
  void arrange() {
    sale("today-late", 12, at(2026, 12, 23, 14), 1000, "Karim");
    sale("today-early", 3, at(2026, 12, 23, 8), 250.5, "Nadia");
    sale("monday", 7, at(2026, 12, 21, 10), 400, "Karim");
    sale("first", 1, at(2026, 12, 1, 9), 100, "Nadia");
    sale("november", 7, at(2026, 11, 30, 23, 59), 50, std::nullopt);
    sale("last-year", 2, at(2025, 12, 23, 14, 5), 1250, "Karim");
  }
};

TEST_P(SalesControllerTest, EachFilterListsItsSalesNewestFirstWithTheirCountAndTotal) {
  arrange();
  using Action = std::function<void(app::SalesController&)>;
  const struct {
    const char* name;
    Action action;
    QStringList ids;
    double total;
    const char* filter;
  } cases[] = {
      {"today", [](auto& c) { c.setPeriod("today"); }, {"today-late", "today-early"}, 1250.5, "today"},
      {"week from Monday", [](auto& c) { c.setPeriod("week"); }, {"today-late", "today-early", "monday"}, 1650.5, "week"},
      {"month", [](auto& c) { c.setPeriod("month"); }, {"today-late", "today-early", "monday", "first"}, 1750.5, "month"},
      {"all", [](auto& c) { c.setPeriod("all"); }, {"today-late", "today-early", "monday", "first", "november", "last-year"}, 3050.5, "all"},
      {"one seller", [](auto& c) { c.setEmployee("Karim"); }, {"today-late", "monday", "last-year"}, 2650, "all"},
      {"custom range, end day included",
       [](auto& c) { c.setEmployee("all"); c.setCustomDate(QDate(2026, 11, 30), QDate(2026, 12, 21)); },
       {"monday", "first", "november"}, 550, "custom"},
      {"end before start", [](auto& c) { c.setCustomDate(QDate(2026, 12, 21), QDate(2026, 12, 1)); }, {}, 0, "custom"},
      {"end alone lists all", [](auto& c) { c.setCustomDate(std::nullopt, QDate(2026, 12, 1)); },
       {"today-late", "today-early", "monday", "first", "november", "last-year"}, 3050.5, "all"},
      {"start alone on Monday reads as the week", [](auto& c) { c.setCustomDate(QDate(2026, 12, 21), std::nullopt); },
       {"today-late", "today-early", "monday"}, 1650.5, "week"},
      {"search by reference ignores the range", [](auto& c) { c.setPeriod("today"); c.search(" monday "); }, {"monday"}, 400, "today"},
      {"search by number: newest of that number", [](auto& c) { c.search("7"); }, {"monday"}, 400, "today"},
      {"search by seller name", [](auto& c) { c.search("nad"); }, {"today-early", "first"}, 350.5, "today"},
      {"search narrowed by seller", [](auto& c) { c.setEmployee("Karim"); c.search("a"); }, {"today-late", "monday", "last-year"}, 2650, "today"},
      {"display code is a number nobody has", [](auto& c) { c.setEmployee("all"); c.search("23120007"); }, {}, 0, "today"},
      {"cleared search follows the range again", [](auto& c) { c.search(""); }, {"today-late", "today-early"}, 1250.5, "today"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.action(*controller);
    test::settle();
    EXPECT_EQ(listed(), c.ids);
    EXPECT_EQ(controller->salesCount(), c.ids.size());
    EXPECT_DOUBLE_EQ(controller->totalAmount(), c.total);
    EXPECT_EQ(controller->currentFilter(), QString::fromLatin1(c.filter));
  }
}

TEST_P(SalesControllerTest, PresetsReadAsTheFirstMatchingFilterOnMondaysAndFirstDays) {
  const struct {
    QDateTime now;
    const char* period;
    const char* reads;
  } cases[] = {
      {at(2026, 12, 21, 10), "week", "today"},   // a Monday
      {at(2026, 12, 1, 10), "month", "today"},   // a Tuesday, first of the month
      {at(2026, 12, 23, 10), "week", "week"},
      {at(2026, 12, 23, 10), "month", "month"},
      {at(2026, 1, 1, 10), "all", "all"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
    now = c.now;
    controller->setPeriod(c.period);
    test::settle();
    EXPECT_EQ(controller->currentFilter(), QString::fromLatin1(c.reads));
  }
}

// Days whose midnight the clock skips (Santiago, 6 September 2026) or reads twice (Havana, 1 November 2026): each
// starts at its first moment, and a range ending the day before ends there.
TEST_P(SalesControllerTest, ADayStartsAtTheFirstMomentOfItsDate) {
  const auto utc = [](int month, int day, int hour, int minute) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone::utc());
  };
  const struct {
    const char* zone;
    QDateTime before;  // the last minute of the day before
    QDateTime first;   // the first minute of the day
    QDate day;
  } days[] = {
      {"America/Santiago", utc(9, 6, 3, 59), utc(9, 6, 4, 0), QDate(2026, 9, 6)},
      {"America/Havana", utc(11, 1, 3, 59), utc(11, 1, 4, 0), QDate(2026, 11, 1)},
  };
  for (const auto& d : days) {
    SCOPED_TRACE(d.zone);
    const test::PinnedTimeZone pinned(d.zone);
    database().executor().execute(QStringLiteral("DELETE FROM sales"));
    sale("before", 1, d.before, 100, "Karim");
    sale("first", 2, d.first, 20, "Karim");
    now = d.first.addSecs(12 * 3600).toLocalTime();
    controller->setPeriod("today");
    test::settle();
    EXPECT_EQ(listed(), QStringList{"first"});
    controller->setCustomDate(d.day.addDays(-1), d.day.addDays(-1));
    test::settle();
    EXPECT_EQ(listed(), QStringList{"before"});
  }
}

TEST_P(SalesControllerTest, ALongHistoryIsReadPageByPageInOneOrderEvenForSalesOfOneMoment) {
  const int count = 2 * app::SalesTableModel::pageSize + 50;
  for (int n = 0; n < count; ++n) {
    // Groups of three sales share a moment.
    sale(QStringLiteral("s%1").arg(n, 4, 10, QChar(u'0')), n, at(2026, 12, 1).addSecs(60 * (n / 3)), 1);
  }
  controller->setPeriod("all");
  test::settle();
  EXPECT_EQ(controller->model()->rowCount(), app::SalesTableModel::pageSize);
  EXPECT_EQ(controller->salesCount(), count);
  const QStringList ids = listed();
  QStringList expected;
  for (int n = count - 1; n >= 0; --n) expected << QStringLiteral("s%1").arg(n, 4, 10, QChar(u'0'));
  EXPECT_EQ(ids, expected);
}

TEST_P(SalesControllerTest, ExportWritesTheListedSalesNewestFirstAndReportsWhereOrWhyNot) {
  controller->setPeriod("all");
  test::settle();
  controller->exportCsv();
  test::settle();
  EXPECT_EQ(failures, QStringList{"Erreur: Aucune vente a exporter"});

  sale("a", 7, at(2025, 12, 23, 14, 5), 1250, "Karim", "cash", 100);
  sale("b", 8, at(2026, 1, 2, 9, 30), 99.999, "=HYPERLINK(\"x\");1", "tpe", 0, true);
  now = at(2026, 12, 23, 15, 4, 5);
  controller->setPeriod("all");
  test::settle();
  controller->exportCsv();
  test::settle();
  const QString path = documents + "/ventes_20261223_150405.csv";
  EXPECT_EQ(successes, QStringList{"Succes: Exporte vers " + path});
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("Ticket;Date;Total;Reduction;Moyen paiement;Employe;Synchronise\n"
                                       "8;02/01/2026 09:30;100.00;0.00;tpe;\"'=HYPERLINK(\"\"x\"\");1\";Oui\n"
                                       "7;23/12/2025 14:05;1250.00;100.00;cash;Karim;Non\n"));
  file.close();

  // A sale recorded after the list was read is not in it, so not in the export either; a second
  // export of the same second takes the next name instead of replacing the first.
  sale("later", 9, at(2026, 12, 23, 15, 4), 10, "Nadia");
  controller->exportCsv();
  test::settle();
  ASSERT_EQ(successes.size(), 2);
  const QString second = documents + "/ventes_20261223_150405_2.csv";
  EXPECT_EQ(successes[1], "Succes: Exporte vers " + second);
  QFile secondFile(second);
  ASSERT_TRUE(secondFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(secondFile.readAll(), QByteArray("Ticket;Date;Total;Reduction;Moyen paiement;Employe;Synchronise\n"
                                             "8;02/01/2026 09:30;100.00;0.00;tpe;\"'=HYPERLINK(\"\"x\"\");1\";Oui\n"
                                             "7;23/12/2025 14:05;1250.00;100.00;cash;Karim;Non\n"));
  EXPECT_EQ(QDir(documents).entryList(QDir::Files),
            (QStringList{"ventes_20261223_150405.csv", "ventes_20261223_150405_2.csv"}));

  // A missing Documents folder is created.
  documents = documentsDir.filePath("missing/Documents");
  controller->exportCsv();
  test::settle();
  ASSERT_EQ(successes.size(), 3);
  EXPECT_TRUE(QFile::exists(documents + "/ventes_20261223_150405.csv"));

  // One that cannot be, or none at all, is said in French and leaves no file behind.
  documents = documentsDir.filePath("ventes_20261223_150405.csv/Documents");
  controller->exportCsv();
  test::settle();
  ASSERT_EQ(failures.size(), 2);
  EXPECT_EQ(failures[1], "Erreur: Erreur d'export: le dossier Documents « " + documents +
                             " » n'existe pas et ne peut pas être créé");
  documents.clear();
  controller->exportCsv();
  test::settle();
  ASSERT_EQ(failures.size(), 3);
  EXPECT_EQ(failures[2], "Erreur: Erreur d'export: dossier Documents introuvable");
  EXPECT_EQ(QDir(documentsDir.path()).entryList(QDir::Files),
            (QStringList{"ventes_20261223_150405.csv", "ventes_20261223_150405_2.csv"}));
}

TEST_P(SalesControllerTest, TheExportHoldsTheFilterOfTheListOnScreen) {
  arrange();
  controller->setPeriod("today");
  test::settle();
  // Another period chosen, and the export asked before its list comes back: the export is the
  // list still on screen.
  controller->setPeriod("all");
  controller->exportCsv();
  test::settle();
  ASSERT_EQ(successes.size(), 1);
  QFile file(documents + "/ventes_20261223_150000.csv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("Ticket;Date;Total;Reduction;Moyen paiement;Employe;Synchronise\n"
                                       "12;23/12/2026 14:00;1000.00;0.00;cash;Karim;Non\n"
                                       "3;23/12/2026 08:00;250.50;0.00;cash;Nadia;Non\n"));
}

TEST_P(SalesControllerTest, ReprintNeedsAPrinterAndReportsAFailedOne) {
  sale("a", 7, at(2026, 12, 23, 14, 5), 1250);
  std::optional<app::SalesController::Details> details;
  QObject::connect(controller.get(), &app::SalesController::detailsReady,
                   [&details](const app::SalesController::Details& ready) { details = ready; });
  controller->openDetails(app::SalesHistoryRepository(service()).page({}, std::nullopt, 1).at(0));
  test::settle();
  ASSERT_TRUE(details);
  EXPECT_EQ(details->sale.id, "a");

  controller->reprint(*details);
  ASSERT_TRUE(test::waitUntil([&] { return failures.size() == 1; }));
  EXPECT_EQ(failures[0], "Erreur: Aucune imprimante configurée");
  EXPECT_TRUE(rawPrinter.jobs().empty());

  service().setSetting("printer_name", "Caisse");
  rawPrinter.plan({printing::PrintResult::failed("paper out")});
  controller->reprint(*details);
  ASSERT_TRUE(test::waitUntil([&] { return failures.size() == 2; }));
  EXPECT_EQ(failures[1], "Erreur: Impression impossible");
  EXPECT_EQ(rawPrinter.jobs().size(), 1u);
}

// Another till set the shop's zone right, from Paris to Algiers, at 23:20 in Algiers, and sold at 23:30 under the 9th's
// code: the codes this till lists and reprints read the zone kept, though it has sold nothing since.
TEST_P(SalesControllerTest, TheCodesShownFollowAChangeOfTheShopsZoneMadeOnAnotherTill) {
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Europe/Paris"));
  ASSERT_EQ(service().readShopTimeZone().zone(), QTimeZone("Europe/Paris"));
  const QTimeZone algiers("Africa/Algiers");
  const QDateTime change(QDate(2026, 7, 9), QTime(23, 20), algiers);
  DatabaseService other(store(), {}, [change] { return change; });
  ASSERT_EQ(other.initDb(), std::nullopt);
  other.changeShopTimeZone(QTimeZone("Europe/Paris"), algiers);
  sale("late", 3, change.addSecs(10 * 60), 100);

  now = change.addSecs(12 * 3600);
  controller->setPeriod("all");
  test::settle();
  ASSERT_EQ(listed(), QStringList{"late"});
  EXPECT_EQ(controller->model()->data(controller->model()->index(0, app::SalesTableModel::Ticket)).toString(),
            QStringLiteral("09070003"));
  std::optional<app::SalesController::Details> details;
  QObject::connect(controller.get(), &app::SalesController::detailsReady,
                   [&details](const app::SalesController::Details& ready) { details = ready; });
  controller->openDetails(*controller->model()->row(0));
  ASSERT_TRUE(test::waitUntil([&] { return details.has_value(); }));
  EXPECT_EQ(details->shopZone.zone(), algiers) << "the code a reprint prints";
}

ZIVORA_ON_BOTH_ENGINES(SalesControllerTest);

TEST(SalesCsv, AnOrdinaryRowIsByteExactAndHostileCellsStayInTheirColumn) {
  Sale sale{};
  sale.ticketNumber = 7;
  sale.soldAt = QDateTime(QDate(2025, 12, 23), QTime(14, 5));
  sale.total = 1250;
  sale.discount = 100;
  sale.paymentMethod = "cash";
  sale.processedByName = "Karim";
  EXPECT_EQ(app::SalesCsv::line(sale), QByteArray("7;23/12/2025 14:05;1250.00;100.00;cash;Karim;Non\n"));
  sale.processedByName.reset();
  sale.synced = true;
  EXPECT_EQ(app::SalesCsv::line(sale), QByteArray("7;23/12/2025 14:05;1250.00;100.00;cash;;Oui\n"));

  const struct {
    const char* cell;
    const char* written;
  } cases[] = {
      {"Karim", "Karim"},
      {"Ali;Omar", "\"Ali;Omar\""},
      {"Dit \"Le Chef\"", "\"Dit \"\"Le Chef\"\"\""},
      {"ligne\nsuivante", "\"ligne\nsuivante\""},
      {"retour\rchariot", "\"retour\rchariot\""},
      {"=1+1", "'=1+1"},
      {"+33 6", "'+33 6"},
      {"-2", "'-2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1+1", "\"'\t=1+1\""},
      {"Ali\t=1+1", "\"Ali\t=1+1\""},
      {"Ali,=1+1", "\"Ali,=1+1\""},
      {"\r=1+1", "\"'\r=1+1\""},
      {"=A1;B1", "\"'=A1;B1\""},
      {"Zoé", "Zoé"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::SalesCsv::cell(QString::fromUtf8(c.cell)), QString::fromUtf8(c.written)) << c.cell;
  }
}

// Marks that show nothing, and spaces, hide a formula's sign from the eye but not from a spreadsheet that drops them.
TEST(SalesCsv, AFormulaSignBehindSpacesOrInvisibleMarksIsStillDisarmed) {
  const struct {
    const char16_t* cell;
    const char16_t* written;
  } cases[] = {
      {u"\u200E=1+1", u"'\u200E=1+1"},              // left-to-right mark
      {u"\u200F@SUM(A1)", u"'\u200F@SUM(A1)"},      // right-to-left mark
      {u"\u061C-2", u"'\u061C-2"},                  // Arabic letter mark
      {u"\u202E=1+1", u"'\u202E=1+1"},              // right-to-left override
      {u"\u2067\u2069+33 6", u"'\u2067\u2069+33 6"},  // an empty isolate
      {u"\u200B=1+1", u"'\u200B=1+1"},              // zero-width space
      {u"\u200D\u200C=1+1", u"'\u200D\u200C=1+1"},  // zero-width joiner and non-joiner
      {u"\u2060=1+1", u"'\u2060=1+1"},              // word joiner
      {u"\uFEFF=1+1", u"'\uFEFF=1+1"},              // byte-order mark
      {u"\u00A0=1+1", u"'\u00A0=1+1"},              // no-break space
      {u" =1+1", u"' =1+1"},
      {u"\u202F\u2009-2", u"'\u202F\u2009-2"},      // narrow and thin spaces
      {u"\U000E0020=1+1", u"'\U000E0020=1+1"},      // a tag character, beyond the first plane
      {u"\u200B\t=1+1", u"\"'\u200B\t=1+1\""},
      {u"\u200B;=1+1", u"\"\u200B;=1+1\""},
      // A sign after a letter starts nothing.
      {u"\u200EKarim-2", u"\u200EKarim-2"},
      {u"\u00A0Karim", u"\u00A0Karim"},
      {u"\u200B", u"\u200B"},
  };
  for (const auto& c : cases) {
    // Read as they are: fromUtf16() would take a leading U+FEFF for a byte-order mark and drop it.
    const QString cell = QStringView(c.cell).toString();
    EXPECT_EQ(app::SalesCsv::cell(cell), QStringView(c.written).toString()) << cell.toUcs4().first();
  }
}

}  // namespace
}  // namespace zivora
