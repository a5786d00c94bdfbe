/*
 * Keeps the loaded orders in memory and derives the page's list and figures from them on request,
 * without another query. load() fills the list in the background; setFilter and setSearch change
 * what shown() lets through. Each of these emits changed(), after which a listener reads the state
 * again through the getters. The figures ignore both the filter and the search.
 */
#include "modules/event_orders/controllers/event_orders_controller.h"

#include <algorithm>

#include "core/database/centimes.h"
#include "modules/event_orders/repositories/event_order_repository.h"

namespace zivora::app {

namespace {

bool passes(const EventOrderView& view, const QString& filter, const QDateTime& now) {
  if (filter == QLatin1String("open")) return view.isOpen();
  if (filter == QLatin1String("attention")) return view.needsAttention(now);
  if (filter == QLatin1String("all")) return true;
  // A key that is none of the three above is compared with the stored status itself.
  return view.order.status == filter;
}

// `query` must already be in lower case, since only the order's texts are lowered here; shown()
// sees to that.
bool matches(const EventOrderView& view, const QString& query) {
  const QString texts[] = {view.order.reference, view.order.customerName, view.order.customerPhone.value_or(QString()),
                           view.order.eventType.value_or(QString()), view.itemsLabel()};
  return std::ranges::any_of(texts, [&](const QString& text) { return text.toLower().contains(query); });
}

}  // namespace

const std::vector<std::pair<QString, QString>>& EventOrdersController::filters() {
  static const std::vector<std::pair<QString, QString>> all = {
      {QStringLiteral("open"), QStringLiteral("En cours")},      {QStringLiteral("attention"), QStringLiteral("À traiter")},
      {QStringLiteral("ready"), QStringLiteral("Prêtes")},       {QStringLiteral("delivered"), QStringLiteral("Livrées")},
      {QStringLiteral("cancelled"), QStringLiteral("Annulées")}, {QStringLiteral("all"), QStringLiteral("Toutes")},
  };
  return all;
}

EventOrdersController::EventOrdersController(DatabaseService& database, Clock clock, QObject* parent)
    : QObject(parent), database_(database), clock_(std::move(clock)) {}

std::vector<EventOrderView> EventOrdersController::shown() const {
  // One moment serves the whole pass, so two rows are never judged against different times.
  const QDateTime moment = now();
  const QString query = search_.trimmed().toLower();
  std::vector<EventOrderView> views;
  for (const EventOrderView& view : orders_) {
    if (passes(view, filter_, moment) && (query.isEmpty() || matches(view, query))) views.push_back(view);
  }
  // The orders arrive sorted by due date, soonest first, and the other filters keep that order.
  // Here it is reversed, and orders due at the same moment stay as they were loaded.
  if (filter_ == QLatin1String("delivered") || filter_ == QLatin1String("all")) {
    std::ranges::stable_sort(views, [](const EventOrderView& a, const EventOrderView& b) {
      return a.order.dueAt > b.order.dueAt;
    });
  }
  return views;
}

EventOrderFigures EventOrdersController::figures() const {
  const QDateTime moment = now();
  EventOrderFigures figures;
  // Summed in whole centimes, because adding many doubles would let rounding errors build up.
  qint64 toCollect = 0;
  for (const EventOrderView& view : orders_) {
    if (view.isOpen()) {
      ++figures.open;
      toCollect += centimes(view.balance());
    }
    figures.today += view.isToday(moment) ? 1 : 0;
    figures.tomorrow += view.isTomorrow(moment) ? 1 : 0;
    figures.late += view.isLate(moment) ? 1 : 0;
  }
  figures.toCollect = dinars(toCollect);
  return figures;
}

void EventOrdersController::setFilter(const QString& key) {
  if (key == filter_) return;
  filter_ = key;
  emit changed();
}

void EventOrdersController::setSearch(const QString& text) {
  if (text == search_) return;
  search_ = text;
  emit changed();
}

void EventOrdersController::load() {
  loading_ = true;
  emit changed();
  // The background job captures the database and not the controller, whose fields are touched in
  // the two callbacks. Reading needs no user name.
  loads_.run(
      this, [&database = database_] { return EventOrderRepository(database, std::nullopt).all(); },
      [this](std::vector<EventOrderView> orders) {
        orders_ = std::move(orders);
        loading_ = false;
        loadError_.reset();
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        // The orders of the last successful load stay in place beside the error.
        loading_ = false;
        loadError_ = failure.screenText(QStringLiteral("[EVENT_ORDERS] Loading the orders failed"));
        emit changed();
      });
}

}  // namespace zivora::app
