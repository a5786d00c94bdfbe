// The till's return dialog state: a past sale found by its reference, display code or ticket number, and its lines sent back into the active cart.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/sale_items_table.h"
#include "core/database/schema/tables/sales_table.h"
#include "core/utils/latest_request.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

class PosController;

// Writes nothing: the return is recorded with the cart's sale.
class ReturnLookup : public QObject {
  Q_OBJECT

 public:
  static inline const QString emptyInput = QStringLiteral("Entrez un numéro de ticket ou une référence");
  static inline const QString notFound = QStringLiteral("Introuvable: ");

  ReturnLookup(DatabaseService& database, PosController& till, QObject* parent = nullptr);

  // While none, the search is shown; else the sale and its lines.
  const std::optional<Sale>& sale() const { return sale_; }
  const std::vector<SaleItem>& items() const { return items_; }
  bool isLoading() const { return loading_; }
  const std::optional<QString>& error() const { return error_; }

  void search(const QString& text);
  // Back to the search, the typed text kept by the screen.
  void clearSale();
  // Each line's returnable units into the active cart, one after the other; then returned(units).
  // When the till refuses a line (the database out of reach, the cart held by its sale), the lines
  // after it are left and error() says why.
  void addReturns(const std::vector<SaleItem>& lines);

 signals:
  void changed();
  // The units the lines added; 0 when nothing of them was left to take back.
  void returned(qint64 units);

 private:
  void addFrom(std::vector<SaleItem> lines, size_t next, qint64 units);

  DatabaseService& database_;
  PosController& till_;
  LatestRequest request_;
  std::optional<Sale> sale_;
  std::vector<SaleItem> items_;
  bool loading_ = false;
  bool adding_ = false;
  std::optional<QString> error_;
};

}  // namespace zivora::app
