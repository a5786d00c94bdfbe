/*
 * Keeps the shop's categories and subcategories and exchanges them with the platform. The exchange
 * is a chain of futures: the platform's categories are stored, the pending local subcategories are
 * sent one by one, then the platform's subcategories are fetched and stored. Database steps run on
 * the database threads, and the chain returns to the application's thread before it calls the
 * client again. The platform id of a sent subcategory is kept in the settings until its products
 * have moved, so an interrupted exchange can resume at the move instead of sending the row again.
 */
#include "modules/catalogue/repositories/shop_category_repository.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QThreadPool>
#include <QUuid>
#include <stdexcept>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "core/utils/database_threads.h"
#include "platform_client/zivora_client.h"

namespace zivora::app {

namespace {

// The name decides between rows of equal sort order. The text starts without a space, so a
// condition placed before it must end with one.
const QString byOrderThenName = QStringLiteral("ORDER BY sort_order, name");

// A sent subcategory's platform id, kept under its local id until its products have moved.
QString pushedKey(const QString& localId) { return QStringLiteral("pushed_subcategory_") + localId; }

// Holds a copy of the row, so the exchange can go on from thread to thread without keeping the
// database open for it. An empty `pushedAs` means that no platform id is recorded and the row
// still has to be sent.
struct PendingSubcategory {
  ShopSubcategory row;
  std::optional<QString> pushedAs;  // sent by an earlier exchange that stopped before the move
};

// What one exchange has to send, fixed at its start. It is shared as const between the steps, so
// they can read it from different threads without a lock; a subcategory created meanwhile waits
// for the next exchange.
struct PushPlan {
  QSet<QString> platformCategoryIds;
  std::vector<PendingSubcategory> pending;
};

// Stores the platform's categories and returns the plan for the sending that follows. The place in
// the platform's list becomes the sort order, so three categories get 0, 1 and 2. Rows with a
// known id are replaced, and local categories missing from the list are left in place.
PushPlan storeCategories(const AppDatabase& database, const std::vector<Category>& platform) {
  database.executor().transaction([&] {
    for (std::size_t position = 0; position < platform.size(); ++position) {
      sql::insert(database, database.shopCategories(),
                  ShopCategoriesCompanion::insert({.id = platform[position].id,
                                                   .name = platform[position].name,
                                                   .sortOrder = qint64(position)}),
                  sql::InsertMode::OrReplace);
    }
  });
  PushPlan plan;
  for (const Category& category : platform) plan.platformCategoryIds.insert(category.id);
  std::vector<ShopSubcategory> pending =
      sql::select(database, database.shopSubcategories(), QStringLiteral("WHERE pending_sync = ?"), {true});
  // The stored platform ids are looked up in one read for all pending rows.
  QStringList keys;
  for (const ShopSubcategory& row : pending) keys << pushedKey(row.id);
  const QHash<QString, QString> pushed = database.getSettings(keys);
  for (ShopSubcategory& row : pending) {
    const auto pushedAs = pushed.constFind(pushedKey(row.id));
    // The lookup above uses the row's id, so it has to come before the row is moved into the plan.
    plan.pending.push_back({std::move(row), pushedAs == pushed.cend() ? std::nullopt : std::optional(*pushedAs)});
  }
  return plan;
}

// Gives the products the platform's id and removes the local row and its settings key. The three
// changes belong in one transaction: if one fails, the row and the key both remain and the next
// exchange repeats the move. The subcategory's row under its new id is written later, by
// storeSubcategories.
void movePushed(const AppDatabase& database, const QString& localId, const QString& platformId) {
  database.executor().transaction([&] {
    database.executor().execute(QStringLiteral("UPDATE products SET subcategory_id = ? WHERE subcategory_id = ?"),
                                {platformId, localId});
    sql::deleteWhere(database, database.shopSubcategories(), QStringLiteral("id = ?"), {localId});
    sql::deleteWhere(database, database.settings(), QStringLiteral("key = ?"), {pushedKey(localId)});
  });
}

// Replaces rows by id and marks them as no longer pending. Inactive subcategories are stored too,
// since subcategories() filters them out when reading; rows absent from the batch are not deleted.
void storeSubcategories(const AppDatabase& database, const std::vector<StoreSubcategory>& platform) {
  database.executor().transaction([&] {
    for (const StoreSubcategory& subcategory : platform) {
      sql::insert(database, database.shopSubcategories(),
                  ShopSubcategoriesCompanion::insert({.id = subcategory.id,
                                                      .categoryId = subcategory.storeCategoryId,
                                                      .name = subcategory.name,
                                                      .sortOrder = qint64(subcategory.sortOrder),
                                                      .isActive = subcategory.isActive,
                                                      .pendingSync = false}),
                  sql::InsertMode::OrReplace);
    }
  });
}

// The platform's id of the pending subcategory: the one an earlier exchange stored, else the one
// the platform gives it now, stored at once.
QFuture<QString> platformIdOf(const std::shared_ptr<ZivoraClient>& client, DatabaseService* service,
                              const PendingSubcategory& pending) {
  // An id kept from an earlier exchange is returned as a finished future, so the client is not
  // called and the chain goes straight to the move.
  if (pending.pushedAs) return QtFuture::makeReadyFuture(*pending.pushedAs);
  // The id is copied because the continuation runs later, on another thread, when the reference to
  // `pending` need not be valid any more.
  const QString localId = pending.row.id;
  return client->saveSubcategory(pending.row.name, pending.row.categoryId)
      .then(&databaseThreads(), [service, localId](const StoreSubcategory& saved) {
        // The exception ends the exchange before anything is recorded, so products are not moved
        // to an empty id and the row stays pending.
        if (saved.id.isEmpty()) throw std::runtime_error("The platform saved the subcategory without giving its id");
        // Stored before the move begins: if the program stops between the two, storeCategories
        // finds this key next time and the row is not sent again.
        service->db()->saveSetting(pushedKey(localId), saved.id);
        return saved.id;
      });
}

// One pending subcategory after the other; the first failure stops the rest.
QFuture<void> pushInTurn(std::shared_ptr<ZivoraClient> client, DatabaseService* service,
                         std::shared_ptr<const PushPlan> plan, std::size_t next) {
  while (next < plan->pending.size() && !plan->platformCategoryIds.contains(plan->pending[next].row.categoryId)) ++next;
  // The loop above passes over rows whose category the platform did not list, such as one made by
  // createCategory; they stay pending. If only the second of three rows is such a case, `next`
  // goes from 0 to 2 and then to 3, which ends the chain.
  if (next == plan->pending.size()) return QtFuture::makeReadyFuture();
  const QString localId = plan->pending[next].row.id;
  // Sends the row, moves its products, then continues with the next row from the application's
  // thread. The recursive call runs as a continuation, after this call has returned, so many rows
  // do not deepen the stack. unwrap() makes the returned future finish only with the last row, and
  // an exception skips the continuations that remain.
  return platformIdOf(client, service, plan->pending[next])
      .then(&databaseThreads(),
            [service, localId](const QString& platformId) { movePushed(*service->db(), localId, platformId); })
      .then(QCoreApplication::instance(), [client, service, plan, next] { return pushInTurn(client, service, plan, next + 1); })
      .unwrap();
}

}  // namespace

ShopCategoryRepository::ShopCategoryRepository(DatabaseService& database) : database_(database) {}

std::vector<ShopCategory> ShopCategoryRepository::categories() const {
  const auto database = database_.db();
  return sql::select(*database, database->shopCategories(), byOrderThenName);
}

// Without a category the active subcategories of all categories are returned, sorted across them
// and not grouped by category.
std::vector<ShopSubcategory> ShopCategoryRepository::subcategories(const std::optional<QString>& categoryId) const {
  const auto database = database_.db();
  if (!categoryId) {
    return sql::select(*database, database->shopSubcategories(), QStringLiteral("WHERE is_active = ? ") + byOrderThenName, {true});
  }
  return sql::select(*database, database->shopSubcategories(),
                     QStringLiteral("WHERE is_active = ? AND category_id = ? ") + byOrderThenName, {true, *categoryId});
}

// Passing std::nullopt selects the overload with a parameter instead of calling this one again.
std::vector<ShopSubcategory> ShopCategoryRepository::subcategories() const { return subcategories(std::nullopt); }

// Only products that are active in the till and have no parent count, so a variant alone does not
// keep its category in the result.
std::vector<ShopCategory> ShopCategoryRepository::usedCategories() const {
  const auto database = database_.db();
  QSet<QString> used;
  const SqlValue activeInPos[] = {true};
  database->executor().run(
      QStringLiteral("SELECT DISTINCT category FROM products WHERE is_active_in_pos = ? AND parent_id IS NULL "
                     "AND category IS NOT NULL"),
      activeInPos, [&](const ResultRow& row) { used.insert(row.text(0)); });
  std::vector<ShopCategory> kept;
  // The categories are read in display order and then filtered, which keeps that order: with A, B,
  // C stored and products in C and A, the result is A, C.
  for (ShopCategory& category : sql::select(*database, database->shopCategories(), byOrderThenName)) {
    if (used.contains(category.id)) kept.push_back(std::move(category));
  }
  return kept;
}

// The category stays local: syncWithZivora sends subcategories only, and it skips those that
// belong to a category the platform does not know.
QString ShopCategoryRepository::createCategory(const QString& name) const {
  const auto database = database_.db();
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  sql::insert(*database, database->shopCategories(), ShopCategoriesCompanion::insert({.id = id, .name = name.trimmed()}));
  return id;
}

// The pending flag is what makes the next exchange pick the row up. The returned id is valid only
// until that exchange has moved the products to the platform's id, so callers should not keep it
// for longer.
QString ShopCategoryRepository::createSubcategory(const QString& name, const QString& categoryId) const {
  const auto database = database_.db();
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  sql::insert(*database, database->shopSubcategories(),
              ShopSubcategoriesCompanion::insert(
                  {.id = id, .categoryId = categoryId, .name = name.trimmed(), .pendingSync = true}));
  return id;
}

void ShopCategoryRepository::assign(const QString& productId, const std::optional<QString>& categoryId,
                                    const std::optional<QString>& subcategoryId) const {
  const auto database = database_.db();
  // The id is bound twice, for the product itself and for the variants that name it as parent, so
  // one statement keeps them in the same category.
  sql::update(*database, database->products(), ProductsCompanion{.category = categoryId, .subcategoryId = subcategoryId},
              QStringLiteral("id = ? OR parent_id = ?"), {productId, productId});
}

QFuture<void> ShopCategoryRepository::syncWithZivora(std::shared_ptr<ZivoraClient> client) const {
  // The continuations capture this pointer and not the repository, so the repository may be
  // destroyed during the exchange, but the database service must outlive it.
  DatabaseService* service = &database_;
  // Each database step fetches the open database anew, so no handle is held while the platform is
  // answering. The subcategories are fetched after the sending, so that the batch can include
  // those just saved and restore their rows under the new ids. A failure skips the later steps and
  // is reported by the returned future; what was already committed stays.
  return client->categories()
      .then(&databaseThreads(),
            [service](const std::vector<Category>& platform) {
              return std::make_shared<const PushPlan>(storeCategories(*service->db(), platform));
            })
      .then(QCoreApplication::instance(),
            [client, service](std::shared_ptr<const PushPlan> plan) { return pushInTurn(client, service, plan, 0); })
      .unwrap()
      .then(QCoreApplication::instance(), [client] { return client->subcategories(); })
      .unwrap()
      .then(&databaseThreads(),
            [service](const SyncBatch<StoreSubcategory>& batch) { storeSubcategories(*service->db(), batch.items); });
}

}  // namespace zivora::app
