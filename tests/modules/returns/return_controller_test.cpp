// The returns list on both engines: the four figures, the rows newest first with their original tickets and labels,
// page by page reading, a return's lines, and the page with its details dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QThreadPool>

#include "config/app_colors.h"
#include "core/database/table_statements.h"
#include "modules/returns/controllers/return_controller.h"
#include "modules/returns/views/return_details_dialog.h"
#include "modules/returns/views/return_page.h"
#include "support/control_looks.h"
#include "support/opened_service_fixture.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

// Rows are written straight into the tables, then read back through a controller made anew for
// each test.
class ReturnControllerTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    // A failed ASSERT in the base SetUp() leaves that function only, not this one, so the failure
    // is checked before service() is used.
    if (HasFatalFailure()) return;
    controller = std::make_unique<app::ReturnController>(service());
  }

  void TearDown() override {
    // Released before the base tears down the service the controller was built on.
    controller.reset();
    OpenedServiceTest::TearDown();
  }

  // The list needs the ticket number alone from a sale; the id doubles as the reference and the
  // other values are fillers.
  void saleNumbered(const QString& id, qint64 ticket) {
    sql::insert(database(), database().sales(),
                SalesCompanion::insert({.id = id, .reference = id, .ticketNumber = ticket, .total = 0.0,
                                        .discount = 0.0, .paymentMethod = "cash", .soldAt = at(2026, 12, 20),
                                        .pointsEarned = 0, .pointsRedeemed = 0, .discountFromPoints = 0.0}));
  }

  // The defaults describe a usual return with a reason and a name but no sale. Passing
  // std::nullopt for the reason or name stores none, which the list shows differently from an
  // empty text.
  void taken(const QString& id, qint64 ticket, const QDateTime& moment, const QString& type, double total,
             const std::optional<QString>& saleId = std::nullopt,
             const std::optional<QString>& reason = QStringLiteral("Retour depuis caisse"),
             const std::optional<QString>& by = QStringLiteral("Karim")) {
    sql::insert(database(), database().returns(),
                ReturnsCompanion::insert({.id = id, .ticketNumber = ticket, .saleId = saleId, .returnType = type,
                                          .total = total, .reason = reason, .returnedAt = moment,
                                          .processedByName = by}));
  }

  // Every row's cells, after reading every page.
  QStringList rows() {
    // rowCount() covers the rows read so far, so the remaining pages are fetched first.
    app::ReturnTableModel& model = *controller->model();
    while (model.canFetchMore({})) model.fetchMore({});
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
      QStringList cells;
      // Stops before the Actions column, so the joined text holds the columns that come ahead of
      // it in the enum.
      for (int column = 0; column < app::ReturnTableModel::Actions; ++column) {
        cells << model.data(model.index(row, column)).toString();
      }
      shown << cells.join(" | ");
    }
    return shown;
  }

  std::unique_ptr<app::ReturnController> controller;
};

TEST_P(ReturnControllerTest, FiguresCountEveryTypeAndRowsShowTheirOriginalTicketNewestFirst) {
  controller->loadReturns();
  test::settle();
  EXPECT_EQ(controller->model()->rowCount(), 0);
  EXPECT_EQ(controller->figures().returns, 0);
  EXPECT_DOUBLE_EQ(controller->figures().amount, 0);

  saleNumbered("sale-42", 42);
  taken("r1", 1, at(2026, 12, 21, 9), "refund", 1500, "sale-42");
  taken("r2", 2, at(2026, 12, 21, 10), "exchange", 700.5, std::nullopt, std::nullopt, std::nullopt);
  // The sale id points to no stored sale, so the ticket shows "-" just as for a return without
  // one. The empty reason shows as an empty cell, while the missing one of r2 shows "-".
  taken("r3", 3, at(2026, 12, 22, 11), "partial", 300, "gone-sale", "");
  taken("r4", 4, at(2026, 12, 23, 12), "other", 99.5, std::nullopt);
  controller->loadReturns();
  test::settle();
  const app::ReturnFigures& figures = controller->figures();
  EXPECT_EQ(figures.returns, 4);
  // The types "partial" and "other" enter the number of returns and the amount, but not this
  // count, although the row of type "other" is labelled "Remboursement".
  EXPECT_EQ(figures.refunds, 1);
  EXPECT_EQ(figures.exchanges, 1);
  // Summed before rounding: 1500 + 700.5 + 300 + 99.5 = 2600. Adding the rounded amounts shown in
  // the rows would give 2601.
  EXPECT_DOUBLE_EQ(figures.amount, 2600);
  EXPECT_EQ(rows(), (QStringList{
                        "#R4 | 23/12/2026 12:00 | - | Remboursement | 100 DA | Retour depuis caisse | Karim",
                        "#R3 | 22/12/2026 11:00 | - | Partiel | 300 DA |  | Karim",
                        "#R2 | 21/12/2026 10:00 | - | Échange | 701 DA | - | -",
                        "#R1 | 21/12/2026 09:00 | #42 | Remboursement | 1\u202F500 DA | Retour depuis caisse | Karim",
                    }));
}

