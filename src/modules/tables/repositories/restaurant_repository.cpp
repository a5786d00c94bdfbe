/*
 * Stores the restaurant's tables, bills, extras and kitchen stations, and prints the kitchen
 * tickets. saveTab() and cancelTab() change a bill only while its status is 'open', as one atomic
 * write, and refuse a caller whose loaded lines are out of date. openTabs() and openTab() join
 * bills with their lines again. sendToKitchen() splits an order with KitchenRouting and reports by
 * position what still has to be sent; it writes nothing to the database, as a line's sent mark is
 * stored by saveTab(). Deleted tables and extras are only marked inactive, while a deleted
 * station's row is removed.
 */
#include "modules/tables/repositories/restaurant_repository.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/database_service.h"
#include "core/database/id_list.h"
#include "core/database/row_operations.h"
#include "core/database/tab_not_open.h"
#include "core/database/tab_version.h"
#include "core/database/table_statements.h"
#include "core/printing/kitchen_ticket.h"
#include "core/printing/receipt_printer.h"
#include "modules/tables/repositories/kitchen_routing.h"

namespace zivora::app {

namespace {

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The span only borrows the parameter list, which lives until this function returns. The count
// stays 0 if no row arrives.
qint64 countOf(const AppDatabase& database, const QString& sql, std::initializer_list<SqlValue> params = {}) {
  qint64 count = 0;
  database.executor().run(sql, std::span<const SqlValue>(params.begin(), params.size()),
                          [&](const ResultRow& row) { count = row.integer(0); });
  return count;
}

}  // namespace

RestaurantRepository::RestaurantRepository(DatabaseService& database, printing::ReceiptPrinter& printer,
                                           CurrentUser user)
    : database_(database), printer_(printer), user_(std::move(user)) {}

// Tables without area come first on both engines, which place empty values differently.
std::vector<DiningTable> RestaurantRepository::tables(bool activeOnly) const {
  const auto database = database_.db();
  const QString order = QStringLiteral("ORDER BY COALESCE(area, ''), sort_order, name");
  if (!activeOnly) return sql::select(*database, database->diningTables(), order);
  return sql::select(*database, database->diningTables(), QStringLiteral("WHERE is_active = ? ") + order, {true});
}

// Under the lock that a sale paying a bill takes, so that a bill is either saved before it is
// paid, or refused once it is. The lines are rewritten whole, so a save from a till that has not
// seen the lines another till saved since would delete them, though the kitchen has them: it is
// refused instead.
QString RestaurantRepository::saveTab(const QString& consumptionType, const std::vector<TabLine>& lines,
                                      const std::optional<QString>& pagerNumber, const std::optional<QString>& tabId,
                                      const QStringList& loadedLines, const std::optional<DiningTable>& table) {
  // Settled before the write so that the bill, its lines and the returned value share one id,
  // whether the bill is new or not.
  const QString id = tabId.value_or(newId());
  const QDateTime now = QDateTime::currentDateTime();
  const auto database = database_.db();
  const std::optional<QString> tableId = table ? std::optional(table->id) : std::nullopt;
  // The name is stored beside the id, and saveTable() does not touch bills: after a table is
  // renamed, an open bill keeps the former name until it is saved again.
  const std::optional<QString> tableName = table ? std::optional(table->name) : std::nullopt;
  AtomicWrites::atomically(*database, [&] {
    if (!tabId) {
      sql::insert(*database, database->tableTabs(),
                  TableTabsCompanion::insert({.id = id,
                                              .tableId = tableId,
                                              .diningTable = tableName,
                                              .consumptionType = consumptionType,
                                              .pagerNumber = pagerNumber,
                                              .covers = qint64(0),
                                              .openedBy = user_ ? user_() : std::nullopt,
                                              .openedAt = now}));
    } else {
      // The status is tested in the update itself, so a bill already paid or cancelled matches no
      // row and keeps its contents. The opening time, covers and opener are not among the values
      // written and stay as they were.
      const qint64 updated = sql::update(*database, database->tableTabs(),
                                         TableTabsCompanion{.tableId = tableId,
                                                            .diningTable = tableName,
                                                            .consumptionType = consumptionType,
                                                            .pagerNumber = pagerNumber},
                                         QStringLiteral("id = ? AND status = 'open'"), {id});
      // Leaving by exception here keeps the lines of a closed bill from being deleted and
      // rewritten below.
      if (updated == 0) throw TabNotOpen(id);
      // Has to come before the delete: afterwards the stored lines that `loadedLines` is checked
      // against would be gone.
      TabVersion::check(*database, id, loadedLines);
      sql::deleteWhere(*database, database->tableTabItems(), QStringLiteral("tab_id = ?"), {id});
    }
    // Lines are read back by created_at alone, so line i is stamped `now` plus i milliseconds:
    // three lines saved at 12:00:00.000 get .000, .001 and .002 and return in the same order. With
    // one shared time their order would be left to the engine. Each save also gives the lines new
    // ids, so an id read before it no longer finds its line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const TabLine& line = lines[i];
      sql::insert(*database, database->tableTabItems(),
                  TableTabItemsCompanion{.id = newId(),
                                         .tabId = id,
                                         .productId = line.productId,
                                         .variantId = line.variantId,
                                         .productName = line.name,
                                         .quantity = line.quantity,
                                         .unitPrice = line.unitPrice,
                                         .details = line.details,
                                         .components = componentsText(line.components),
                                         .sentToKitchen = line.sent,
                                         .createdAt = now.addMSecs(qint64(i))});
    }
  });
  return id;
}

