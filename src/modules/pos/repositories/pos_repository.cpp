/*
 * Reads products and their picture texts by id with its own queries, and leaves returnable goods,
 * the writing of a sale and its lookup to the database layer.
 */
#include "modules/pos/repositories/pos_repository.h"

#include "core/database/database_service.h"
#include "core/database/id_list.h"
#include "core/database/new_return.h"
#include "core/database/new_sale.h"
#include "core/database/table_statements.h"

namespace zivora::app {

QHash<QString, QString> PosRepository::pictureTexts(const QStringList& ids) const {
  QHash<QString, QString> pictures;
  if (ids.isEmpty()) return pictures;
  // This local pointer keeps the database object alive while the reference below is in use.
  const std::shared_ptr<AppDatabase> open = database_.db();
  const AppDatabase& database = *open;
  // The list parameter and the condition must be built for the same dialect, as they form one
  // query.
  const SqlValue list = IdList::parameter(database.dialect(), ids);
  // Rows without an image are filtered out here, so an id missing from the result means no picture
  // or no such product.
  database.executor().run(QStringLiteral("SELECT id, image FROM products WHERE image IS NOT NULL AND ") +
                              IdList::condition(database.dialect(), QStringLiteral("id")),
                          std::span<const SqlValue>(&list, 1), [&](const ResultRow& row) {
                            pictures.insert(row.text(0), row.text(1));
                          });
  return pictures;
}

std::vector<Product> PosRepository::products(const QStringList& ids) const {
  // No ids means no rows, so the database is not even opened.
  if (ids.isEmpty()) return {};
  const std::shared_ptr<AppDatabase> open = database_.db();
  const AppDatabase& database = *open;
  return sql::select(database, database.products(),
                     QStringLiteral("WHERE ") + IdList::condition(database.dialect(), QStringLiteral("id")),
                     {IdList::parameter(database.dialect(), ids)});
}

ReturnableGoods PosRepository::returnableGoods(const QString& saleId) const {
  return ReturnableGoods::read(*database_.db(), saleId);
}

PosRepository::StoredSale PosRepository::record(const NewSale& sale, const std::vector<NewReturn>& saleReturns) const {
  return database_.saveSale(sale, saleReturns);
}

std::optional<PosRepository::StoredSale> PosRepository::stored(const QString& saleId) const {
  return database_.storedSale(saleId);
}

}  // namespace zivora::app