TEST_P(ReturnControllerTest, ALongListIsReadPageByPageAndALinesAreReadForTheDetails) {
  const int count = app::ReturnTableModel::pageSize + 30;
  for (int n = 0; n < count; ++n) {
    // n / 2 gives two neighbouring returns the same moment, so time alone cannot order them. Ids
    // are padded to four digits so that their text order is their number order.
    taken(QStringLiteral("r%1").arg(n, 4, 10, QChar(u'0')), n, at(2026, 12, 1).addSecs(60 * (n / 2)), "refund", 1);
  }
  // Belongs to the oldest return, which is the last row and is reached after the later page is
  // read.
  sql::insert(database(), database().returnItems(),
              ReturnItemsCompanion::insert({.id = "i1", .returnId = "r0000", .productName = "Café", .quantity = 2,
                                            .unitPrice = 150.0, .subtotal = 300.0}));
  controller->loadReturns();
  test::settle();
  EXPECT_EQ(controller->model()->rowCount(), app::ReturnTableModel::pageSize);
  EXPECT_EQ(rows().size(), count);
  const app::ReturnTableModel& model = *controller->model();
  for (int row = 1; row < count; ++row) {
    const Return& before = model.row(row - 1)->row;
    const Return& after = model.row(row)->row;
    // At equal moments the higher id comes first: r0001 before r0000, both at 00:00. The strict
    // comparison would also catch a row repeated where two pages meet.
    ASSERT_TRUE(before.returnedAt > after.returnedAt || (before.returnedAt == after.returnedAt && before.id > after.id));
  }

  std::vector<ReturnItem> items;
  QObject::connect(controller.get(), &app::ReturnController::detailsReady,
                   [&items](const app::ListedReturn&, const std::vector<ReturnItem>& read) { items = read; });
  // This row exists in the model because rows() above has read to the end; straight after loading,
  // the index would lie beyond the first page.
  controller->openDetails(*model.row(count - 1));
  test::settle();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].productName, "Café");
}

ZIVORA_ON_BOTH_ENGINES(ReturnControllerTest);

class ReturnPageTest : public ReturnControllerTest {
 protected:
  // Pages hold on to the controller, so windows are closed and deletions put off with
  // deleteLater() are carried out before the base class releases it.
  void TearDown() override {
    QApplication::closeAllWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReturnControllerTest::TearDown();
  }
};

// The page with its figures and its table, the details of a partial return, and pictures at 1280×720 saved into the
// folder named by ZIVORA_RETURNS_SCREENSHOTS when it is set.
TEST_P(ReturnPageTest, ShowsTheFiguresAndOpensTheDetailsOfAReturn) {
  {
    // Lives in its own block, so it is gone before returns are added and the filled page is made.
    app::ReturnPage empty(*controller);
    empty.resize(1280, 720);
    test::showActive(empty);
    test::settle();
    EXPECT_TRUE(test::shows(empty, "Aucun retour enregistré"));
    EXPECT_TRUE(test::shows(empty, "0 retours"));
    EXPECT_TRUE(test::shows(empty, "0 DA"));
  }
  saleNumbered("sale-42", 42);
  taken("r1", 7, at(2026, 12, 21, 9), "partial", 1500, "sale-42", "Taille");
  taken("r2", 8, at(2026, 12, 22, 9), "refund", 250, std::nullopt);
  app::ReturnPage page(*controller);
  page.resize(1280, 720);
  // The test never calls loadReturns(): showing the page is what brings the figures in.
  test::showActive(page);
  test::settle();
  EXPECT_TRUE(test::shows(page, "2 retours"));
  EXPECT_TRUE(test::shows(page, "1 remboursements"));
  EXPECT_TRUE(test::shows(page, "0 échanges"));
  EXPECT_TRUE(test::shows(page, "1\u202F750 DA"));
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    // The theme is set before the page is built, so the page is made in that language from the
    // start.
    test::applyTheme(language);
    app::ReturnPage picture(*controller);
    picture.resize(1280, 720);
    test::showActive(picture);
    test::settle();
    test::pagePicture(picture, "ZIVORA_RETURNS_SCREENSHOTS", QStringLiteral("returns-%1.png").arg(language));
  }
  // The loop ends in Arabic, while the texts looked up below are French.
  test::applyTheme("fr");
  test::showActive(page);

  auto* table = page.findChild<QTableView*>();
  ASSERT_NE(table, nullptr);
  // Sends the signal the table gives when a row is activated. Row 1 is r1, since r2 is a day newer
  // and stands first.
  emit table->activated(table->model()->index(1, 0));
  test::settle();
  app::ReturnDetailsDialog* dialog = nullptr;
  // The dialog opens once the lines have been read, so it is waited for. The assignment inside the
  // condition keeps the pointer for the checks below.
  ASSERT_TRUE(test::waitUntil([&] { return (dialog = page.findChild<app::ReturnDetailsDialog*>()) != nullptr; }));
  // The dialog names this partial return "Remboursement", whereas the table's label for the type
  // is "Partiel".
  for (const char* line : {"Retour #R7", "Type: Remboursement", "Ticket original: #42", "Motif: Taille", "Par: Karim"}) {
    EXPECT_TRUE(test::shows(*dialog, QString::fromUtf8(line))) << line;
  }
  test::tap(test::button<QPushButton>(*dialog, "Fermer"));
}

