/*
 * Runs the page's reads and writes as SQL on the open database, which each method fetches for
 * itself and keeps in a local while it works. A count, an opening stock and a slip line all end in
 * MaterialStock::move as a signed quantity with a reason, inside AtomicWrites::atomically,
 * together with the other rows of the same action. The movements of sales are only read here, by
 * consumption(). Recipes move no stock, so saving one needs no more than a plain transaction.
 */
#include "modules/raw_materials/repositories/raw_material_repository.h"

#include <QStringList>
#include <QUuid>
#include <stdexcept>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/database_service.h"
#include "core/database/id_list.h"
#include "core/database/material_stock.h"
#include "core/database/recipe_consumption.h"
#include "core/database/sequence_counter.h"
#include "core/database/table_statements.h"

namespace zivora::app {

namespace {

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Any type other than "in" and "out" gets "BR", not just "return".
QString slipPrefix(const QString& type) {
  if (type == QLatin1String("in")) return QStringLiteral("BE");
  if (type == QLatin1String("out")) return QStringLiteral("BS");
  return QStringLiteral("BR");
}

// Each type is numbered on its own, above every reference of that type already stored.
QString nextSlipReference(const AppDatabase& database, const QString& type) {
  // The type is part of the counter's key, as in "slip_in", which is what keeps the sequences
  // apart. The stored references are passed as a function, so SequenceCounter decides when they
  // are read. createSlip calls this inside its atomic block, next to the insert that uses the
  // number.
  return SequenceCounter::nextReference(database, QStringLiteral("slip_") + type, slipPrefix(type), [&] {
    QStringList references;
    const SqlValue params[] = {type};
    database.executor().run(QStringLiteral("SELECT reference FROM material_slips WHERE type = ?"), params,
                            [&](const ResultRow& row) { references << row.text(0); });
    return references;
  });
}

}  // namespace

RawMaterialRepository::RawMaterialRepository(DatabaseService& database) : database_(database) {}

QString RawMaterialRepository::slipLabel(const QString& type) {
  if (type == QLatin1String("in")) return QStringLiteral("Bon d’entrée");
  if (type == QLatin1String("out")) return QStringLiteral("Bon de sortie");
  if (type == QLatin1String("return")) return QStringLiteral("Bon de retour");
  return type;
}

std::vector<RawMaterial> RawMaterialRepository::materials() const {
  const auto database = database_.db();
  return sql::select(*database, database->rawMaterials(), QStringLiteral("ORDER BY name"));
}

std::vector<SlipView> RawMaterialRepository::slips() const {
  const auto open = database_.db();
  const AppDatabase& database = *open;
  std::vector<SlipView> views;
  QStringList ids;
  // The limit also bounds the second query: the movements of at most 300 slips are fetched in one
  // go, by a list of ids, instead of with one query per slip.
  for (MaterialSlip& slip : sql::select(database, database.materialSlips(), QStringLiteral("ORDER BY created_at DESC LIMIT 300"))) {
    // The id is copied before the next line moves the slip into its view.
    ids << slip.id;
    views.push_back({.slip = std::move(slip), .movements = {}});
  }
  // Without slips there are no ids to match, so the movements are not queried at all.
  if (views.empty()) return views;
  QHash<QString, std::vector<MaterialMovement>> bySlip;
  for (MaterialMovement& movement :
       sql::select(database, database.materialMovements(),
                   QStringLiteral("WHERE ") + IdList::condition(database.dialect(), QStringLiteral("slip_id")),
                   {IdList::parameter(database.dialect(), ids)})) {
    // A movement may have no slip, as those of counts and opening stocks do, but the condition on
    // slip_id lets only rows with one through, so the optional is filled here. The copy is taken
    // before the movement is moved away.
    const QString slipId = *movement.slipId;
    bySlip[slipId].push_back(std::move(movement));
  }
  // A slip that has no movements is missing from the hash and gets an empty vector. The query sets
  // no order, so nothing may rely on the order of movements within a slip.
  for (SlipView& view : views) view.movements = bySlip.value(view.slip.id);
  return views;
}

QHash<QString, std::vector<ProductRecipe>> RawMaterialRepository::allRecipes() const {
  return RecipeConsumption::allRecipes(*database_.db());
}

QHash<QString, double> RawMaterialRepository::consumption(const QDateTime& from, const QDateTime& to) const {
  const auto database = database_.db();
  QHash<QString, double> used;
  // The values are bound by position and must stay in the order of the question marks below.
  const SqlValue params[] = {QStringLiteral("sale"), from, to};
  // Sales are stored as negative quantities, so the sum is negated: movements of -2 and -3 give 5.
  // A material without a sale in the span gets no entry.
  database->executor().run(
      QStringLiteral("SELECT material_id, SUM(quantity) FROM material_movements WHERE reason = ? AND created_at >= ? "
                     "AND created_at <= ? GROUP BY material_id"),
      params, [&](const ResultRow& row) { used.insert(row.text(0), -row.real(1)); });
  return used;
}

void RawMaterialRepository::setActive(const QString& materialId, bool active) const {
  const auto database = database_.db();
  sql::update(*database, database->rawMaterials(), RawMaterialsCompanion{.isActive = active}, QStringLiteral("id = ?"),
              {materialId});
}

void RawMaterialRepository::adjustTo(const QString& materialId, double counted) const {
  const auto open = database_.db();
  const AppDatabase& database = *open;
  AtomicWrites::atomically(database, [&] {
    // The stock is read inside the block and not taken from the caller, whose copy may be older.
    // With 12 stored and 9.5 counted, the movement is -2.5.
    const std::optional<RawMaterial> material =
        sql::selectOne(database, database.rawMaterials(), QStringLiteral("WHERE id = ?"), {materialId});
    if (!material) throw std::invalid_argument("No raw material " + materialId.toStdString());
    const double difference = counted - material->stock;
    if (difference != 0) {
      MaterialStock::move(database, {.materialId = materialId, .reason = QStringLiteral("adjust"), .quantity = difference});
    }
  });
}

QString RawMaterialRepository::saveMaterial(const std::optional<QString>& materialId, std::optional<double> initialStock,
                                            const MaterialFields& fields) const {
  const auto open = database_.db();
  const AppDatabase& database = *open;
  return AtomicWrites::atomically(database, [&] {
    if (materialId) {
      sql::update(database, database.rawMaterials(),
                  RawMaterialsCompanion{.name = fields.name.trimmed(),
                                        .unit = fields.unit,
                                        .unitCost = fields.unitCost,
                                        .alertThreshold = fields.alertThreshold},
                  QStringLiteral("id = ?"), {*materialId});
      return *materialId;
    }
    const QString id = newId();
    // The row goes in before the movement that refers to it, and without a stock: the move below
    // brings it from 0 to the opening amount, so setting it here too would count it twice.
    sql::insert(database, database.rawMaterials(),
                RawMaterialsCompanion::insert({.id = id,
                                               .name = fields.name.trimmed(),
                                               .unit = fields.unit,
                                               .unitCost = fields.unitCost,
                                               .alertThreshold = fields.alertThreshold,
                                               .createdAt = QDateTime::currentDateTime()}));
    // Only a missing or zero stock is skipped; a negative one is recorded as given.
    if (initialStock && *initialStock != 0) {
      MaterialStock::move(database, {.materialId = id,
                                     .reason = QStringLiteral("adjust"),
                                     .quantity = *initialStock,
                                     .unitCost = fields.unitCost});
    }
    return id;
  });
}

QString RawMaterialRepository::createSlip(const std::vector<SlipLine>& lines, const std::optional<QString>& notes,
                                          const std::optional<QString>& supplierId, const QString& type,
                                          const std::optional<QString>& createdBy) const {
  const auto open = database_.db();
  const AppDatabase& database = *open;
  const QString slipId = newId();
  // Notes made only of spaces end up empty here and are stored as null.
  const QString trimmedNotes = notes.value_or(QString()).trimmed();
  // Locked like every other change of a material's stock, so a count never works from a stock
  // that a slip is changing at the same moment.
  AtomicWrites::atomically(database, [&] {
    // The slip is inserted first, since each movement below carries its id.
    sql::insert(database, database.materialSlips(),
                MaterialSlipsCompanion::insert(
                    {.id = slipId,
                     .reference = nextSlipReference(database, type),
                     .type = type,
                     .supplierId = supplierId,
                     .notes = trimmedNotes.isEmpty() ? std::nullopt : std::optional<QString>(trimmedNotes),
                     .createdBy = createdBy,
                     .createdAt = QDateTime::currentDateTime()}));
    const bool entry = type == QLatin1String("in");
    for (const SlipLine& line : lines) {
      // Written as a negation so that NaN is skipped along with zero and negative quantities. What
      // passes is positive, so the type alone decides the sign below. When no line passes, the
      // slip is still stored, without movements.
      if (!(line.quantity > 0)) continue;
      // A line of 5 is written as +5 with the reason "slip_in", or as -5 with "slip_out".
      MaterialStock::move(database, {.materialId = line.materialId,
                                     .reason = QStringLiteral("slip_") + type,
                                     .quantity = entry ? line.quantity : -line.quantity,
                                     .slipId = slipId,
                                     .unitCost = line.unitCost});
      // The new cost replaces the old one without averaging, and applies to the stock already
      // held: 10 units at 50 plus an entry of 5 at 60 are then worth 15 × 60 = 900. If a material
      // appears on two lines, the cost of the later one stays.
      if (entry && line.unitCost && *line.unitCost > 0) {
        sql::update(database, database.rawMaterials(), RawMaterialsCompanion{.unitCost = *line.unitCost},
                    QStringLiteral("id = ?"), {line.materialId});
      }
    }
  });
  return slipId;
}

void RawMaterialRepository::saveRecipe(const QString& productId, const std::vector<RecipeLine>& lines) const {
  const auto open = database_.db();
  const AppDatabase& database = *open;
  // Delete and inserts share one transaction, so a failure halfway leaves the previous recipe in
  // place. Kept lines are inserted again under new ids, so the id of a recipe row does not outlast
  // a save.
  database.executor().transaction([&] {
    sql::deleteWhere(database, database.productRecipes(), QStringLiteral("product_id = ?"), {productId});
    for (const RecipeLine& line : lines) {
      if (!(line.quantity > 0)) continue;
      sql::insert(database, database.productRecipes(),
                  ProductRecipesCompanion{.id = newId(), .productId = productId, .materialId = line.materialId,
                                          .quantity = line.quantity});
    }
  });
}

}  // namespace zivora::app
