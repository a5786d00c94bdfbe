// Storing a sale and a return at the till, with the stock and loyalty points they move.
#include <QDebug>
#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/centimes.h"
#include "core/database/closed_cash_session.h"
#include "core/database/daily_numbers.h"
#include "core/database/database_service.h"
#include "core/database/debt_balance.h"
#include "core/database/new_return.h"
#include "core/database/new_sale.h"
#include "core/database/recipe_consumption.h"
#include "core/database/returnable_goods.h"
#include "core/database/sale_refused.h"
#include "core/database/settled_commit.h"
#include "core/database/shop_time_zone.h"
#include "core/database/shop_time_zone_changed.h"
#include "core/database/shop_time_zone_in_force.h"
#include "core/database/stock_writer.h"
#include "core/database/stored_forms.h"
#include "core/database/sync_queue_writer.h"
#include "core/database/tab_not_open.h"
#include "core/database/tab_version.h"
#include "core/database/table_statements.h"

namespace zivora {

namespace {

const QString kSessionOpen = ClosedCashSession::stampedSessionOpen(QStringLiteral("cash_session_id"));
// A sale whose id is stored already is an earlier attempt of the same cart. A sale stamped with
// no session, at a moment that a closed session's span covers, would count in that drawer too.
const QString kSaleNew = QStringLiteral("NOT EXISTS (SELECT 1 FROM sales WHERE id = incoming.id) AND ") +
                         kSessionOpen + QStringLiteral(" AND ") +
                         ClosedCashSession::unstampedOutsideClosedSpans(QStringLiteral("sold_at"));
// The shop's recipes switch, which rides with the sale's number drawn from a shared counter.
const QString kRecipesSwitch = QStringLiteral("(SELECT value FROM settings WHERE key = 'feature_recipes')");

// The sale of that id as stored, and, in the same statement, whether the settings still keep `known`, the zone this
// till read: none when it is not stored.
struct LookedUp {
  std::optional<qint64> ticketNumber;
  QString reference;
  QDateTime soldAt;
  bool zoneKept = false;
};

LookedUp lookUpSale(const AppDatabase& database, const QString& saleId, const ShopTimeZone& known) {
  std::vector<SqlValue> params{saleId};
  const QString kept = shopTimeZoneKeptColumn(database, known, params);
  LookedUp found;
  database.executor().run(
      QStringLiteral("SELECT s.ticket_number, s.reference, s.sold_at, %1 AS kept FROM (SELECT 1 AS here) AS one "
                     "LEFT JOIN sales s ON s.id = ?1")
          .arg(kept),
      params, [&](const ResultRow& row) {
        found.zoneKept = shopTimeZoneKeptIn(row, 3);
        if (row.isNull(0)) return;
        found.ticketNumber = row.integer(0);
        found.reference = row.text(1);
        found.soldAt = dateTimeFromStoredSeconds(row.integer(2));
      });
  return found;
}

// The sale's insert wrote nothing: it is stored already, or the shop's zone its numbers counted in
// was changed since they were drawn, or its cash session was closed, or, sold with none, its moment
// lies in a closed session's span. Which one is told after the block.
struct SaleNotInserted {};

// A numbered row's insert condition: `condition` and, where the write's own transaction drew no
// number (which checked it under the same lock), that the settings still keep `unchecked`, the zone
// its numbers counted in, drawn before the lock or given.
sql::BoundCondition inZoneStillKept(const AppDatabase& database, const QString& condition,
                                    const ShopTimeZone* unchecked) {
  return [&database, condition, unchecked](std::vector<SqlValue>& params) {
    if (!unchecked) return condition;
    return condition + QStringLiteral(" AND ") + shopTimeZoneStillKept(database, *unchecked, params);
  };
}

// The sale's row numbered `ticketNumber` and sold at `soldAt`, unless the insert itself finds it
// stored already, the zone `unchecked` changed or its drawer closed (kSaleNew: SaleNotInserted).
void insertSale(const AppDatabase& database, const NewSale& sale, qint64 ticketNumber, const QDateTime& soldAt,
                const ShopTimeZone* unchecked, const std::vector<NewReturn>& saleReturns,
                const std::optional<QString>& cashSessionId) {
  // What the goods its cart takes back took off debts, and the value of their points spent since,
  // instead of coming back as money: the drawer counts the sale's total less its discount plus these.
  qint64 debtDeducted = 0;
  qint64 pointsKeptBack = 0;
  for (const NewReturn& saleReturn : saleReturns) {
    debtDeducted += centimes(saleReturn.debtDeducted);
    pointsKeptBack += centimes(saleReturn.pointsKeptBack);
  }
  sql::insertGuarded(database, database.sales(),
                     SalesCompanion::insert({.id = sale.saleId,
                                             .reference = sale.reference,
                                             .ticketNumber = ticketNumber,
                                             .total = sale.total,
                                             .discount = sale.discount,
                                             .paymentMethod = sale.paymentMethod,
                                             .tpeReference = sale.tpeReference,
                                             .amountReceived = sale.amountReceived,
                                             .amountChange = sale.change,
                                             .soldAt = soldAt,
                                             .processedBy = sale.userId,
                                             .processedByName = sale.userName,
                                             .customerId = sale.customerId,
                                             .pointsEarned = sale.pointsEarned,
                                             .pointsRedeemed = sale.pointsRedeemed,
                                             .discountFromPoints = sale.discountFromPoints,
                                             .cashSessionId = cashSessionId,
                                             .consumptionType = sale.consumptionType,
                                             .pagerNumber = sale.pagerNumber,
                                             .diningTable = sale.tableName,
                                             .debtDeducted = dinars(debtDeducted),
                                             .pointsKeptBack = dinars(pointsKeptBack)}),
                     inZoneStillKept(database, kSaleNew, unchecked), Guard{[] { throw SaleNotInserted{}; }, {}});
}

// Points redeemed and earned and the total spent of a customer, in one statement. Redeeming more
// than the customer holds (another till spent them since) refuses the sale; a customer that does
// not exist is left alone.
void moveCustomer(const AppDatabase& database, const QString& customerId, qint64 redeemed, qint64 earned,
                  double spent) {
  QString sql = QStringLiteral(
      "UPDATE customers SET points = points - ?1 + ?2, total_spent = total_spent + ?3 WHERE id = ?4");
  std::optional<Guard> guard;
  if (redeemed > 0) {
    sql += QStringLiteral(" AND points >= ?1");
    guard = Guard{[] { throw SaleRefused(SaleRefused::Reason::PointsSpent); },
                  QStringLiteral("NOT EXISTS (SELECT 1 FROM customers WHERE id = ?4)")};
  }
  const SqlValue params[] = {redeemed, earned, spent, customerId};
  database.executor().send(sql, params, guard);
}

// The loyalty points that goods taken back earned their sale's customer go back with them, never
// below none: of those the customer no longer holds (spent since), the return keeps the value back.
// So the statement takes them back only while the points gone are those the till kept the value of
// back, as the row stands when it is written (another till may be spending them at this moment);
// otherwise the return is refused (PointsChanged). A customer deleted since is left alone.
void takeBackPoints(const AppDatabase& database, const ReturnableGoods& goods, const NewReturn& saleReturn) {
  const qint64 points = goods.customer() ? goods.pointsEarnedBy(saleReturn) : 0;
  if (points <= 0) {
    if (saleReturn.pointsGone != 0) throw SaleRefused(SaleRefused::Reason::PointsChanged);
    return;
  }
  const SqlValue params[] = {points, *goods.customer(), saleReturn.pointsGone};
  database.executor().send(
      QStringLiteral("UPDATE customers SET points = CASE WHEN points > ?1 THEN points - ?1 ELSE 0 END WHERE id = ?2 "
                     "AND CASE WHEN points >= ?1 THEN 0 WHEN points > 0 THEN ?1 - points ELSE ?1 END = ?3"),
      params,
      Guard{[] { throw SaleRefused(SaleRefused::Reason::PointsChanged); },
            QStringLiteral("NOT EXISTS (SELECT 1 FROM customers WHERE id = ?2)")});
}

void moveCustomer(const AppDatabase& database, const NewSale& sale) {
  if (!sale.customerId || (sale.pointsRedeemed <= 0 && sale.pointsEarned <= 0 && sale.total == 0)) return;
  moveCustomer(database, *sale.customerId, std::max<qint64>(0, sale.pointsRedeemed),
               std::max<qint64>(0, sale.pointsEarned), sale.total);
}

std::vector<StockWriter::Change> stockOf(const NewSale& sale) {
  std::vector<StockWriter::Change> changes;
  for (const SaleItemData& line : sale.items) changes.push_back({line.productId, line.variantId, -line.quantity});
  for (const MenuChoice& choice : sale.menuChoices) changes.push_back({choice.productId, std::nullopt, -choice.quantity});
  return changes;
}

void insertSaleLines(const AppDatabase& database, const NewSale& sale) {
  std::vector<SaleItemsCompanion> rows;
  rows.reserve(sale.items.size());
  for (const SaleItemData& line : sale.items) {
    rows.push_back(SaleItemsCompanion::insert({.id = line.id,
                                               .saleId = sale.saleId,
                                               .productId = line.productId,
                                               .variantId = line.variantId,
                                               .productName = line.productName,
                                               .quantity = line.quantity,
                                               .unitPrice = line.unitPrice,
                                               .subtotal = line.subtotal,
                                               .details = line.details}));
  }
  sql::insertAll(database, database.saleItems(), rows);
}

// Raw materials of the lines and menu choices, in a nested transaction whose failure undoes only
// its own writes: the sale is stored without those consumptions. Its opening is not part of it:
// the sale's writes held back so far go to the server with the savepoint, and their refusal or
// failure is the sale's own.
void consumeRawMaterials(const AppDatabase& database, const NewSale& sale) {
  std::vector<RecipeConsumption::Item> items;
  for (const SaleItemData& line : sale.items) items.push_back({line.productId, line.variantId, line.quantity});
  for (const MenuChoice& choice : sale.menuChoices) items.push_back({choice.productId, std::nullopt, choice.quantity});
  SqlExecutor& executor = database.executor();
  executor.begin();
  try {
    RecipeConsumption::consumeForSale(database, sale.saleId, items);
    executor.commit();
  } catch (const std::exception& error) {
    // Undoing the consumption needs the connection: when that fails too, the sale fails with it.
    executor.rollback();
    qWarning().noquote() << QStringLiteral("[DB] Recipes: ") + QString::fromUtf8(error.what());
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

// A sale's debt is made at the moment the sale stores, and described by the ticket the sale is
// stored under (unless its caller described it): the code its receipt prints.
CustomerDebtsCompanion describedByTicket(CustomerDebtsCompanion debt, const StoredSale& stored) {
  debt.createdAt = stored.soldAt;
  if (!debt.description.present()) debt.description = std::optional(QStringLiteral("Ticket ") + stored.displayCode());
  return debt;
}

// What a return read of its sale before its lock changed before the lock was granted (another
// return of the sale, a payment of its debt): the write is made again, reading it under the lock.
struct GoodsChanged {};

// The goods of each return of a write, read before its lock so that the block needs no answer in
// the middle; none once they changed, when the block reads them itself.
using GoodsRead = std::vector<std::optional<ReturnableGoods>>;

GoodsRead readGoods(const AppDatabase& database, const std::vector<NewReturn>& saleReturns) {
  GoodsRead goods;
  for (const NewReturn& saleReturn : saleReturns) goods.emplace_back(ReturnableGoods::read(database, saleReturn.saleId));
  return goods;
}

// The database confirms in the block's trip that the goods read before the lock still stand: the
// return's row, just inserted, is touched only then, else GoodsChanged.
void confirmGoods(const AppDatabase& database, const NewReturn& saleReturn, const ReturnableGoods& goods) {
  std::vector<SqlValue> params{saleReturn.returnId};
  const QString sql = QStringLiteral("UPDATE returns SET sale_id = sale_id WHERE id = ?1 AND ") +
                      goods.stillStandsSql(database, saleReturn.saleId, params);
  database.executor().send(sql, params, Guard{[] { throw GoodsChanged{}; }, {}});
}

// The return's rows, lines and stock movements (a record only: the stock is moved by the sale's
// negative lines, or by the caller), the lowering of its sale's debt and the taking back of the
// points its goods earned, without its queue entry. Its sale's goods as `readBefore` gives them,
// or read here. Its insert is refused (SaleRefused, ClosedCashSession) when its cash session was
// closed, or when the settings no longer keep `unchecked` (inZoneStillKept; saveReturn tells the two
// apart).
void storeReturn(const AppDatabase& database, const NewReturn& saleReturn, qint64 ticketNumber,
                 const ShopTimeZone* unchecked, const std::optional<QString>& cashSessionId, const QDateTime& now,
                 const std::optional<ReturnableGoods>& readBefore) {
  sql::insertGuarded(database, database.returns(),
                                       ReturnsCompanion::insert({.id = saleReturn.returnId,
                                                                 .ticketNumber = ticketNumber,
                                                                 .saleId = saleReturn.saleId,
                                                                 .returnType = QStringLiteral("refund"),
                                                                 .total = saleReturn.total,
                                                                 .reason = QStringLiteral("Retour depuis caisse"),
                                                                 .returnedAt = now,
                                                                 .processedBy = saleReturn.userId,
                                                                 .processedByName = saleReturn.userName,
                                                                 .customerId = std::nullopt,
                                                                 .cashSessionId = cashSessionId}),
                                       inZoneStillKept(database, kSessionOpen, unchecked),
                                       ClosedCashSession::stampingRefused());
  // The return's own row is stored but not its lines: they do not count yet.
  if (readBefore) confirmGoods(database, saleReturn, *readBefore);
  const ReturnableGoods goods = readBefore ? *readBefore : ReturnableGoods::read(database, saleReturn.saleId);
  goods.check(saleReturn);
  // A delta from the debt as it stands under this lock, which check() found to be the one the
  // till priced the return from.
  if (goods.debt() && centimes(saleReturn.debtDeducted) > 0) {
    DebtBalance::lower(database, goods.debt()->id, goods.debt()->amount, goods.debt()->paid,
                       centimes(saleReturn.debtDeducted));
  }
  takeBackPoints(database, goods, saleReturn);
  std::vector<ReturnItemsCompanion> lines;
  for (const ReturnItemData& line : saleReturn.items) {
    lines.push_back(ReturnItemsCompanion::insert({.id = line.id,
                                                  .returnId = saleReturn.returnId,
                                                  .productId = line.productId,
                                                  .variantId = line.variantId,
                                                  .productName = line.productName,
                                                  .quantity = line.quantity,
                                                  .unitPrice = line.unitPrice,
                                                  .subtotal = line.subtotal}));
  }
  sql::insertAll(database, database.returnItems(), lines);
  StockWriter::saveMovements(database, saleReturn.stockRecords);
}

std::vector<qint64> numbersOf(const std::vector<NewReturn>& saleReturns) {
  std::vector<qint64> numbers;
  numbers.reserve(saleReturns.size());
  for (const NewReturn& saleReturn : saleReturns) numbers.push_back(saleReturn.ticketNumber);
  return numbers;
}

// The daily numbers that one write of a sale stores, counted in the shop's day of `day`: the sale's, then its returns'
// in their order. On PostgreSQL the shop's recipes switch rides with the sale's draw from the counter.
struct WriteNumbers {
  WriteNumbers(const AppDatabase& database, const NewSale& sale, const std::vector<NewReturn>& saleReturns,
               NumberedDay shopDay)
      : day(std::move(shopDay)),
        sale(database, DailyNumbers::kSale, {sale.ticketNumber}, day, kRecipesSwitch),
        returns(database, DailyNumbers::kReturn, numbersOf(saleReturns), day) {}

  NumberedDay day;
  DailyNumbers sale;
  DailyNumbers returns;
};

// Whether the shop's recipes module is on (its shop-wide setting "1"), known before the block so
// that the block's writes need no answer in the middle: read with the sale's number when one was
// drawn from the counter, else on its own.
bool recipesOn(const AppDatabase& database, const WriteNumbers& numbers) {
  const std::optional<QString> ridden = numbers.sale.ridden();
  const QString value = ridden ? *ridden : database.getSetting(QStringLiteral("feature_recipes")).value_or(QString());
  return value == QLatin1String("1");
}

// Every write of a sale and its returns, in the order that its locked block runs them: the numbers
// still to draw, then the sale's row, whose insert checks that the sale is new, the shop's zone its
// numbers counted in still kept and its cash session still open. A sale without a session is sold
// `now`, or, `outsideClosedSpans`, at the moment that ClosedCashSession::takingMoment reads under the
// lock within the same day (SaleRefused, ClosingAhead, when none is near). Gives what it stored.
StoredSale storeSale(const AppDatabase& database, const NewSale& sale, const std::vector<NewReturn>& saleReturns,
                     const GoodsRead& goods, WriteNumbers& numbers, const std::optional<QString>& cashSessionId,
                     const QDateTime& now, bool outsideClosedSpans, bool consumesRecipes) {
  const bool saleDrawn = numbers.sale.drawInWrite();
  const bool returnsDrawn = numbers.returns.drawInWrite();
  const ShopTimeZone& shopZone = numbers.day.zone();
  const ShopTimeZone* unchecked = saleDrawn || returnsDrawn ? nullptr : &shopZone;
  const StoredSale stored{
      .ticketNumber = numbers.sale[0],
      .reference = sale.reference,
      .soldAt = outsideClosedSpans ? ClosedCashSession::takingMoment(database, std::nullopt, now, shopZone) : now,
      .shopZone = shopZone};
  insertSale(database, sale, stored.ticketNumber, stored.soldAt, unchecked, saleReturns, cashSessionId);
  moveCustomer(database, sale);
  insertSaleLines(database, sale);
  StockWriter::adjustAll(database, stockOf(sale));
  if (consumesRecipes) consumeRawMaterials(database, sale);
  if (sale.debt) {
    sql::insert(database, database.customerDebts(), describedByTicket(*sale.debt, stored), sql::InsertMode::OrUpdate);
  }
  if (sale.tabId) closeTableTab(database, *sale.tabId, sale.tabLines, sale.saleId);
  std::vector<SyncQueueWriter::Entry> entries{{QStringLiteral("sale"), sale.payload}};
  for (size_t i = 0; i < saleReturns.size(); ++i) {
    // The sale's insert, first of the block, checked the zone their numbers counted in.
    storeReturn(database, saleReturns[i], numbers.returns[i], nullptr, cashSessionId, now,
                goods.empty() ? std::nullopt : goods[i]);
    entries.push_back({QStringLiteral("return"), saleReturns[i].payload});
  }
  SyncQueueWriter::append(database, entries);
  return stored;
}

// A sale stored earlier, its code read in the zone the settings keep: every change since it was
// stored is dated after its moment, so the zone kept reads it in the day its number counted in.
StoredSale storedEarlier(const DatabaseService& service, const LookedUp& found, const ShopTimeZone& known) {
  return {.ticketNumber = *found.ticketNumber,
          .reference = found.reference,
          .soldAt = found.soldAt,
          .shopZone = service.checkedShopTimeZone(known, found.zoneKept)};
}

}  // namespace

StoredSale DatabaseService::saveSale(const NewSale& sale, const std::vector<NewReturn>& saleReturns) {
  const std::shared_ptr<AppDatabase> open = db();
  const AppDatabase& database = *open;
  const std::optional<QString> cashSessionId = activeCashSessionId();
  // One reading of the clock, as it is stored: the day the numbers count in, the moment the sale
  // stores and the code printed for it all come from it.
  const QDateTime now = asStored(this->now());
  std::optional<WriteNumbers> numbers;
  numbers.emplace(database, sale, saleReturns, numberedDay(now));
  const bool consumesRecipes = recipesOn(database, *numbers);
  GoodsRead goods = readGoods(database, saleReturns);
  bool outsideClosedSpans = false;
  for (int zoneLeft = 0;;) {
    try {
      std::optional<StoredSale> stored;
      SettledCommit::atomically(database, {"sales", sale.saleId}, [&] {
        stored = storeSale(database, sale, saleReturns, goods, *numbers, cashSessionId, now, outsideClosedSpans,
                           consumesRecipes);
      });
      return *stored;
    } catch (const SaleNotInserted&) {
      // Only a refusal costs statements more: an earlier attempt of this cart is answered as stored.
      const LookedUp found = lookUpSale(database, sale.saleId, numbers->day.zone());
      if (found.ticketNumber) return storedEarlier(*this, found, numbers->day.zone());
      if (!found.zoneKept) {
        // Another till changed the shop's zone after the numbers were drawn (on PostgreSQL, before
        // the lock): they are drawn again in the zone kept, whose day the sale's moment reads.
        if (++zoneLeft > NumberedDay::kReadsAgain) throw ShopTimeZoneChanged::atEveryDraw();
        NumberedDay day = numbers->day;
        day.readAgain(database);
        numbers.emplace(database, sale, saleReturns, std::move(day));
        continue;
      }
      // A sale without a session is sold now, or when a closed session's span covers now (another
      // till closed in this very second, or its clock runs ahead), at the first moment after it.
      if (cashSessionId || outsideClosedSpans) throw SaleRefused(SaleRefused::Reason::ClosedCashSession);
      outsideClosedSpans = true;
    } catch (const GoodsChanged&) {
      goods.clear();
    }
  }
}

StoredSale DatabaseService::saveSale(const NewSale& sale) { return saveSale(sale, {}); }

std::optional<StoredSale> DatabaseService::storedSale(const QString& saleId) {
  const std::shared_ptr<AppDatabase> open = db();
  const ShopTimeZone known = shopTimeZone();
  const LookedUp found = lookUpSale(*open, saleId, known);
  if (!found.ticketNumber) return std::nullopt;
  return storedEarlier(*this, found, known);
}

void DatabaseService::saveReturn(const NewReturn& saleReturn) {
  const std::shared_ptr<AppDatabase> open = db();
  const AppDatabase& database = *open;
  const std::optional<QString> cashSessionId = activeCashSessionId();
  const QDateTime now = asStored(this->now());
  NumberedDay day = numberedDay(now);
  std::optional<DailyNumbers> number;
  number.emplace(database, DailyNumbers::kReturn, std::vector<qint64>{saleReturn.ticketNumber}, day);
  std::optional<ReturnableGoods> goods = ReturnableGoods::read(database, saleReturn.saleId);
  for (int zoneLeft = 0;;) {
    try {
      SettledCommit::atomically(database, {"returns", saleReturn.returnId}, [&] {
        const bool drawn = number->drawInWrite();
        storeReturn(database, saleReturn, (*number)[0], drawn ? nullptr : &day.zone(), cashSessionId, now, goods);
        SyncQueueWriter::append(database, QStringLiteral("return"), saleReturn.payload);
      });
      return;
    } catch (const GoodsChanged&) {
      goods.reset();
    } catch (const SaleRefused& refusal) {
      // Its insert is refused as well when the zone its number counted in was changed since it was
      // drawn: it is drawn again in the zone kept.
      if (refusal.reason() != SaleRefused::Reason::ClosedCashSession || shopTimeZoneStillKeptNow(database, day.zone())) {
        throw;
      }
      if (++zoneLeft > NumberedDay::kReadsAgain) throw ShopTimeZoneChanged::atEveryDraw();
      number.reset();
      day.readAgain(database);
      number.emplace(database, DailyNumbers::kReturn, std::vector<qint64>{saleReturn.ticketNumber}, day);
    }
  }
}
void DatabaseService::addCustomerPoints(const QString& customerId, qint64 points) {
  moveCustomer(*db(), customerId, 0, points, 0);
}

void DatabaseService::redeemCustomerPoints(const QString& customerId, qint64 points) {
  moveCustomer(*db(), customerId, points, 0, 0);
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
