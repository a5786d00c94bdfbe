// The sales history's state: the period, custom range, seller and search in force, the listed sales, their details,
// reprint and export.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/customers_table.h"
#include "core/database/schema/tables/sale_items_table.h"
#include "core/database/schema/tables/sales_table.h"
#include "core/database/shop_time_zone.h"
#include "core/utils/latest_request.h"
#include "modules/sales_history/controllers/sales_table_model.h"
#include "modules/sales_history/repositories/sales_filter.h"

namespace zivora {
class DatabaseService;
namespace printing {
class ReceiptPrinter;
}
}  // namespace zivora

namespace zivora::app {

class SalesController : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;
  // The folder exports are written to; empty when there is none.
  using Folder = std::function<QString()>;

  // What the details of one sale show besides the sale, and the zone of the shop's day, whose date
  // its ticket's display code shows.
  struct Details {
    Sale sale;
    std::vector<SaleItem> items;
    std::optional<Customer> customer;
    ShopTimeZone shopZone;
  };

  static inline const QString allSellers = QStringLiteral("all");

  SalesController(DatabaseService& database, printing::ReceiptPrinter& printer, Clock now, Folder documents,
                  QObject* parent = nullptr);

  // Loads the sellers, then applies "today".
  void onStart();
  // At each visit of the page: a custom range is reloaded, a preset recomputed from today.
  void revisit();
  // "today", "week", "month" or "all"; another key only reloads.
  void setPeriod(const QString& key);
  // A start and a last day, each optional.
  void setCustomDate(std::optional<QDate> start, std::optional<QDate> end);
  void setEmployee(const QString& name);
  // Puts the text in force as the search ("" clears it) and reloads.
  void search(const QString& text);
  void loadSales();
  // "custom", "today", "week", "month" or "all", from the stored dates.
  QString currentFilter() const;
  // Writes the listed sales, newest first, to "ventes_yyyyMMdd_HHmmss.csv" in the documents folder:
  // those of the filter the list was read with, none recorded since (SalesCsv::write).
  void exportCsv();
  // Reads the sale's lines and customer, then sends `detailsReady`.
  void openDetails(const Sale& sale);
  // Prints the sale's receipt on the till's printer.
  void reprint(const Details& details);

  SalesTableModel* model() { return &model_; }
  bool isLoading() const { return loading_; }
  // What the screen says of the last read of the list, when it failed.
  const std::optional<QString>& loadError() const { return loadError_; }
  const QString& searchQuery() const { return searchQuery_; }
  const std::optional<QDateTime>& startDate() const { return startDate_; }
  const std::optional<QDateTime>& endDate() const { return endDate_; }
  const QString& selectedEmployee() const { return selectedEmployee_; }
  // "all" followed by the active sellers' names.
  const QStringList& employeeNames() const { return employeeNames_; }
  qint64 salesCount() const { return salesCount_; }
  double totalAmount() const { return totalAmount_; }
  // What is listed: the search or range in force and the seller.
  SalesFilter filter() const;

 signals:
  void changed();
  void detailsReady(const zivora::app::SalesController::Details& details);
  void failed(const QString& title, const QString& message);
  void succeeded(const QString& title, const QString& message);

 private:
  void exportFailed(const QString& error);

  DatabaseService& database_;
  printing::ReceiptPrinter& printer_;
  Clock now_;
  Folder documents_;
  SalesTableModel model_;
  LatestRequest pageRequest_;
  LatestRequest totalsRequest_;
  // The filter of the list on screen, bounded by its newest sale.
  SalesFilter shown_;
  bool loading_ = false;
  std::optional<QString> loadError_;
  QString searchQuery_;
  std::optional<QDateTime> startDate_;
  std::optional<QDateTime> endDate_;
  QString selectedEmployee_ = allSellers;
  QStringList employeeNames_ = {allSellers};
  qint64 salesCount_ = 0;
  double totalAmount_ = 0;
};

}  // namespace zivora::app
