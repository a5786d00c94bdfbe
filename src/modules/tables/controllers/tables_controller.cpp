/*
 * Runs the tables page's reads and writes through background tasks and keeps the last floor read
 * in memory. load() gathers five lists in one task and swaps them in together on success; the
 * helpers that count, group and label bills and tables work on that copy without a query. Saves
 * and deletes go through write(), which runs the repository call, starts a new load() and then
 * answers `done`. The form methods check and convert the typed text first, so input they turn away
 * never reaches the repository.
 */
#include "modules/tables/controllers/tables_controller.h"

#include <QDebug>
#include <climits>
#include <cmath>

#include "core/utils/amount_parser.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/tables/repositories/kitchen_routing.h"
#include "modules/tables/repositories/restaurant_repository.h"

namespace zivora::app {

namespace {

void logFailure(const QString& what, const QString& failure) {
  qWarning().noquote() << QStringLiteral("[TABLES] %1 failed: %2").arg(what, clippedText(failure));
}

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[TABLES] %1 failed").arg(what));
}

// Makes "  " no area at all and "  Bar " the area "Bar". groups() compares areas exactly, so stray
// spaces would otherwise open a second group for the same area.
std::optional<QString> unlessBlank(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace

TablesController::TablesController(std::shared_ptr<RestaurantRepository> repository, InstalledPrinters printers,
                                   QObject* parent)
    : QObject(parent), repository_(std::move(repository)), printers_(std::move(printers)) {}

void TablesController::load() {
  // The task holds its own share of the repository instead of `this`, so the reads can finish even
  // if the controller is destroyed meanwhile.
  loads_.run(
      this,
      [repository = repository_] {
        // `true` keeps to active tables: a deleted table is only marked inactive, and this is what
        // takes it off the floor.
        return Floor{.tables = repository->tables(true),
                     .tabs = repository->openTabs(),
                     .extras = repository->extras(),
                     .stations = repository->kitchenPrinters(),
                     .categories = repository->categories()};
      },
      [this](const Floor& floor) {
        floor_ = floor;
        // Starts true and is only ever cleared, so it marks the wait for the first answer; later
        // reloads run behind the lists already shown.
        loading_ = false;
        loadError_.reset();
        emit changed();
      },
      // The lists shown stay.
      [this](const BackgroundFailure& failure) {
        loading_ = false;
        // Set before the signals, so that a listener reading loadError() finds the message of this
        // failure.
        loadError_ = reported(QStringLiteral("Loading the floor"), failure);
        emit changed();
        emit failed(QStringLiteral("Erreur"), *loadError_);
      });
}

// Counts bills, not distinct tables: two bills on one table and one bill without a table give 2.
int TablesController::occupiedCount() const {
  int count = 0;
  for (const TabView& tab : floor_.tabs) count += tab.tab.tableId ? 1 : 0;
  return count;
}

// The first match is the oldest bill because openTabs() sorts by opening time; a change of that
// order would change which bill is found.
std::optional<TabView> TablesController::tabOf(const DiningTable& table) const {
  for (const TabView& tab : floor_.tabs) {
    if (tab.tab.tableId == table.id) return tab;
  }
  return std::nullopt;
}

std::vector<TabView> TablesController::waitingTabs() const {
  std::vector<TabView> waiting;
  for (const TabView& tab : floor_.tabs) {
    if (!tab.tab.tableId) waiting.push_back(tab);
  }
  return waiting;
}

// The repository sorts by area with empty ones first, so the group without area leads. Tables with
// areas none, Bar, Bar, Terrasse give three groups of 1, 2 and 1 tables.
std::vector<TablesController::Group> TablesController::groups() const {
  std::vector<Group> groups;
  for (const DiningTable& table : floor_.tables) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.area == table.area; });
    if (group == groups.end()) group = groups.insert(groups.end(), Group{.area = table.area, .tables = {}});
    group->tables.push_back(table);
  }
  return groups;
}

// Counts the active tables only, while createTables() numbers from all stored rows, inactive ones
// included.
QString TablesController::nextTableName() const {
  return QStringLiteral("Table %1").arg(floor_.tables.size() + 1);
}

// Reads the ids with the same function as the routing, so a station labelled "tout le reste" is
// exactly one that route() treats as taking unlisted categories.
QString TablesController::categoriesLabel(const KitchenPrinter& station) const {
  const QStringList ids = KitchenRouting::categoriesOf(station);
  if (ids.isEmpty()) return QStringLiteral("tout le reste");
  QStringList names;
  for (const QString& id : ids) {
    // Stays when no category has this id. The id still counts as claimed in route(), so it is
    // shown instead of dropped.
    QString name = QStringLiteral("?");
    for (const ShopCategory& category : floor_.categories) {
      if (category.id == id) name = category.name;
    }
    names << name;
  }
  return names.join(QStringLiteral(", "));
}

