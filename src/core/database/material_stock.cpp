/*
 * Records a change of raw material stock as two writes, first the movement row and then the stock
 * total, both using the same signed quantity.
 */
#include "core/database/material_stock.h"

#include <QDateTime>
#include <QUuid>

#include "core/database/app_database.h"
#include "core/database/table_statements.h"

namespace zivora {

// No transaction is opened here: outside one, a failed update would leave a movement that the
// stock doesn't reflect.
void MaterialStock::move(const AppDatabase& database, const Move& move) {
  sql::insert(database, database.materialMovements(),
              MaterialMovementsCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                  .materialId = move.materialId,
                                                  .slipId = move.slipId,
                                                  .saleId = move.saleId,
                                                  .quantity = move.quantity,
                                                  .unitCost = move.unitCost,
                                                  .reason = move.reason,
                                                  .createdAt = QDateTime::currentDateTime()}));
  // The order follows the placeholders, quantity before id. A quantity of -2.5 takes a stock of 10
  // to 7.5.
  const SqlValue params[] = {move.quantity, move.materialId};
  database.executor().send(QStringLiteral("UPDATE raw_materials SET stock = stock + ? WHERE id = ?"), params);
}

}  // namespace zivora
