// The sales history screen driven through its widgets: a period chip, a search, the details of a sale and the
// export banner; and its picture at 1280×720.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>

#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/sales_history/views/sale_details_dialog.h"
#include "modules/sales_history/views/sales_page.h"
#include "sales_history_fixture.h"
#include "widgets/period_chip.h"

namespace zivora {
namespace {

// Runs the real SalesPage over the fixture's controller and checks what a cashier would see, copy
// or export. Each test writes its sales first, then starts the controller, and only then builds
// and shows the page. Input goes in as taps, keys and mouse events, and test::settle() follows
// before the texts are checked. The translation service lives in the global container, so it is
// registered for each test and cleared again afterwards.
class SalesPageTest : public test::SalesHistoryTest {
 protected:
  // The banners look their titles up in the translations.
  void SetUp() override {
    SalesHistoryTest::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
  }

  void TearDown() override {
    // The order matters: windows close first, then objects waiting on deleteLater() are destroyed,
    // and only then do the translations and the database go, which those widgets may still use.
    QApplication::closeAllWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ServiceContainer::instance().clear();
    SalesHistoryTest::TearDown();
  }
};

TEST_P(SalesPageTest, ChipsSearchDetailsAndExportGoThroughThePage) {
  // Only this sale falls on the fixture's day, 23 December, so the page opens with one sale. Its
  // discount of 100 is not taken off the stored total again: the page shows 1250 DA.
  sale("abc12345", 7, at(2026, 12, 23, 14, 5), 1250, "Karim", "cash", 100);
  sale("older", 3, at(2026, 12, 2, 9), 400, "Nadia", "tpe");
  controller->onStart();
  app::SalesPage page(*controller);
  page.resize(1280, 720);
  test::showActive(page);
  test::settle();
  EXPECT_TRUE(test::shows(page, "1 vente(s)"));
  EXPECT_TRUE(test::shows(page, "Total: 1250 DA"));

  // The month takes in 2 December as well, so the count goes from one to two.
  test::tap(test::button<PeriodChip>(page, "Ce mois"));
  test::settle();
  EXPECT_TRUE(test::shows(page, "2 vente(s)"));
  EXPECT_TRUE(test::button<PeriodChip>(page, "Ce mois")->isSelected());
  auto* search = page.findChild<QLineEdit*>();
  test::type(search, "Nad");
  test::press(search, Qt::Key_Return);
  test::settle();
  EXPECT_TRUE(test::shows(page, "1 vente(s)"));

  auto* table = page.findChild<QTableView*>();
  // The search for "Nad" has left only Nadia's sale, so row 0 is hers. The signal is emitted
  // directly in place of a double click or the Enter key.
  emit table->activated(table->model()->index(0, 0));
  test::settle();
  app::SaleDetailsDialog* dialog = nullptr;
  // The lambda also stores the dialog it finds, and the assertion stops the test before a null
  // pointer is used below.
  ASSERT_TRUE(test::waitUntil([&] { return (dialog = page.findChild<app::SaleDetailsDialog*>()) != nullptr; }));
  EXPECT_TRUE(test::shows(*dialog, "Vendu par: Nadia"));
  test::tap(test::button<QPushButton>(*dialog, "Fermer"));

  test::tap(test::button(page, "Exporter CSV"));
  test::settle();
  // The file name carries the fixture's clock: 23 December 2026 at 15:00:00 gives 20261223_150000.
  EXPECT_EQ(successes, QStringList{"Succes: Exporte vers " + documents + "/ventes_20261223_150000.csv"});
  EXPECT_TRUE(test::waitUntil([] { return !test::banners().isEmpty(); }));
}

TEST_P(SalesPageTest, TheReferenceAndTheTerminalReferenceAreCopiedFromTheirChips) {
  sale("abc12345", 7, at(2026, 12, 23, 14, 5), 1250, "Karim", "tpe");
  // sale() takes no terminal reference, so it is written by an update, before onStart() loads the
  // rows.
  SalesCompanion terminal;
  terminal.tpeReference = QString("TPE-778");
  sql::update(database(), database().sales(), terminal, "id = ?", {"abc12345"});
  controller->onStart();
  app::SalesPage page(*controller);
  page.resize(1280, 720);
  test::showActive(page);
  test::settle();
  auto* table = page.findChild<QTableView*>();
  ASSERT_EQ(table->model()->rowCount(), 1);
  EXPECT_EQ(table->model()->index(0, app::SalesTableModel::Payment).data().toString(), "TPE (TPE-778)");
  // A tap on the chip, near where the cell starts.
  const auto tapChip = [&](int column) {
    const QRect cell = table->visualRect(table->model()->index(0, column));
    const QPoint point(cell.left() + 12, cell.center().y());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // Item views receive mouse input on their viewport, so the events go there. The held buttons
      // are Left during the press and none at the release, as in a real click.
      QMouseEvent event(type, point, table->viewport()->mapToGlobal(point), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(table->viewport(), &event);
    }
  };
  // Emptied first, so that text left from earlier cannot satisfy the checks below.
  QApplication::clipboard()->clear();
  tapChip(app::SalesTableModel::Reference);
  EXPECT_EQ(QApplication::clipboard()->text(), "ABC12345");
  EXPECT_TRUE(test::waitUntil([] { return test::banners().contains("Référence copiée: "); }));
  tapChip(app::SalesTableModel::Payment);
  // The cell reads "TPE (TPE-778)", but only the reference itself is copied.
  EXPECT_EQ(QApplication::clipboard()->text(), "TPE-778");
}

// The month's sales at 1280×720 in French and Arabic, saved into the folder named by ZIVORA_SALES_SCREENSHOTS when it is
// set.
TEST_P(SalesPageTest, PicturesInFrenchAndArabic) {
  sale("abc12345", 7, at(2026, 12, 23, 14, 5), 1250, "Karim", "cash", 100);
  sale("older", 3, at(2026, 12, 2, 9), 400, "Nadia", "tpe");
  sale("credit", 4, at(2026, 12, 3, 18, 30), 2600, "Samira", "debt");
  controller->onStart();
  controller->setPeriod("month");
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    // A new page is built after each change of language, while the controller and its chosen month
    // carry over.
    app::SalesPage page(*controller);
    page.resize(1280, 720);
    test::showActive(page);
    test::settle();
    EXPECT_TRUE(test::shows(page, "3 vente(s)"));
    // The chips change their look over a short animation.
    QElapsedTimer animation;
    animation.start();
    while (animation.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 20);
    test::pagePicture(page, "ZIVORA_SALES_SCREENSHOTS", QStringLiteral("sales-history-%1.png").arg(language));
  }
  // The theme and language outlast this test, and others look for French texts.
  test::applyTheme("fr");
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
