/*
 * Reads a combo menu out of its slot, option and product tables, and rewrites it as a whole.
 * Reading takes at most three queries, for the slots, their options and the products offered, and
 * joins the rows in memory. Saving deletes the old rows and inserts the drafts in a single
 * transaction, together with the product's combo flag. Each call holds its database handle until
 * it is done.
 */
#include "modules/catalogue/repositories/combo_repository.h"

#include <QHash>
#include <QStringList>
#include <QUuid>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/id_list.h"
#include "core/database/table_statements.h"

namespace zivora::app {

namespace {

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Fetches the rows whose column matches one of the ids, which are bound together as one parameter
// in the form the dialect expects. The column name goes into the SQL text itself, so it must be a
// fixed name from the code.
template <typename Table>
std::vector<typename Table::RowType> whereIdIn(const AppDatabase& database, const Table& table, const QString& column,
                                               const QStringList& ids) {
  return sql::select(database, table, QStringLiteral("WHERE ") + IdList::condition(database.dialect(), column),
                     {IdList::parameter(database.dialect(), ids)});
}

}  // namespace

ComboRepository::ComboRepository(DatabaseService& database) : database_(database) {}

std::vector<ComboStep> ComboRepository::stepsOf(const QString& comboId) const {
  const auto open = database_.db();
  const AppDatabase& database = *open;
  const std::vector<ComboSlot> comboSlots =
      sql::select(database, database.comboSlots(), QStringLiteral("WHERE combo_id = ? ORDER BY sort_order"), {comboId});
  if (comboSlots.empty()) return {};
  QStringList slotIds;
  for (const ComboSlot& slot : comboSlots) slotIds << slot.id;
  const std::vector<ComboSlotOption> options =
      whereIdIn(database, database.comboSlotOptions(), QStringLiteral("slot_id"), slotIds);
  QStringList productIds;
  for (const ComboSlotOption& option : options) {
    // A product offered in several steps is asked for once: options for A, B and A give the list
    // A, B.
    if (!productIds.contains(option.productId)) productIds << option.productId;
  }
  QHash<QString, Product> products;
  if (!productIds.isEmpty()) {
    for (Product& product : whereIdIn(database, database.products(), QStringLiteral("id"), productIds)) {
      // The id is copied before the product is moved, since the key and the moved value are
      // arguments of the same call and their order of evaluation is not fixed.
      const QString id = product.id;
      products.insert(id, std::move(product));
    }
  }
  std::vector<ComboStep> steps;
  for (const ComboSlot& slot : comboSlots) {
    ComboStep step{.slot = slot, .choices = {}};
    for (const ComboSlotOption& option : options) {
      if (option.slotId != slot.id) continue;
      if (const auto product = products.constFind(option.productId); product != products.cend()) {
        // The product is copied, not moved, because another step may offer the same one.
        step.choices.push_back({.option = option, .product = *product});
      }
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

void ComboRepository::saveSteps(const QString& comboId, const std::vector<ComboStepDraft>& steps) const {
  const auto open = database_.db();
  const AppDatabase& database = *open;
  database.executor().transaction([&] {
    // The old slot ids are read first because the options are found through their slot; once the
    // slots were deleted, nothing would lead to them. For the same reason the options are deleted
    // before the slots.
    QStringList oldSlotIds;
    for (const ComboSlot& slot : sql::select(database, database.comboSlots(), QStringLiteral("WHERE combo_id = ?"), {comboId})) {
      oldSlotIds << slot.id;
    }
    if (!oldSlotIds.isEmpty()) {
      sql::deleteWhere(database, database.comboSlotOptions(),
                       IdList::condition(database.dialect(), QStringLiteral("slot_id")),
                       {IdList::parameter(database.dialect(), oldSlotIds)});
      sql::deleteWhere(database, database.comboSlots(), QStringLiteral("combo_id = ?"), {comboId});
    }
    bool isCombo = false;
    for (std::size_t position = 0; position < steps.size(); ++position) {
      const ComboStepDraft& step = steps[position];
      if (step.options.empty()) continue;
      // The flag is set before the title is checked, so a step with options but a blank title
      // still marks the product as a combo although the step itself is not stored.
      isCombo = true;
      const QString title = step.title.trimmed();
      if (title.isEmpty()) continue;
      const QString slotId = newId();
      // The draft's position becomes the sort order, gaps included: of three drafts whose second
      // has no option, the first and third are stored with 0 and 2.
      sql::insert(database, database.comboSlots(),
                  ComboSlotsCompanion{.id = slotId, .comboId = comboId, .title = title, .sortOrder = qint64(position)});
      for (const auto& [productId, extraPrice] : step.options) {
        sql::insert(database, database.comboSlotOptions(),
                    ComboSlotOptionsCompanion{.id = newId(), .slotId = slotId, .productId = productId, .extraPrice = extraPrice});
      }
    }
    // This runs even when no step was stored, so saving an empty list removes the menu and clears
    // the flag.
    sql::update(database, database.products(), ProductsCompanion{.isCombo = isCombo}, QStringLiteral("id = ?"), {comboId});
  });
}

}  // namespace zivora::app
