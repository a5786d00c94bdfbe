// The statistics over a real database of either engine, with the rows their sums read and a scripted platform.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QThreadPool>
#include <memory>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "core/sync/api_service.h"
#include "modules/statistics/controllers/statistics_service.h"
#include "support/fake_platform.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora::test {

// Seeds sales, returns, expenses, rentals and payments straight into the tables, then reads the
// figures back through StatisticsService. Online orders come from `platform`, which replies with
// the answers a test has enqueued, and ApiService is the link between the two. A test adds its
// rows, calls link() if the account should be connected, enqueues the order pages and then calls
// load(); without link() the account stays unlinked.
class StatisticsTest : public OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    if (HasFatalFailure()) return;
    api = std::make_unique<ApiService>(service());
  }
  void TearDown() override {
    // The order matters: work still running on the pool is waited for first, then the ApiService
    // goes, and only then does the base take down the service it was built on.
    QThreadPool::globalInstance()->waitForDone();
    api.reset();
    OpenedServiceTest::TearDown();
  }

  // The id doubles as the reference and every sale has ticket number 1, so tests tell sales apart
  // by id. By default a sale is paid in cash with no discount.
  void addSale(const QString& id, double total, const QDateTime& soldAt, double discount = 0,
               double fromPoints = 0, const QString& method = QStringLiteral("cash")) {
    sql::insert(database(), database().sales(),
                SalesCompanion::insert({.id = id,
                                        .reference = id,
                                        .ticketNumber = 1,
                                        .total = total,
                                        .discount = discount,
                                        .paymentMethod = method,
                                        .soldAt = soldAt,
                                        .pointsEarned = 0,
                                        .pointsRedeemed = 0,
                                        .discountFromPoints = fromPoints}));
  }
  // The unit price is derived, so 40 for 2 gives 20 and the quantity must not be 0. The line's id
  // joins sale and name, so the same name twice in one sale would repeat an id.
  void addItem(const QString& saleId, const QString& name, qint64 quantity, double subtotal) {
    sql::insert(database(), database().saleItems(),
                SaleItemsCompanion::insert({.id = saleId + "-" + name,
                                            .saleId = saleId,
                                            .productName = name,
                                            .quantity = quantity,
                                            .unitPrice = subtotal / double(quantity),
                                            .subtotal = subtotal}));
  }
  void addReturn(const QString& id, const QString& type, double total, const QDateTime& returnedAt) {
    ReturnsCompanion row = ReturnsCompanion::insert({.id = id, .ticketNumber = 1, .total = total, .returnedAt = returnedAt});
    row.returnType = type;
    sql::insert(database(), database().returns(), row);
  }
  // One moment serves as both expense date and creation date, so this helper cannot show which of
  // the two a sum reads.
  void addExpense(const QString& id, const QString& type, double amount, const QDateTime& day) {
    sql::insert(database(), database().expenses(),
                ExpensesCompanion::insert(
                    {.id = id, .label = id, .type = type, .amount = amount, .expenseDate = day, .createdAt = day}));
  }
  // The total price is 0, so the kept deposit is the only money in the row. The status is
  // "returned" even when `returnedAt` is empty.
  void addRental(const QString& id, const std::optional<QDateTime>& returnedAt, double depositKept) {
    RentalsCompanion row = RentalsCompanion::insert({.id = id,
                                                     .reference = id,
                                                     .customerName = id,
                                                     .startDate = at(2026, 1, 1),
                                                     .dueDate = at(2026, 1, 2),
                                                     .status = "returned",
                                                     .totalPrice = 0.0,
                                                     .createdAt = at(2026, 1, 1),
                                                     .updatedAt = at(2026, 1, 1)});
    row.returnedAt = returnedAt;
    row.depositKept = depositKept;
    sql::insert(database(), database().rentals(), row);
  }
  // Every payment names the same rental, as only its amount and its moment vary between tests.
  void addRentalPayment(const QString& id, double amount, const QDateTime& paidAt) {
    sql::insert(database(), database().rentalPayments(),
                RentalPaymentsCompanion::insert({.id = id, .rentalId = "r-base", .amount = amount, .paidAt = paidAt}));
  }
  void addEventPayment(const QString& id, double amount, const QDateTime& paidAt) {
    sql::insert(database(), database().eventOrderPayments(),
                EventOrderPaymentsCompanion::insert({.id = id, .orderId = "e-base", .amount = amount, .paidAt = paidAt}));
  }

  // Links the account; `abilities` is what the platform says it may do.
  void link(const QJsonArray& abilities) {
    // The answer has to be queued before testConnection() asks for it.
    platform.enqueue(FakeAnswer::json(
        200, QJsonObject{{"data", QJsonObject{{"user", QJsonObject{{"name", "Nadia"}}}, {"abilities", abilities}}}}));
    api->configure(platform.address(), "T1");
    bool linked = false;
    whenDone(api->testConnection(), linked);
    ASSERT_TRUE(linked);
  }

  // Fatal assertions need a function returning void, so the value leaves through `result`. If the
  // wait runs out, `result` keeps its old value: in link() that is false, which fails the
  // assertion there too.
  template <typename T>
  static void whenDone(QFuture<T> future, T& result) {
    ASSERT_TRUE(waitUntil([&] { return future.isFinished(); }));
    result = future.result();
  }

  app::FiguresPair load(const Period& period) {
    // The StatisticsService is a temporary, gone at the end of this statement, while the future is
    // still waited for below.
    auto future = app::StatisticsService(service(), *api).load(period);
    EXPECT_TRUE(waitUntil([&] { return future.isFinished(); }));
    return future.result();
  }

  FakePlatform platform;
  std::unique_ptr<ApiService> api;
};

// One page of delivered orders; `more` announces another.
inline FakeAnswer ordersPage(const QJsonArray& orders, bool more) {
  // The page number is always 1; with `more` the answer reads as page 1 of 2, otherwise as page 1
  // of 1.
  return FakeAnswer::json(200, QJsonObject{{"data", orders},
                                           {"meta", QJsonObject{{"current_page", 1}, {"last_page", more ? 2 : 1}}}});
}

// An invalid `updatedAt` leaves the key out altogether, which gives an order without a date. A
// valid one is sent in UTC: 18:00 in Paris on 30 March 2026 becomes 2026-03-30T16:00:00Z.
inline QJsonObject onlineOrder(const QString& id, double total, const QDateTime& updatedAt,
                               const QString& source = QStringLiteral("web")) {
  QJsonObject order{{"id", id}, {"status", "delivered"}, {"source", source}, {"total", total}};
  if (updatedAt.isValid()) order.insert("updated_at", updatedAt.toUTC().toString(Qt::ISODate));
  return order;
}

}  // namespace zivora::test