// Each station's ticket is awaited before the next; a station that fails leaves its lines to send
// again without stopping the others.
std::optional<KitchenDispatch> RestaurantRepository::sendToKitchen(const QString& header,
                                                                   const std::vector<TabLine>& lines,
                                                                   const QString& serviceMode) {
  const std::vector<KitchenPrinter> stations = kitchenPrinters();
  // None says that there was nothing to do, unlike a dispatch with `printed` at 0, where stations
  // or lines were missed.
  if (stations.empty() || lines.empty()) return std::nullopt;
  const std::vector<KitchenRouting::StationLines> routed = KitchenRouting::route(stations, lines);
  KitchenDispatch dispatch;
  dispatch.unclaimed = KitchenRouting::unclaimed(routed, lines.size());
  std::vector<bool> missed(lines.size(), false);
  // Lines that no station takes are reported apart in `unclaimed` and also end up in `unsent`, as
  // nothing printed them.
  for (std::size_t line : dispatch.unclaimed) missed[line] = true;
  for (const KitchenRouting::StationLines& station : routed) {
    QList<printing::KitchenLine> ticketLines;
    for (std::size_t line : station.lines) {
      ticketLines.append({.name = lines[line].name, .quantity = int(lines[line].quantity), .note = lines[line].details});
    }
    const QByteArray ticket = printing::KitchenTicket::build(header, ticketLines, station.station.name, serviceMode);
    if (printer_.printRaw(station.station.printerName, ticket)) {
      ++dispatch.printed;
    } else {
      dispatch.failedStations << station.station.name;
      for (std::size_t line : station.lines) missed[line] = true;
    }
  }
  // Walking the flags in order gives `unsent` in the order of the bill, whichever stations failed.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (missed[i]) dispatch.unsent.push_back(i);
  }
  return dispatch;
}

// Uses two queries however many bills are open: one for the bills, one for the lines of all of
// them, shared out in memory.
std::vector<TabView> RestaurantRepository::openTabs() const {
  const auto database = database_.db();
  std::vector<TabView> views;
  QStringList ids;
  // The id settles bills opened at the same moment, so the list keeps the same order from one read
  // to the next. TablesController::tabOf() relies on the oldest coming first.
  for (TableTab& tab : sql::select(*database, database->tableTabs(),
                                   QStringLiteral("WHERE status = 'open' ORDER BY opened_at, id"))) {
    // The id is copied before the next statement moves the bill away.
    ids << tab.id;
    views.push_back({.tab = std::move(tab), .items = {}});
  }
  // Without an open bill there are no ids to look for, so the second query is skipped.
  if (views.empty()) return views;
  const SqlDialect dialect = database->executor().dialect();
  std::vector<TableTabItem> items =
      sql::select(*database, database->tableTabItems(),
                  QStringLiteral("WHERE ") + IdList::condition(dialect, QStringLiteral("tab_id")) +
                      QStringLiteral(" ORDER BY created_at"),
                  {IdList::parameter(dialect, ids)});
  // Lines arrive by time across all bills, and appending keeps that order within each one: A1, B1,
  // A2 become A with A1, A2 and B with B1.
  for (TableTabItem& item : items) {
    for (TabView& view : views) {
      if (view.tab.id == item.tabId) {
        view.items.push_back(std::move(item));
        // The line has just been moved from, so its tabId must not be compared with further bills.
        break;
      }
    }
  }
  return views;
}

