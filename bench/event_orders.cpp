// The event orders page's load (EventOrderRepository::all over 10,000 orders with 20,000 articles and 15,000
// payments, three queries whatever their number, joined in memory, then the page's figures) against the same three
// queries written by hand on the raw engine API, on SQLite and (with ZIVORA_TEST_PG) PostgreSQL; times are medians of
// repetitions. Before timing, the program stops with an error when the two sides give other figures.
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/stored_forms.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "list_load.h"

namespace zivora {
namespace {

using bench::noise;
using bench::RowSink;

// The other fills derive their sizes from this: 20,000 articles and 15,000 payments. The page must
// also list exactly this many rows to pass the check.
constexpr qint64 kOrders = 10000;

// Pads to six digits, so order 42 is "order-000042". All three fills build the id here, which is
// what makes articles and payments find their order.
QString orderId(qint64 n) { return QStringLiteral("order-%1").arg(n, 6, 10, QLatin1Char('0')); }
// Steps of 2,711 seconds give each order its own due time, so ORDER BY due_at has no ties; 10,000
// orders cover about 314 days.
QDateTime moment(qint64 n) { return QDateTime(QDate(2025, 1, 1), QTime(9, 0)).addSecs(n * 2711); }

void eachOrder(const RowSink& sink) {
  static const char* statuses[] = {"pending", "in_progress", "ready", "delivered", "cancelled"};
  for (qint64 i = 0; i < kOrders; ++i) {
    // The total is drawn on its own, from 1,000 to 50,999, and is not the sum of the articles.
    // What an order owes is worked out from this total.
    EventOrdersCompanion row = EventOrdersCompanion::insert(
        {.id = orderId(i),
         .reference = QStringLiteral("C-%1").arg(i + 1, 4, 10, QLatin1Char('0')),
         .customerName = QStringLiteral("Client %1").arg(noise(quint64(i), 1) % 100000),
         .dueAt = moment(i),
         .total = double(1000 + noise(quint64(i), 2) % 50000),
         .createdAt = moment(i).addDays(-7),
         .updatedAt = moment(i).addDays(-7)});
    // The modulus must match the five statuses. Three of them leave an order open; delivered and
    // cancelled close it.
    row.status = QLatin1String(statuses[noise(quint64(i), 3) % 5]);
    row.customerPhone = QStringLiteral("05%1").arg(i, 8, 10, QLatin1Char('0'));
    sink(row.columnMap());
  }
}

void eachItem(const RowSink& sink) {
  for (qint64 i = 0; i < 2 * kOrders; ++i) {
    // Dividing by two gives each order two neighbouring articles: 0 and 1 go to order 0, 19,998
    // and 19,999 to order 9,999.
    EventOrderItemsCompanion row = EventOrderItemsCompanion::insert({.id = QStringLiteral("item-%1").arg(i),
                                                                     .orderId = orderId(i / 2),
                                                                     .productName = QStringLiteral("Gâteau %1").arg(i % 37),
                                                                     .price = double(500 + i % 900)});
    row.quantity = double(1 + i % 3);
    sink(row.columnMap());
  }
}

// Half the orders have a deposit, one in two of those a second payment.
void eachPayment(const RowSink& sink) {
  for (qint64 i = 0; i < kOrders * 3 / 2; ++i) {
    // Doubling and wrapping reaches the even-numbered orders only: payments 0, 5,000 and 10,000
    // all go to order 0, and payment 4,999 goes to order 9,998.
    const qint64 order = (i % kOrders) * 2 % kOrders;
    // Amounts run from 200 to 3,199, so an order's payments can exceed a small total. Adding i
    // seconds keeps the payments of one order at different times.
    sink(EventOrderPaymentsCompanion::insert({.id = QStringLiteral("pay-%1").arg(i),
                                              .orderId = orderId(order),
                                              .amount = double(200 + noise(quint64(i), 4) % 3000),
                                              .paidAt = moment(order).addDays(-6).addSecs(i)})
             .columnMap());
  }
}

// The event orders page: an order is open until delivered or cancelled, and owes its total less its payments.
struct Page {
  static constexpr const char* kName = "event_orders";
  static constexpr const char* kNoun = "orders";
  static constexpr qint64 kRows = kOrders;

