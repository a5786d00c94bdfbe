// A raw materials store on an opened database of either engine, with the readings its tests compare.
#pragma once

#include "core/database/table_statements.h"
#include "modules/raw_materials/repositories/raw_material_repository.h"
#include "support/sale_writes_support.h"

namespace zivora::test {

class RawMaterialTest : public WritesTest {
 protected:
  // Creates a material in kg and returns its id. An initial stock other than 0 is written as a
  // movement too, so the movement counts in the tests start at 1 for such a material and at 0
  // otherwise.
  QString material(const QString& name, double initialStock = 0, double unitCost = 0) {
    return materials().saveMaterial(std::nullopt, initialStock,
                                {.name = name, .unit = QStringLiteral("kg"), .alertThreshold = 0, .unitCost = unitCost});
  }
  app::RawMaterialRepository materials() { return app::RawMaterialRepository(service()); }
  // Reads the row afresh at each call. The id must exist, because the optional result is
  // dereferenced unchecked.
  RawMaterial stored(const QString& id) {
    return *sql::selectOne(database(), database().rawMaterials(), QStringLiteral("WHERE id = ?"), {id});
  }
  // The query sets no order, so tests search the rows by their values.
  std::vector<MaterialMovement> movementsOf(const QString& id) {
    return sql::select(database(), database().materialMovements(), QStringLiteral("WHERE material_id = ?"), {id});
  }
  double movementSum(const QString& id) {
    // SUM over no rows is NULL; COALESCE makes it 0, matching the stock of a material without
    // movements.
    return real(QStringLiteral("SELECT COALESCE(SUM(quantity), 0) FROM material_movements WHERE material_id = ?"), {id})
        .value_or(0);
  }
};

}  // namespace zivora::test
