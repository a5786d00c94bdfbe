/*
 * Holds the full list of rentals from the last successful load and derives the screen's data from
 * it on request. Changing the filter or search only emits changed(); shown() then filters the list
 * in memory, without another database read. A load also publishes how many rentals need attention,
 * counted over the whole list whatever the filter.
 */
#include "modules/rentals/controllers/rentals_controller.h"

#include <algorithm>

#include "core/database/centimes.h"
#include "modules/rentals/repositories/rental_repository.h"

namespace zivora::app {

namespace {

bool passes(const RentalView& view, const QString& filter, const QDateTime& now) {
  if (filter == QLatin1String("open")) return view.isOpen();
  if (filter == QLatin1String("attention")) return view.needsAttention(now);
  if (filter == QLatin1String("all")) return true;
  // The other keys are status values themselves, so a new filter named after a status needs no
  // rule here.
  return view.rental.status == filter;
}

// The query has to be in lower case already, as shown() makes it: only the rental's texts are
// lowered here.
bool matches(const RentalView& view, const QString& query) {
  const QString texts[] = {view.rental.reference, view.rental.customerName,
                           view.rental.customerPhone.value_or(QString()), view.itemsLabel()};
  return std::ranges::any_of(texts, [&](const QString& text) { return text.toLower().contains(query); });
}

}  // namespace

const std::vector<std::pair<QString, QString>>& RentalsController::filters() {
  static const std::vector<std::pair<QString, QString>> all = {
      {QStringLiteral("open"), QStringLiteral("En cours")},      {QStringLiteral("attention"), QStringLiteral("À traiter")},
      {QStringLiteral("reserved"), QStringLiteral("Réservées")}, {QStringLiteral("returned"), QStringLiteral("Rendues")},
      {QStringLiteral("cancelled"), QStringLiteral("Annulées")}, {QStringLiteral("all"), QStringLiteral("Toutes")},
  };
  return all;
}

RentalsController::RentalsController(DatabaseService& database, Publish publish, Clock clock, QObject* parent)
    : QObject(parent), database_(database), publish_(std::move(publish)), clock_(std::move(clock)) {}

std::vector<RentalView> RentalsController::shown() const {
  // One moment serves the whole pass, so a rental cannot be filtered by one time and sorted by
  // another.
  const QDateTime moment = now();
  const QString query = search_.trimmed().toLower();
  std::vector<RentalView> views;
  for (const RentalView& view : rentals_) {
    if (passes(view, filter_, moment) && (query.isEmpty() || matches(view, query))) views.push_back(view);
  }
  // Stable, so each group keeps the loaded order: with B and D needing attention, A B C D becomes
  // B D A C.
  std::ranges::stable_partition(views, [&](const RentalView& view) { return view.needsAttention(moment); });
  return views;
}

RentalFigures RentalsController::figures() const {
  const QDateTime moment = now();
  RentalFigures figures;
  qint64 toCollect = 0;
  // Counts over all loaded rentals, ignoring filter and search. The figures overlap: a late rental
  // with status "ongoing" adds to both.
  for (const RentalView& view : rentals_) {
    figures.ongoing += view.rental.status == QLatin1String("ongoing") ? 1 : 0;
    figures.reserved += view.rental.status == QLatin1String("reserved") ? 1 : 0;
    figures.dueToday += view.dueToday(moment) ? 1 : 0;
    figures.late += view.isLate(moment) ? 1 : 0;
    // Added as whole centimes, so the total gathers no floating-point error.
    if (view.isOpen()) toCollect += centimes(view.balance());
  }
  figures.toCollect = dinars(toCollect);
  return figures;
}

void RentalsController::setFilter(const QString& key) {
  if (key == filter_) return;
  filter_ = key;
  emit changed();
}

void RentalsController::setSearch(const QString& text) {
  if (text == search_) return;
  search_ = text;
  emit changed();
}

void RentalsController::load() {
  loading_ = true;
  emit changed();
  loads_.run(
      this, [&database = database_] { return RentalRepository(database, std::nullopt).all(); },
      [this](std::vector<RentalView> rentals) {
        // The state is complete before publish_ and changed() run, so listeners read the new list
        // and no stale error.
        rentals_ = std::move(rentals);
        loading_ = false;
        loadError_.reset();
        if (publish_) {
          const QDateTime moment = now();
          publish_(int(std::ranges::count_if(rentals_, [&](const RentalView& view) { return view.needsAttention(moment); })));
        }
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        // The rentals of the last good load stay in place beside the error.
        loading_ = false;
        loadError_ = failure.screenText(QStringLiteral("[RENTALS] Loading the rentals failed"));
        emit changed();
      });
}

}  // namespace zivora::app