void TablesController::createMany(const QString& countText, const QString& area, Done done) {
  const std::optional<qint64> count = parseWholeNumber(countText);
  if (!count || *count <= 0) {
    done(std::nullopt);
    return;
  }
  // The cap is applied in 64 bits before narrowing to int: 5000 becomes 100, and a count too large
  // for an int cannot wrap.
  write([count = int(std::min<qint64>(*count, maxTablesAtOnce)), area = unlessBlank(area)](RestaurantRepository& repository) {
    repository.createTables(count, area);
  }, std::move(done));
}

void TablesController::saveTable(const std::optional<DiningTable>& table, const QString& name, const QString& area,
                                 const QString& seatsText, Done done) {
  if (name.trimmed().isEmpty()) {
    done(std::nullopt);
    return;
  }
  const std::optional<qint64> typedSeats = parseWholeNumber(seatsText);
  // The range test comes before the cast, so 3000000000 falls back to 4 seats instead of being cut
  // to an int.
  const int seats = typedSeats && *typedSeats >= INT_MIN && *typedSeats <= INT_MAX ? int(*typedSeats) : 4;
  write([id = table ? std::optional(table->id) : std::nullopt, name, area = unlessBlank(area),
         seats](RestaurantRepository& repository) { repository.saveTable(id, name, area, seats); },
        std::move(done));
}

void TablesController::deleteTable(const QString& id, Done done) {
  write([id](RestaurantRepository& repository) { repository.deleteTable(id); }, std::move(done));
}

void TablesController::saveExtra(const std::optional<ProductExtra>& extra, const QString& name,
                                 const QString& priceText, Done done) {
  if (name.trimmed().isEmpty()) {
    done(std::nullopt);
    return;
  }
  // A price that cannot be read counts as 0, so the extra is saved as free; only a price below 0
  // is refused.
  const double price = parseAmount(priceText).value_or(0);
  if (price < 0) {
    done(negativePrice);
    return;
  }
  write([id = extra ? std::optional(extra->id) : std::nullopt, name, price](RestaurantRepository& repository) {
    repository.saveExtra(id, name, price);
  }, std::move(done));
}

void TablesController::deleteExtra(const QString& id, Done done) {
  write([id](RestaurantRepository& repository) { repository.deleteExtra(id); }, std::move(done));
}

// An empty `categoryIds` is accepted, since it is how a station is set to take the rest.
void TablesController::saveStation(const std::optional<KitchenPrinter>& station, const QString& name,
                                   const QString& printerName, const QStringList& categoryIds, Done done) {
  if (name.trimmed().isEmpty() || printerName.isEmpty()) {
    done(stationIncomplete);
    return;
  }
  write([id = station ? std::optional(station->id) : std::nullopt, name, printerName,
         categoryIds](RestaurantRepository& repository) {
    repository.saveKitchenPrinter(id, name, printerName, categoryIds);
  }, std::move(done));
}

void TablesController::deleteStation(const QString& id, Done done) {
  write([id](RestaurantRepository& repository) { repository.deleteKitchenPrinter(id); }, std::move(done));
}

// A failed listing is logged and answered with an empty list, so the caller gets an answer in both
// cases and needs no error path.
void TablesController::installedPrinters(QObject* receiver, std::function<void(const QStringList&)> answer) const {
  runInBackground(
      receiver, [printers = printers_] { return printers ? printers() : QStringList(); },
      [answer](const QStringList& names) { answer(names); },
      [answer](const QString& failure) {
        logFailure(QStringLiteral("Listing the printers"), failure);
        answer({});
      });
}

// Rounds to the nearest whole number, halves away from zero: 12.5 shows as 13, and 0.4 rounds to 0
// and so shows as empty.
QString TablesController::priceText(double price) {
  const qint64 whole = std::llround(price);
  return whole == 0 ? QString() : QString::number(whole);
}

void TablesController::write(std::function<void(RestaurantRepository&)> work, Done done) {
  runInBackground(
      this, [repository = repository_, work = std::move(work)] { work(*repository); },
      [this, done] {
        // Only starts the reload, so `done` may run while floor_ still holds the former lists;
        // `changed` tells when the new ones are in.
        load();
        done(std::nullopt);
      },
      [done](const BackgroundFailure& failure) {
        // Called even when writeFailed is shown instead, because this call also puts the failure
        // in the log.
        const QString shown = reported(QStringLiteral("Saving"), failure);
        done(failure.outOfReach() ? writeFailed : shown);
      });
}

}  // namespace zivora::app