  static const std::vector<bench::TableFill>& tables() {
    // The orders come before the two tables whose rows refer to them.
    static const std::vector<bench::TableFill> all = {
        {"event_orders", eachOrder}, {"event_order_items", eachItem}, {"event_order_payments", eachPayment}};
    return all;
  }

  static bench::ListFigures ours(DatabaseService& service) {
    // The repository is made anew for each load, so its construction is part of the measured time.
    return bench::figuresOf(app::EventOrderRepository(service, std::nullopt).all());
  }

  // Every column, as the page's rows hold them.
  template <typename Connection>
  static bench::ListFigures handWritten(Connection& connection) {
    // Filled by position, so the fields must follow the order of the SELECT's columns. The two
    // running sums come last because the row leaves them out and they start at 0.
    struct Order {
      QString id, reference;
      std::optional<QString> customerId;
      QString name;
      std::optional<QString> phone, address, eventType;
      QDateTime dueAt;
      bool delivery;
      QString status;
      // In centimes, so that payments are subtracted as integers without rounding drift.
      qint64 total;
      std::optional<QString> notes, createdBy;
      QDateTime createdAt, updatedAt;
      std::optional<QDateTime> deliveredAt;
      qint64 paid = 0;
      qint64 articles = 0;
    };
    // Keeps NULL apart from an empty string, as an optional without a value.
    const auto text = [](const auto& c, int i) { return c.isNull(i) ? std::nullopt : std::optional(c.text(i)); };
    std::vector<Order> orders;
    // Maps an order's id to its index in the vector. An index stays valid when the vector grows
    // and moves its elements; a pointer would not.
    std::map<QString, size_t> at;
    connection.run(
        "SELECT id, reference, customer_id, customer_name, customer_phone, customer_address, event_type, due_at, "
        "delivery, status, total, notes, created_by, created_at, updated_at, delivered_at FROM event_orders "
        "ORDER BY due_at",
        {}, [&](const auto& c) {
          // Must run before push_back: the size is then the index the new order is about to take.
          at.emplace(c.text(0), orders.size());
          orders.push_back({c.text(0), c.text(1), text(c, 2), c.text(3), text(c, 4), text(c, 5), text(c, 6),
                            dateTimeFromStoredSeconds(c.integer(7)), c.integer(8) != 0, c.text(9),
                            centimes(c.real(10)), text(c, 11), text(c, 12), dateTimeFromStoredSeconds(c.integer(13)),
                            dateTimeFromStoredSeconds(c.integer(14)),
                            c.isNull(15) ? std::nullopt : std::optional(dateTimeFromStoredSeconds(c.integer(15)))});
        });
    connection.run("SELECT id, order_id, product_id, product_name, quantity, price, note FROM event_order_items", {},
                   [&](const auto& c) {
                     // The figures need only the number of articles, but a page reads these values
                     // too. Without these calls the compiler could drop the work and flatter the
                     // hand-written side.
                     benchmark::DoNotOptimize(text(c, 2));
                     benchmark::DoNotOptimize(c.text(3));
                     benchmark::DoNotOptimize(c.real(4) * c.real(5));
                     // The orders must be loaded by now, since articles are joined through the
                     // map. An article whose order is not listed is passed over.
                     if (const auto found = at.find(c.text(1)); found != at.end()) ++orders[found->second].articles;
                   });
    connection.run(
        "SELECT id, order_id, amount, method, note, paid_at, created_by, cash_session_id FROM event_order_payments "
        "ORDER BY paid_at",
        {}, [&](const auto& c) {
          benchmark::DoNotOptimize(dateTimeFromStoredSeconds(c.integer(5)));
          benchmark::DoNotOptimize(text(c, 4));
          // Each amount is converted to centimes before it is added, so the sum is exact.
          if (const auto found = at.find(c.text(1)); found != at.end()) orders[found->second].paid += centimes(c.real(2));
        });
    bench::ListFigures figures;
    for (const Order& order : orders) {
      const bool open = order.status != QLatin1String("delivered") && order.status != QLatin1String("cancelled");
      // An overpaid order owes nothing: a total of 1,000 with 1,500 paid gives 0, not -500. A
      // closed order's balance is passed too, but add() ignores it.
      figures.add(order.articles, open, std::max<qint64>(order.total - order.paid, 0));
    }
    return figures;
  }
};

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) { return zivora::bench::compareListLoads<zivora::Page>(argc, argv); }
