// A sales history controller over a real database of either engine, with a clock the test sets, a documents folder
// of its own and a receipt printer that records its jobs.
#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <memory>
#include <optional>

#include "core/database/table_statements.h"
#include "core/printing/receipt_printer.h"
#include "modules/sales_history/controllers/sales_controller.h"
#include "support/opened_service_fixture.h"
#include "support/recording_raw_printer.h"
#include "support/widget_helpers.h"

namespace zivora::test {

// Builds the whole sales history stack for a test: the base fixture opens the database, a
// ReceiptPrinter is set over the recording raw printer, and a SalesController is set over both.
// Tests put rows straight into the sales table with sale(), let the controller load them, and read
// back ids through its table model with listed(). What the controller signals is gathered in two
// string lists, so a test can compare outcomes as plain text.
class SalesHistoryTest : public OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    if (HasFatalFailure()) return;
    printer = std::make_unique<printing::ReceiptPrinter>(service(), rawPrinter);
    // Both lambdas read the fixture's members at each call, so a test may change now or documents
    // after SetUp and the controller sees the new value.
    controller = std::make_unique<app::SalesController>(
        service(), *printer, [this] { return now; }, [this] { return documents; });
    QObject::connect(controller.get(), &app::SalesController::failed,
                     [this](const QString& title, const QString& message) { failures << title + ": " + message; });
    QObject::connect(controller.get(), &app::SalesController::succeeded,
                     [this](const QString& title, const QString& message) { successes << title + ": " + message; });
  }

  void TearDown() override {
    // The controller was built on service() and *printer, so it goes before the base fixture is
    // torn down.
    controller.reset();
    OpenedServiceTest::TearDown();
  }

  // One completed sale, written as a row.
  void sale(const QString& id, qint64 ticket, const QDateTime& soldAt, double total,
            const std::optional<QString>& seller = QStringLiteral("Karim"), const QString& method = "cash",
            double discount = 0, bool synced = false) {
    sql::insert(database(), database().sales(),
                SalesCompanion::insert({.id = id,
                                        .reference = id.toUpper(),
                                        .ticketNumber = ticket,
                                        .total = total,
                                        .discount = discount,
                                        .paymentMethod = method,
                                        .soldAt = soldAt,
                                        .processedByName = seller,
                                        .pointsEarned = 0,
                                        .pointsRedeemed = 0,
                                        .discountFromPoints = 0.0}));
    // The insert above gives no synced value, so a synced sale needs this second write.
    if (synced) {
      SalesCompanion done;
      done.synced = true;
      sql::update(database(), database().sales(), done, "id = ?", {id});
    }
  }

  // The ids the table holds, in order, after reading every page.
  QStringList listed() {
    // The model loads in pages and rowCount() covers only the rows fetched so far, hence the loop
    // before reading.
    app::SalesTableModel& model = *controller->model();
    while (model.canFetchMore({})) model.fetchMore({});
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row) ids << model.row(row)->id;
    return ids;
  }

  QDateTime now = at(2026, 12, 23, 15);
  QTemporaryDir documentsDir;
  // Initialised from documentsDir, so it must stay declared after it.
  QString documents = documentsDir.path();
  RecordingRawPrinter rawPrinter;
  std::unique_ptr<printing::ReceiptPrinter> printer;
  std::unique_ptr<app::SalesController> controller;
  // What the controller reported, as "title: message".
  QStringList failures;
  QStringList successes;
};

}  // namespace zivora::test
