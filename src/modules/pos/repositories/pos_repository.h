// The till's own data access: the products a sale touched, read again, and the write of a sale with the goods its cart takes back.
#pragma once

#include <QHash>
#include <QStringList>
#include <vector>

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
  // The sale and its returns in one locked block: all or nothing. A commit whose outcome is unknown
  // is settled by looking for the sale, so a stored sale is never reported lost. Throws TabNotOpen
  // when the sale pays a bill that is no longer open, SaleRefused when another till changed what
  // the sale relies on (its cash session, the customer's points, the goods left to return).
  void record(const NewSale& sale, const std::vector<NewReturn>& saleReturns) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
