/*
 * Keeps the sales history's filter and runs its reads, export and printing as background jobs
 * whose results come back as signals. The setters store a value and call loadSales, which freezes
 * the filter and starts two separate requests, one for the first page and one for the totals. The
 * first page resets the table model and records the filter actually shown, which the export then
 * uses in place of the current one. Jobs capture the database by reference and their other inputs
 * by value, so the database must outlive them.
 */
#include "modules/sales_history/controllers/sales_controller.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/database/schema/tables/users_table.h"
#include "core/printing/receipt_printer.h"
#include "core/utils/clipped_text.h"
#include "core/utils/day_start.h"
#include "core/utils/run_in_background.h"
#include "modules/sales_history/controllers/sales_csv.h"
#include "modules/sales_history/repositories/sales_history_repository.h"

namespace zivora::app {

namespace {

const QString errorTitle = QStringLiteral("Erreur");

// The first sales of the list, and the zone of the shop's day their display codes read.
struct FirstPage {
  std::vector<Sale> sales;
  ShopTimeZone shopZone;
};

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[SALES] %1 failed").arg(what));
}

}  // namespace

// An empty clock falls back to the system time, so now_ can be called without a test. The folder
// function has no such fallback and is tested before use in exportCsv.
SalesController::SalesController(DatabaseService& database, printing::ReceiptPrinter& printer, Clock now,
                                 Folder documents, QObject* parent)
    : QObject(parent),
      database_(database),
      printer_(printer),
      now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })),
      documents_(std::move(documents)) {
  // Concerns the pages read while scrolling. Such a failure is announced but leaves loadError_
  // alone, since the rows already listed are still valid.
  connect(&model_, &SalesTableModel::pageFailed, this, [this](const BackgroundFailure& failure) {
    emit failed(errorTitle, reported(QStringLiteral("Reading a page of the sales"), failure));
  });
}

void SalesController::onStart() {
  runInBackground(
      this, [&database = database_] { return database.getActiveCashiers(); },
      [this](const std::vector<User>& users) {
        // The list is rebuilt from its first entry, so running this again does not duplicate
        // names.
        employeeNames_ = {allSellers};
        for (const User& user : users) employeeNames_ << user.name;
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        emit failed(errorTitle, reported(QStringLiteral("Reading the sellers"), failure));
      });
  // Does not wait for the sellers: the two reads are independent and may finish in either order.
  setPeriod(QStringLiteral("today"));
}

void SalesController::revisit() {
  const QString filter = currentFilter();
  if (filter == u"custom") {
    loadSales();
  } else {
    setPeriod(filter);
  }
}

void SalesController::setPeriod(const QString& key) {
  const QDate today = now_().date();
  if (key == u"today") {
    startDate_ = firstMomentOf(today);
  } else if (key == u"week") {
    // Qt numbers days from Monday as 1, so this steps back to Monday: on a Wednesday, 1 - 3 = -2
    // days.
    startDate_ = firstMomentOf(today.addDays(1 - today.dayOfWeek()));
  } else if (key == u"month") {
    startDate_ = firstMomentOf(QDate(today.year(), today.month(), 1));
  } else if (key == u"all") {
    startDate_.reset();
  }
  // A leftover end date would make currentFilter answer "custom" for a preset. An unknown key
  // keeps both dates.
  if (key == u"today" || key == u"week" || key == u"month" || key == u"all") endDate_.reset();
  loadSales();
}

void SalesController::setCustomDate(std::optional<QDate> start, std::optional<QDate> end) {
  startDate_ = start ? std::optional(firstMomentOf(*start)) : std::nullopt;
  // The end is stored as the start of the last day, not its end. filter() adds the missing day.
  endDate_ = end ? std::optional(firstMomentOf(*end)) : std::nullopt;
  loadSales();
}

void SalesController::setEmployee(const QString& name) {
  selectedEmployee_ = name;
  loadSales();
}

void SalesController::search(const QString& text) {
  searchQuery_ = text;
  loadSales();
}

SalesFilter SalesController::filter() const {
  SalesFilter filter;
  filter.search = searchQuery_;
  if (startDate_) {
    filter.from = startDate_;
    // The upper bound is excluded, so it is the start of the following day: a range ending on 5
    // March stops at the first moment of 6 March and keeps the whole of the 5th.
    if (endDate_) filter.until = firstMomentOf(endDate_->date().addDays(1));
  }
  if (selectedEmployee_ != allSellers) filter.seller = selectedEmployee_;
  return filter;
}

