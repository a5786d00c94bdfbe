// An online orders test: a fake platform on loopback, the link service linked to it with the token "T1", and the
// order list with the answers it reads.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "modules/online_orders/controllers/order_controller.h"
#include "support/linked_platform_fixture.h"

namespace zivora::test {

// An order as the platform sends it; an empty address leaves the delivery without one.
inline QJsonObject platformOrder(const QString& id, const QString& status, const QString& address = {}) {
  QJsonObject order{{"id", id},
                    {"number", "W-" + id},
                    {"status", status},
                    {"customer", QJsonObject{{"name", "Client " + id}, {"phone", "0550 12 34 56"}}},
                    {"total", 1500},
                    {"items", QJsonArray{QJsonObject{{"name", "Galette"}, {"quantity", 2}, {"line_total", 1000}},
                                         QJsonObject{{"name", "Tarte"}, {"variant_label", "Grande"}, {"quantity", 1},
                                                     {"line_total", 500}}}}};
  if (!address.isEmpty()) order.insert("delivery", QJsonObject{{"address", address}});
  return order;
}

// One page of the platform's order list.
inline FakeAnswer ordersPage(const QJsonArray& orders, int page, int last) {
  return FakeAnswer::json(200, QJsonObject{{"data", orders},
                                           {"meta", QJsonObject{{"current_page", page}, {"last_page", last}}}});
}

class OnlineOrdersTest : public LinkedPlatformTest {
 protected:
  void TearDown() override {
    controller.reset();
    LinkedPlatformTest::TearDown();
  }

  // Made now, its first load answered.
  void makeController() {
    controller = std::make_unique<app::OrderController>(*api, service());
    ASSERT_TRUE(waitUntil([&] { return !controller->isLoading(); }));
  }

  // The query of each order list request, in order.
  std::vector<QUrlQuery> listQueries() const {
    std::vector<QUrlQuery> queries;
    for (const RecordedRequest& request : platform.requests()) {
      if (request.path == "/api/v2/manage/orders") queries.push_back(request.query);
    }
    return queries;
  }

  std::unique_ptr<app::OrderController> controller;
};

}  // namespace zivora::test
