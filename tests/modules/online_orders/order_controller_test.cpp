// The online orders list against a fake platform on loopback, on both engines: pages and filters, a filter changed
// while a load runs, the status change with the till's comment, the statuses offered next, and failures.
#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include "modules/online_orders/controllers/order_status.h"
#include "online_orders_fixture.h"
#include "support/log_capture.h"

namespace zivora {
namespace {

using app::OrderStatus;
using test::FakeAnswer;
using test::ordersPage;
using test::platformOrder;

// The banners the controller asked for, as (title, message).
struct Notices {
  // The lambdas capture this and the connections have no context object, so they last as long as
  // the controller. A Notices must therefore stay at its address and still exist whenever the
  // controller emits one of the two signals.
  explicit Notices(app::OrderController& controller) {
    QObject::connect(&controller, &app::OrderController::failed,
                     [this](const QString& title, const QString& message) { failed.append({title, message}); });
    QObject::connect(&controller, &app::OrderController::succeeded,
                     [this](const QString& title, const QString& message) { succeeded.append({title, message}); });
  }
  QList<QStringList> failed;
  QList<QStringList> succeeded;
};

// Ids come in the controller's own order, so comparing two lists checks the order of the orders as
// well as which ones are there.
QStringList idsShown(const app::OrderController& controller) {
  QStringList ids;
  for (const LocalOrder& order : controller.orders()) ids << order.id;
  return ids;
}

// Each known status is offered the tail of one fixed list of nine. "delivered" is sixth, so three
// remain; "cancelled" is last, so none does. The empty status stands before the first and is
// offered all nine.
TEST(OrderStatuses, OfferWhatComesLaterInTheFixedOrder) {
  const struct {
    const char* current;
    QStringList offered;
  } cases[] = {
      {"", {"pending", "confirmed", "processing", "shipped", "out_for_delivery", "delivered", "returned", "refused",
            "cancelled"}},
      {"pending", {"confirmed", "processing", "shipped", "out_for_delivery", "delivered", "returned", "refused",
                   "cancelled"}},
      {"processing", {"shipped", "out_for_delivery", "delivered", "returned", "refused", "cancelled"}},
      {"delivered", {"returned", "refused", "cancelled"}},
      {"refused", {"cancelled"}},
      {"cancelled", {}},
      // A status the table cannot place is offered every one.
      {"on_hold", {"pending", "confirmed", "processing", "shipped", "out_for_delivery", "delivered", "returned",
                   "refused", "cancelled"}},
  };
  for (const auto& c : cases) {
    QStringList offered;
    for (const OrderStatus& status : OrderStatus::offeredAfter(QString::fromLatin1(c.current))) offered << status.value;
    EXPECT_EQ(offered, c.offered) << c.current;
  }
  EXPECT_EQ(OrderStatus::of("out_for_delivery").label, "En livraison");
  // A status outside the table can still be drawn: its raw value serves as the label and it
  // borrows the colour of "cancelled".
  const OrderStatus unknown = OrderStatus::of("on_hold");
  EXPECT_EQ(unknown.label, "on_hold");
  EXPECT_EQ(unknown.colour, OrderStatus::of("cancelled").colour);
}

// The empty subclass gives these tests a suite name of their own, under which they are
// instantiated for the engines at the end.
class OrderControllerTest : public test::OnlineOrdersTest {};

TEST_P(OrderControllerTest, PagesThenFiltersFromThePlatformsFirstPage) {
  // Answers are queued before the request that takes them, and building the controller already
  // starts a load. The last two numbers are the page and the page count: 1 of 2 leaves more to
  // ask, 2 of 2 does not.
  platform.enqueue(ordersPage({platformOrder("o1", "pending"), platformOrder("o2", "processing")}, 1, 2));
  makeController();
  EXPECT_EQ(idsShown(*controller), (QStringList{"o1", "o2"}));
  EXPECT_TRUE(controller->hasMore());
  const LocalOrder& first = controller->orders().front();
  EXPECT_EQ(first.orderNumber, "W-o1");
  EXPECT_EQ(first.items.at(1).productName, "Tarte (Grande)");

  // The next page is appended; after the last one nothing more is asked.
  platform.enqueue(ordersPage({platformOrder("o3", "delivered")}, 2, 2));
  // Without an argument the load goes on from the pages already shown, so this one asks for page 2
  // and adds o3 behind o1 and o2.
  controller->loadOrders();
  ASSERT_TRUE(test::waitUntil([&] { return !controller->isLoading(); }));
  EXPECT_EQ(idsShown(*controller), (QStringList{"o1", "o2", "o3"}));
  EXPECT_FALSE(controller->hasMore());
  controller->loadOrders();
  // A load that starts sets isLoading at once, as the waits above rely on, so false here means no
  // request left. The count of four queries below confirms it.
  EXPECT_FALSE(controller->isLoading());

  // A filter reloads its first page in place of the list; back to every status, no status is sent.
  platform.enqueue(ordersPage({platformOrder("o3", "delivered")}, 1, 1));
  controller->setStatusFilter("delivered");
  ASSERT_TRUE(test::waitUntil([&] { return !controller->isLoading(); }));
  EXPECT_EQ(idsShown(*controller), (QStringList{"o3"}));
  // An answer without "data" nor "meta" is an empty list with no page after it.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));
  controller->setStatusFilter("");
  ASSERT_TRUE(test::waitUntil([&] { return !controller->isLoading(); }));
  EXPECT_TRUE(controller->orders().empty());
  EXPECT_FALSE(controller->hasMore());

  const std::vector<QUrlQuery> queries = listQueries();
  // Two pages, the "delivered" filter and the return to every status make four. The count is
  // asserted because the loop uses the same index in the four entries of sent.
  ASSERT_EQ(queries.size(), 4u);
  const struct {
    const char* page;
    const char* status;  // none when null
  } sent[] = {{"1", nullptr}, {"2", nullptr}, {"1", "delivered"}, {"1", nullptr}};
  for (size_t i = 0; i < queries.size(); ++i) {
    EXPECT_EQ(queries[i].queryItemValue("page"), sent[i].page) << i;
    // Presence is checked apart from the value, since queryItemValue gives an empty string both
    // for a missing parameter and for an empty one.
    EXPECT_EQ(queries[i].hasQueryItem("status"), sent[i].status != nullptr) << i;
    if (sent[i].status) {
      EXPECT_EQ(queries[i].queryItemValue("status"), sent[i].status) << i;
    }
  }
}

TEST_P(OrderControllerTest, AFilterChosenDuringALoadShowsOnlyItsOwnAnswer) {
  // This request stays open without an answer until answerHeld gives it one, which lets the second
  // load overtake the first.
  platform.enqueue(FakeAnswer::silent());
  controller = std::make_unique<app::OrderController>(*api, service());
  // The first request has to reach the platform before the next answer is queued, so that it is
  // the one that takes the silent answer and the filter's load gets o9.
  ASSERT_TRUE(platform.waitForRequests(1));
  platform.enqueue(ordersPage({platformOrder("o9", "shipped")}, 1, 1));
  controller->setStatusFilter("shipped");
  EXPECT_EQ(controller->statusFilter(), "shipped");
  ASSERT_TRUE(test::waitUntil([&] { return !controller->isLoading(); }));
  EXPECT_EQ(idsShown(*controller), (QStringList{"o9"}));

  // The first load, for every status, answers last: its orders are not taken. Nothing shows when
  // its answer lands, so the test gives it time to.
  platform.answerHeld(ordersPage({platformOrder("o1", "pending")}, 1, 3));
  // The loop keeps handling events for 1.5 seconds, because the late reply is delivered through
  // the event loop and a plain sleep would never let it arrive.
  const QDeadlineTimer landed(1500);
  while (!landed.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(idsShown(*controller), (QStringList{"o9"}));
  // The late answer claimed page 1 of 3, so this would turn true if its page count were taken even
  // with its orders dropped.
  EXPECT_FALSE(controller->hasMore());
}

TEST_P(OrderControllerTest, ChangesTheStatusWithTheTillsComment) {
  const struct {
    const char* employeeCode;  // none stored when null
    // The whole body is compared, so with an empty or absent code the "comment" key must be
    // missing, not merely empty.
    QJsonObject body;
  } cases[] = {{"E042", {{"status", "shipped"}, {"comment", "Zivora Pro — E042"}}},
               {"", {{"status", "shipped"}}},
               {nullptr, {{"status", "shipped"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.employeeCode ? c.employeeCode : "none");
    // The store outlives a round. Without this the last case would find the empty code saved by
    // the second one and test the same thing twice.
    store().remove("station_setting_employee_code");
    if (c.employeeCode) service().setSetting("employee_code", c.employeeCode);
    platform.enqueue(ordersPage({platformOrder("o1", "processing"), platformOrder("o2", "processing")}, 1, 1));
    makeController();
    platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", platformOrder("o2", "shipped")}}));
    Notices notices(*controller);
    // The platform keeps the requests of earlier rounds, so the count taken now is the index of
    // the status change about to be sent.
    const qsizetype before = platform.requests().size();
    controller->updateStatus("o2", "shipped");
    EXPECT_EQ(controller->updatesRunning(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return controller->updatesRunning() == 0; }));
    const test::RecordedRequest& sent = platform.requests().at(before);
    EXPECT_EQ(sent.method + " " + sent.path, "POST /api/v2/manage/orders/o2/status");
    EXPECT_EQ(sent.json(), c.body);
    EXPECT_EQ(notices.succeeded, (QList<QStringList>{{"Succès", "Statut mis à jour"}}));
    // The order shows its new status at once, whatever the filter.
    EXPECT_EQ(controller->orders().at(1).status, "shipped");
    // Only the order named in the answer is replaced; its neighbour keeps the status it was loaded
    // with.
    EXPECT_EQ(controller->orders().at(0).status, "processing");
  }
}

TEST_P(OrderControllerTest, FailuresKeepTheListAndSayWhatFailed) {
  platform.enqueue(ordersPage({platformOrder("o1", "pending")}, 1, 1));
  makeController();
  Notices notices(*controller);
  // The capture starts before the failing calls, so that their log lines fall within it.
  test::LogCapture log;

  platform.enqueue(FakeAnswer::json(500, QJsonObject{{"message", "Panne"}}));
  controller->loadOrders(true);
  ASSERT_TRUE(test::waitUntil([&] { return !controller->isLoading(); }));
  EXPECT_EQ(idsShown(*controller), (QStringList{"o1"}));

  platform.enqueue(FakeAnswer::json(422, QJsonObject{{"message", "Transition refusée"}}));
  controller->updateStatus("o1", "delivered");
  ASSERT_TRUE(test::waitUntil([&] { return controller->updatesRunning() == 0; }));
  EXPECT_EQ(controller->orders().front().status, "pending");

  // The banners come in the order of the failures and carry the controller's own wording. What the
  // platform said about the refused status is looked for in the log instead.
  EXPECT_EQ(notices.failed, (QList<QStringList>{{"Erreur", "Impossible de charger les commandes"},
                                                {"Erreur", "Impossible de modifier le statut"}}));
  const QStringList logged = log.linesStartingWith("[ORDER] updateStatus error: ");
  ASSERT_EQ(logged.size(), 1);
  EXPECT_TRUE(logged.front().contains("Transition refusée")) << logged.front().toStdString();

  // An answer without the order leaves the list as it was, though the platform took the change.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));
  controller->updateStatus("o1", "confirmed");
  ASSERT_TRUE(test::waitUntil([&] { return controller->updatesRunning() == 0; }));
  EXPECT_EQ(notices.succeeded.size(), 1);
  EXPECT_EQ(controller->orders().front().status, "pending");
  // The name shows that the order was left alone, and not overwritten by a blank one read from an
  // answer that has no "data".
  EXPECT_EQ(controller->orders().front().customerName, "Client o1");
}

TEST_P(OrderControllerTest, AsksNothingWithoutALink) {
  // With an empty second argument the client counts as not linked, although it has a valid
  // address.
  api->configure(platform.address(), "");
  controller = std::make_unique<app::OrderController>(*api, service());
  EXPECT_FALSE(controller->linked());
  controller->loadOrders(true);
  controller->setStatusFilter("pending");
  EXPECT_FALSE(controller->isLoading());
  // Pending events get a turn before the count, so a request put off to the event loop would have
  // its chance to show.
  QCoreApplication::processEvents();
  EXPECT_TRUE(platform.requests().empty());
}

// A TEST_P body runs only through an instantiation, so a new test in this suite needs no line of
// its own here.
ZIVORA_ON_BOTH_ENGINES(OrderControllerTest);

}  // namespace
}  // namespace zivora
