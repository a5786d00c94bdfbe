// Storing a sale and a return at the till, with the stock and loyalty points they move.
#include <QDebug>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/closed_cash_session.h"
#include "core/database/database_service.h"
#include "core/database/new_return.h"
#include "core/database/new_sale.h"
#include "core/database/recipe_consumption.h"
#include "core/database/returnable_goods.h"
#include "core/database/sale_refused.h"
#include "core/database/settled_commit.h"
#include "core/database/stock_writer.h"
#include "core/database/sync_queue_writer.h"
#include "core/database/tab_not_open.h"
#include "core/database/tab_version.h"
#include "core/database/table_statements.h"

namespace zivora {

namespace {

// Read again inside the caller's locked block, so that two tills cannot spend the same points.
void redeemPoints(const AppDatabase& database, const QString& customerId, qint64 points) {
  const std::optional<Customer> customer =
      sql::selectOne(database, database.customers(), QStringLiteral("WHERE id = ?"), {customerId});
  if (!customer) return;
  if (customer->points < points) throw SaleRefused(SaleRefused::Reason::PointsSpent);
  sql::update(database, database.customers(), CustomersCompanion{.points = customer->points - points},
              QStringLiteral("id = ?"), {customerId});
}

void addPoints(const AppDatabase& database, const QString& customerId, qint64 points) {
  database.executor().execute(QStringLiteral("UPDATE customers SET points = points + ? WHERE id = ?"),
                              {points, customerId});
}

// The module is on when the shop switched it on (its shop-wide setting "1"); it is off by default.
bool recipesModuleOn(const AppDatabase& database) {
  return database.getSetting(QStringLiteral("feature_recipes")) == QStringLiteral("1");
}

// Raw materials of the lines and menu choices, in a nested transaction whose failure undoes only
// its own writes: the sale is stored without those consumptions.
void consumeRawMaterials(const AppDatabase& database, const NewSale& sale) {
  std::vector<RecipeConsumption::Item> items;
  for (const SaleItemData& line : sale.items) items.push_back({line.productId, line.variantId, line.quantity});
  for (const MenuChoice& choice : sale.menuChoices) items.push_back({choice.productId, std::nullopt, choice.quantity});
  try {
    database.executor().transaction([&] { RecipeConsumption::consumeForSale(database, sale.saleId, items); });
  } catch (const std::exception& error) {
    qWarning().noquote() << QStringLiteral("[DB] Recipes: ") + QString::fromUtf8(error.what());
  }
}

void insertSaleRows(const AppDatabase& database, const NewSale& sale, const std::optional<QString>& cashSessionId) {
  sql::insert(database, database.sales(),
              SalesCompanion::insert({.id = sale.saleId,
                                      .reference = sale.reference,
                                      .ticketNumber = sale.ticketNumber,
                                      .total = sale.total,
                                      .discount = sale.discount,
                                      .paymentMethod = sale.paymentMethod,
                                      .tpeReference = sale.tpeReference,
                                      .amountReceived = sale.amountReceived,
                                      .amountChange = sale.change,
                                      .soldAt = QDateTime::currentDateTime(),
                                      .processedBy = sale.userId,
                                      .processedByName = sale.userName,
                                      .customerId = sale.customerId,
                                      .pointsEarned = sale.pointsEarned,
                                      .pointsRedeemed = sale.pointsRedeemed,
                                      .discountFromPoints = sale.discountFromPoints,
                                      .cashSessionId = cashSessionId,
                                      .consumptionType = sale.consumptionType,
                                      .pagerNumber = sale.pagerNumber,
                                      .diningTable = sale.tableName}));
  for (const SaleItemData& line : sale.items) {
    sql::insert(database, database.saleItems(),
                SaleItemsCompanion::insert({.id = line.id,
                                            .saleId = sale.saleId,
                                            .productId = line.productId,
                                            .variantId = line.variantId,
                                            .productName = line.productName,
                                            .quantity = line.quantity,
                                            .unitPrice = line.unitPrice,
                                            .subtotal = line.subtotal,
                                            .details = line.details}));
  }
}

// Only a bill still open, and as the till loaded it, is paid: two tills holding the same bill
// cannot both cash it, and a bill another till added to since is not paid for its old content.
void closeTableTab(const AppDatabase& database, const QString& tabId, const QStringList& loadedLines,
                   const QString& saleId) {
  const qint64 closed = sql::update(database, database.tableTabs(),
                                    TableTabsCompanion{.status = QStringLiteral("paid"),
                                                       .saleId = std::optional<QString>(saleId),
                                                       .closedAt = std::optional<QDateTime>(QDateTime::currentDateTime())},
                                    QStringLiteral("id = ? AND status = 'open'"), {tabId});
  if (closed == 0) throw TabNotOpen(tabId);
  TabVersion::check(database, tabId, loadedLines);
}

// Every write of a sale, in the order that its locked block runs them.
void storeSale(const AppDatabase& database, const NewSale& sale, const std::optional<QString>& cashSessionId) {
  ClosedCashSession::refuseStamping(database, cashSessionId);
  if (sale.customerId) {
    if (sale.pointsRedeemed > 0) redeemPoints(database, *sale.customerId, sale.pointsRedeemed);
    if (sale.pointsEarned > 0) addPoints(database, *sale.customerId, sale.pointsEarned);
  }
  insertSaleRows(database, sale, cashSessionId);
  for (const SaleItemData& line : sale.items) {
    StockWriter::adjust(database, line.productId, line.variantId, -line.quantity);
  }
  for (const MenuChoice& choice : sale.menuChoices) {
    StockWriter::adjust(database, choice.productId, std::nullopt, -choice.quantity);
  }
  if (recipesModuleOn(database)) consumeRawMaterials(database, sale);
  if (sale.customerId && sale.total != 0) {
    database.executor().execute(QStringLiteral("UPDATE customers SET total_spent = total_spent + ? WHERE id = ?"),
                                {sale.total, *sale.customerId});
  }
  if (sale.debt) sql::insert(database, database.customerDebts(), *sale.debt, sql::InsertMode::OrUpdate);
  if (sale.tabId) closeTableTab(database, *sale.tabId, sale.tabLines, sale.saleId);
  SyncQueueWriter::append(database, QStringLiteral("sale"), sale.payload);
}

}  // namespace

void DatabaseService::saveSale(const NewSale& sale) {
  const std::shared_ptr<AppDatabase> open = db();
  const AppDatabase& database = *open;
  const std::optional<QString> cashSessionId = activeCashSessionId();
  SettledCommit::atomically(database, {"sales", sale.saleId}, [&] { storeSale(database, sale, cashSessionId); });
}

void DatabaseService::saveReturn(const NewReturn& saleReturn) {
  const std::shared_ptr<AppDatabase> open = db();
  const AppDatabase& database = *open;
  const std::optional<QString> cashSessionId = activeCashSessionId();
  SettledCommit::atomically(database, {"returns", saleReturn.returnId}, [&] {
    ClosedCashSession::refuseStamping(database, cashSessionId);
    ReturnableGoods::check(database, saleReturn);
    sql::insert(database, database.returns(),
                ReturnsCompanion::insert({.id = saleReturn.returnId,
                                          .ticketNumber = saleReturn.ticketNumber,
                                          .saleId = saleReturn.saleId,
                                          .returnType = QStringLiteral("refund"),
                                          .total = saleReturn.total,
                                          .reason = QStringLiteral("Retour depuis caisse"),
                                          .returnedAt = QDateTime::currentDateTime(),
                                          .processedBy = saleReturn.userId,
                                          .processedByName = saleReturn.userName,
                                          .customerId = std::nullopt,
                                          .cashSessionId = cashSessionId}));
    for (const ReturnItemData& line : saleReturn.items) {
      sql::insert(database, database.returnItems(),
                  ReturnItemsCompanion::insert({.id = line.id,
                                                .returnId = saleReturn.returnId,
                                                .productId = line.productId,
                                                .variantId = line.variantId,
                                                .productName = line.productName,
                                                .quantity = line.quantity,
                                                .unitPrice = line.unitPrice,
                                                .subtotal = line.subtotal}));
    }
    for (const StockRecord& record : saleReturn.stockRecords) {
      StockWriter::saveMovement(database, record.productId, record.variantId, record.type, record.quantity);
    }
    SyncQueueWriter::append(database, QStringLiteral("return"), saleReturn.payload);
  });
}

void DatabaseService::addCustomerPoints(const QString& customerId, qint64 points) {
  addPoints(*db(), customerId, points);
}

void DatabaseService::redeemCustomerPoints(const QString& customerId, qint64 points) {
  redeemPoints(*db(), customerId, points);
}

void DatabaseService::adjustStock(const std::optional<QString>& productId, const std::optional<QString>& variantId,
                                  qint64 delta) {
  const std::shared_ptr<AppDatabase> open = db();
  AtomicWrites::atomically(*open, [&] { StockWriter::adjust(*open, productId, variantId, delta); });
}

void DatabaseService::incrementWarehouseStock(const QString& productId, qint64 delta) {
  StockWriter::incrementWarehouseStock(*db(), productId, delta);
}

}  // namespace zivora