// A paid or cancelled bill gives none, the same as an unknown id; an open bill without lines comes
// back with an empty list.
std::optional<TabView> RestaurantRepository::openTab(const QString& tabId) const {
  const auto database = database_.db();
  std::optional<TableTab> tab =
      sql::selectOne(*database, database->tableTabs(), QStringLiteral("WHERE id = ? AND status = 'open'"), {tabId});
  if (!tab) return std::nullopt;
  return TabView{.tab = std::move(*tab),
                 .items = sql::select(*database, database->tableTabItems(),
                                      QStringLiteral("WHERE tab_id = ? ORDER BY created_at"), {tabId})};
}

// False means that no open bill has this id. A bill whose lines changed since they were loaded is
// told through the exception of the check instead.
bool RestaurantRepository::cancelTab(const QString& tabId, const QStringList& loadedLines) {
  const auto database = database_.db();
  // Under the lock that holding and paying a bill take: a check that fails undoes the cancelling.
  return AtomicWrites::atomically(*database, [&] {
    // Only the status and closing time change; the bill's lines stay stored, and the open-bill
    // reads leave it out from then on.
    const qint64 cancelled =
        sql::update(*database, database->tableTabs(),
                    TableTabsCompanion{.status = QStringLiteral("cancelled"),
                                       .closedAt = std::optional<QDateTime>(QDateTime::currentDateTime())},
                    QStringLiteral("id = ? AND status = 'open'"), {tabId});
    if (cancelled == 0) return false;
    TabVersion::check(*database, tabId, loadedLines);
    return true;
  });
}

std::vector<ProductExtra> RestaurantRepository::extras() const {
  const auto database = database_.db();
  return sql::select(*database, database->productExtras(), QStringLiteral("WHERE is_active = ? ORDER BY name"), {true});
}

// Accepts two forms of the stored text: a JSON array such as ["Tomate","Oignon"], or a plain list
// such as "Tomate, Oignon". Text that does not parse as an array is taken as the plain list;
// missing or blank text gives an empty list.
QStringList RestaurantRepository::ingredientsOf(const Product& product) const {
  const QString text = product.ingredients.value_or(QString());
  QStringList ingredients;
  if (text.trimmed().isEmpty()) return ingredients;
  const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
  if (json.isArray()) {
    for (const QJsonValue value : json.array()) {
      // Array entries keep their spaces as written, unlike the comma-separated pieces, which are
      // trimmed; blank entries are dropped in both forms.
      if (value.isString() && !value.toString().trimmed().isEmpty()) ingredients << value.toString();
    }
    // Returns even when nothing was kept, so that "[]" is not split at commas and read as an
    // ingredient.
    return ingredients;
  }
  for (const QString& piece : text.split(QLatin1Char(','))) {
    if (!piece.trimmed().isEmpty()) ingredients << piece.trimmed();
  }
  return ingredients;
}

// Reads back what componentsText() writes. It is all or nothing: [["p1",2],["p2"]] gives an empty
// list, not p1 alone, so a menu is never returned with part of its choices.
std::vector<MenuChoice> RestaurantRepository::componentsOf(const TableTabItem& item) const {
  if (!item.components) return {};
  const QJsonDocument json = QJsonDocument::fromJson(item.components->toUtf8());
  if (!json.isArray()) return {};
  std::vector<MenuChoice> choices;
  for (const QJsonValue value : json.array()) {
    const QJsonArray pair = value.toArray();
    if (!value.isArray() || pair.size() < 2 || !pair.at(0).isString() || !pair.at(1).isDouble()) return {};
    choices.push_back({.productId = pair.at(0).toString(), .quantity = qint64(pair.at(1).toDouble())});
  }
  return choices;
}

// Writes pairs of product id and quantity, such as [["p1",2],["p2",1]]; the order inside the pair
// is what componentsOf() expects. No choices are stored as none, which it reads back as an empty
// list.
std::optional<QString> RestaurantRepository::componentsText(const std::vector<MenuChoice>& components) {
  if (components.empty()) return std::nullopt;
  QJsonArray pairs;
  for (const MenuChoice& choice : components) pairs.append(QJsonArray{choice.productId, choice.quantity});
  return QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
}