// The type stands in a small chip of its colour with white letters, on the row's white ground, from the side the
// screen reads from.
TEST_P(ReturnPageTest, TheTypeIsASmallChipOfItsColourWithWhiteText) {
  taken("r1", 7, at(2026, 12, 21, 9), "partial", 1500, std::nullopt, "Taille");
  taken("r2", 8, at(2026, 12, 22, 9), "refund", 250, std::nullopt);
  taken("r3", 9, at(2026, 12, 23, 9), "exchange", 90, std::nullopt);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    app::ReturnPage page(*controller);
    page.resize(1280, 720);
    test::showActive(page);
    test::settle();
    auto* table = page.findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 3);
    // The viewport is grabbed rather than the whole table, because visualRect() gives positions
    // within the viewport.
    const QImage picture = table->viewport()->grab().toImage();
    // Cell positions are in logical pixels and the picture in device pixels, so each coordinate is
    // multiplied by this ratio.
    const qreal ratio = picture.devicePixelRatio();
    // Newest first: the exchange, the refund, the partial return.
    for (const auto& [row, colour] : {std::pair{0, AppColors::warning}, std::pair{1, AppColors::error},
                                      std::pair{2, AppColors::info}}) {
      SCOPED_TRACE(row);
      const QRect cell = table->visualRect(table->model()->index(row, app::ReturnTableModel::Type));
      const int y = int((cell.center().y()) * ratio);
      const int left = int((cell.left() + 2) * ratio);
      const int right = int((cell.right() - 2) * ratio);
      const int spread = test::spreadOf(picture, y, left, right, colour);
      // The colour must span more than 20 logical pixels, yet stay more than 20 short of the
      // cell's width: a chip, neither a stray mark nor a filled cell.
      EXPECT_GT(spread, 20 * ratio);
      EXPECT_LT(spread, (cell.width() - 20) * ratio) << "the whole cell is filled";
      // The cell's corner keeps the row's ground.
      EXPECT_EQ(picture.pixelColor(left, int((cell.top() + 2) * ratio)), QColor(Qt::white));
      // White letters inside the chip, along the line through its middle.
      int first = right;
      int last = left;
      for (int x = left; x <= right; ++x) {
        if (test::spreadOf(picture, y, x, x, colour) == 0) continue;
        first = std::min(first, x);
        last = std::max(last, x);
      }
      // The search is held between the chip's outer coloured pixels because the row's ground is
      // white too and would otherwise count as letters.
      EXPECT_GT(test::spreadOf(picture, y, first, last, QColor(Qt::white)), 0);
      // The chip starts where the screen starts its lines.
      const bool atRight = test::spreadOf(picture, y, int((cell.right() - 12) * ratio), right, colour) > 0;
      // Checked both ways: the last 12 pixels of the cell hold the colour in Arabic and must not
      // in French.
      EXPECT_EQ(atRight, language == QLatin1String("ar"));
    }
  }
  test::applyTheme("fr");
}

// The page tests run on Sqlite alone. Inheriting from ReturnControllerTest shares its helpers but
// does not run its tests again.
INSTANTIATE_TEST_SUITE_P(Engines, ReturnPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