void SalesController::loadSales() {
  loading_ = true;
  emit changed();
  // One copy serves both requests and the later pages, so they agree on the filter even if a
  // setter runs in the meantime.
  const SalesFilter wanted = filter();
  // The first rows come back on their own, so the list shows before a long history is counted.
  pageRequest_.run(
      this,
      [&database = database_, wanted] {
        // No cursor means starting from the newest sale. The zone is read in the same job so that
        // it arrives with the rows whose ticket codes need it.
        return FirstPage{SalesHistoryRepository(database).page(wanted, std::nullopt, SalesTableModel::pageSize),
                         database.checkedShopTimeZone()};
      },
      [this, wanted](FirstPage firstPage) {
        // Updated only on success: after a failed read the old list stays on screen, and an export
        // must still match it.
        shown_ = wanted;
        std::vector<Sale>& sales = firstPage.sales;
        // Must come before the vector is moved into the model below. The bound keeps sales
        // recorded after this read out of the export.
        if (!sales.empty()) shown_.newest = SalesCursor{sales.front().soldAt, sales.front().id};
        // Set before the reset, so the new rows are not drawn with the previous zone.
        model_.setShopTimeZone(firstPage.shopZone);
        model_.reset(std::move(sales), [&database = database_, wanted](const Sale* last) {
          return SalesHistoryRepository(database).page(wanted, SalesCursor{last->soldAt, last->id},
                                                       SalesTableModel::pageSize);
        });
        loading_ = false;
        loadError_.reset();
        emit changed();
      },
      // The sales shown stay.
      [this](const BackgroundFailure& failure) {
        loading_ = false;
        loadError_ = reported(QStringLiteral("Reading the sales"), failure);
        emit changed();
        emit failed(errorTitle, *loadError_);
      });
  // Totals arrive separately, before or after the rows. If they fail, the previous figures stay
  // and the list is not marked as failed.
  totalsRequest_.run(
      this, [&database = database_, wanted] { return SalesHistoryRepository(database).totals(wanted); },
      [this](const SalesHistoryRepository::Totals& totals) {
        salesCount_ = totals.count;
        totalAmount_ = totals.total;
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        emit failed(errorTitle, reported(QStringLiteral("Counting the sales"), failure));
      });
}

// No period key is stored, so the name is worked out from the dates and the order of tests settles
// ties. When the 1st is a Monday and is also today, all three presets start on the same day and
// "today" wins.
QString SalesController::currentFilter() const {
  if (startDate_ && endDate_) return QStringLiteral("custom");
  if (!startDate_) return QStringLiteral("all");
  const QDate start = startDate_->date();
  const QDate today = now_().date();
  if (start == today) return QStringLiteral("today");
  // Tested before the year, because a week can cross it: on Thursday 2 January 2025 the week
  // starts on 30 December 2024.
  if (start == today.addDays(1 - today.dayOfWeek())) return QStringLiteral("week");
  // Keeps the 1st of the same month in another year from passing for "month".
  if (start.year() != today.year()) return QStringLiteral("all");
  if (start.month() == today.month() && start.day() == 1) return QStringLiteral("month");
  return QStringLiteral("all");
}

void SalesController::exportCsv() {
  if (model_.rowCount() == 0) {
    emit failed(errorTitle, QStringLiteral("Aucune vente a exporter"));
    return;
  }
  runInBackground(
      this,
      [&database = database_, shown = shown_, folder = documents_ ? documents_() : QString(), now = now_()] {
        return SalesCsv::write(database, shown, folder, now);
      },
      [this](const QString& path) { emit succeeded(QStringLiteral("Succes"), QStringLiteral("Exporte vers ") + path); },
      [this](const QString& failure) { exportFailed(failure); });
}

void SalesController::exportFailed(const QString& error) {
  // The log gets a clipped text, while the screen gets the whole message.
  qWarning().noquote() << "[SALES] CSV export error: " + clippedText(error);
  emit failed(errorTitle, QStringLiteral("Erreur d'export: ") + error);
}

void SalesController::openDetails(const Sale& sale) {
  runInBackground(
      this,
      [&database = database_, sale]() {
        Details details{sale, database.getSaleItems(sale.id), std::nullopt, database.checkedShopTimeZone()};
        // An empty customer id counts as none, so no lookup is made and the details carry no
        // customer.
        if (sale.customerId && !sale.customerId->isEmpty()) details.customer = database.getCustomer(*sale.customerId);
        return details;
      },
      [this](const Details& details) { emit detailsReady(details); },
      [this](const BackgroundFailure& failure) {
        emit failed(errorTitle, reported(QStringLiteral("Reading a sale's details"), failure));
      });
}

void SalesController::reprint(const Details& details) {
  // Set by the job when the till has no receipt printer, read once the job has answered.
  auto noPrinter = std::make_shared<bool>(false);
  // The job and its answer each hold the shared flag, so it lives until both are done. It is
  // needed because a missing printer and a failed print both come back as a failed result.
  printer_.printInBackground(
      this,
      [&database = database_, &printer = printer_, details, noPrinter] {
        const auto setting = [&](const char* key) {
          // A setting that was never saved reads as an empty string. For the printer name that
          // means no printer; the store's fields are passed on empty.
          return database.getSetting(QString::fromLatin1(key)).value_or(QString());
        };
        const QString printerName = setting("printer_name");
        if (printerName.isEmpty()) {
          *noPrinter = true;
          return printing::PrintResult::failed({});
        }
        return printer.printReceipt(
            printerName, details.sale, details.items, details.sale.reference,
            DatabaseService::formatTicketDisplay(details.sale.ticketNumber, details.sale.soldAt, details.shopZone),
            details.shopZone, setting("store_name"),
            setting("store_address"), setting("store_phone"),
            details.customer ? std::optional(details.customer->name) : std::nullopt,
            details.customer ? std::optional(details.customer->phone) : std::nullopt);
      },
      [this, noPrinter](const printing::PrintResult& result) {
        // Tested first, since the missing printer also gives a failed result and would otherwise
        // get the general message. A successful print emits nothing.
        if (*noPrinter) {
          emit failed(errorTitle, QStringLiteral("Aucune imprimante configurée"));
        } else if (!result) {
          emit failed(errorTitle, QStringLiteral("Impression impossible"));
        }
      });
}

}  // namespace zivora::app