void RestaurantRepository::saveExtra(const std::optional<QString>& id, const QString& name, double price) const {
  const auto database = database_.db();
  if (!id) {
    sql::insert(*database, database->productExtras(),
                ProductExtrasCompanion::insert({.id = newId(), .name = name.trimmed(), .price = price}));
    return;
  }
  rows::update(*database, &AppDatabase::productExtras, *id,
               ProductExtrasCompanion{.name = name.trimmed(), .price = price});
}

// The row stays and extras() filters it out, so the extra leaves the lists without being erased.
void RestaurantRepository::deleteExtra(const QString& id) const {
  const auto database = database_.db();
  rows::update(*database, &AppDatabase::productExtras, id, ProductExtrasCompanion{.isActive = false});
}

void RestaurantRepository::createTables(int count, const std::optional<QString>& area) const {
  const auto database = database_.db();
  // Counts inactive tables too, and only once, before the loop adds `i`: with 7 rows, 2 of them
  // inactive, asking for 3 creates Table 8, Table 9 and Table 10.
  const qint64 existing = countOf(*database, QStringLiteral("SELECT COUNT(*) FROM dining_tables"));
  for (int i = 1; i <= count; ++i) {
    sql::insert(*database, database->diningTables(),
                DiningTablesCompanion::insert({.id = newId(),
                                               .name = QStringLiteral("Table %1").arg(existing + i),
                                               .area = area,
                                               .sortOrder = existing + i}));
  }
}

void RestaurantRepository::saveTable(const std::optional<QString>& id, const QString& name,
                                     const std::optional<QString>& area, int seats) const {
  const auto database = database_.db();
  if (!id) {
    const qint64 existing = countOf(*database, QStringLiteral("SELECT COUNT(*) FROM dining_tables"));
    sql::insert(*database, database->diningTables(),
                DiningTablesCompanion::insert(
                    {.id = newId(), .name = name.trimmed(), .area = area, .seats = qint64(seats), .sortOrder = existing}));
    return;
  }
  // The sort order is not among the values written, so an edited table keeps its rank within its
  // area.
  rows::update(*database, &AppDatabase::diningTables, *id,
               DiningTablesCompanion{.name = name.trimmed(), .area = area, .seats = qint64(seats)});
}

// The row remains, so createTables() still counts it when numbering new tables, and a read with
// `activeOnly` false still returns it.
void RestaurantRepository::deleteTable(const QString& id) const {
  const auto database = database_.db();
  rows::update(*database, &AppDatabase::diningTables, id, DiningTablesCompanion{.isActive = false});
}

// The order of this list is also the order in which sendToKitchen() prints the tickets.
std::vector<KitchenPrinter> RestaurantRepository::kitchenPrinters() const {
  const auto database = database_.db();
  return rows::byName(*database, &AppDatabase::kitchenPrinters);
}

void RestaurantRepository::saveKitchenPrinter(const std::optional<QString>& id, const QString& name,
                                              const QString& printerName, const QStringList& categoryIds) const {
  const auto database = database_.db();
  // The categories are stored as JSON text, ["a","b"], the form KitchenRouting::categoriesOf()
  // reads; an empty list becomes [], which makes the station take the rest. The printer name is
  // kept untrimmed, as this very text is later handed to printRaw().
  rows::upsert(*database, &AppDatabase::kitchenPrinters,
               KitchenPrintersCompanion{
                   .id = id.value_or(newId()),
                   .name = name.trimmed(),
                   .printerName = printerName,
                   .categoryIds = QString::fromUtf8(
                       QJsonDocument(QJsonArray::fromStringList(categoryIds)).toJson(QJsonDocument::Compact))});
}

// Once the row is gone its categories are no longer claimed by it, so unless another station lists
// them, their lines go to the stations that list none, or to `unclaimed` when there is no such
// station.
void RestaurantRepository::deleteKitchenPrinter(const QString& id) const {
  const auto database = database_.db();
  rows::remove(*database, &AppDatabase::kitchenPrinters, id);
}

// Not filtered, so that categoriesLabel() can name whichever stored category a station lists.
std::vector<ShopCategory> RestaurantRepository::categories() const {
  const auto database = database_.db();
  return sql::select(*database, database->shopCategories(), QStringLiteral("ORDER BY sort_order, name"));
}

}  // namespace zivora::app
