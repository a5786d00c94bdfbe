// The till's own data access: the products a sale touched, read again, and the write of a sale with the goods its cart takes back.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/returnable_goods.h"
#include "core/database/stored_sale.h"

namespace zivora {

class DatabaseService;
struct NewReturn;
struct NewSale;
struct Product;

namespace app {

// Stateless; every call blocks and may run on any thread.
class PosRepository {
 public:
  explicit PosRepository(DatabaseService& database) : database_(database) {}

  // The `image` text of each of these products that has one: the till lists its products without
  // their pictures (DatabaseService::getProductsWithoutPictures) and fetches those it shows.
  QHash<QString, QString> pictureTexts(const QStringList& ids) const;
  // The `products` rows of those ids, in no given order; an id without a row gives nothing.
  std::vector<Product> products(const QStringList& ids) const;
  // What the sale of that id has left to take back, what its goods give back and what its debt
  // owes, as they stand (ReturnableGoods); nothing for a sale that is not stored.
  ReturnableGoods returnableGoods(const QString& saleId) const;
  // Where a sale is stored, as its write gave it back (zivora::StoredSale).
  using StoredSale = zivora::StoredSale;

  // The sale and its returns, stored by DatabaseService::saveSale in its one locked block, which
  // draws the daily numbers left at 0: all or nothing, idempotent (a sale of that id already stored
  // gives its own number and reference), settled by looking for the sale when a commit's outcome is
  // unknown (CommitOutcomeUnknown when it cannot be looked for). Throws TabNotOpen when the sale
  // pays a bill that is no longer open, TabChanged when another till saved it since it was loaded,
  // SaleRefused when another till changed what the sale relies on (its cash session, the customer's
  // points, the goods left to return).
  StoredSale record(const NewSale& sale, const std::vector<NewReturn>& saleReturns) const;
  // The sale of that id (DatabaseService::storedSale); none when it is not stored. Throws when the
  // database does not answer, or when a connection lost while it stored the sale cannot be ended.
  std::optional<StoredSale> stored(const QString& saleId) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
