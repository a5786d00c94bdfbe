// The pager screen's polling against a fake platform on loopback: started once the account is confirmed, every 4 s on
// an injected timer, one request at a time however slow the platform, and the screen's actions and their messages.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QThreadPool>

#include "core/sync/api_service.h"
#include "modules/bippers/controllers/bipper_controller.h"
#include "support/fake_platform.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::BipperController;
using test::FakeAnswer;

// Tests tell pagers apart by `id` and `label`; the number stays 7 and the service type "dine_in"
// for each one built here.
QJsonObject pager(const QString& id, const QString& label, const QString& status = QStringLiteral("waiting")) {
  return {{"id", id}, {"number", 7}, {"label", label}, {"service_type", "dine_in"}, {"status", status}};
}

// The body a poll of the queue gets: `current` goes under "data" and is what queue()->current
// holds afterwards. `recent` may be left out and is then sent as an empty array.
FakeAnswer queueAnswer(const QJsonArray& current, const QJsonArray& recent = {}) {
  return FakeAnswer::json(200, QJsonObject{{"data", current}, {"recent", recent}});
}

// Answers GET /api/v2/me, the first request of a linked controller, so a linked test enqueues it
// before any queue answer.
FakeAnswer accountAnswer() {
  return FakeAnswer::json(
      200, QJsonObject{{"data", QJsonObject{{"user", QJsonObject{{"name", "Nadia"}, {"role", "admin"}}},
                                            {"company", QJsonObject{{"code", "C7"}, {"name", "Chez Lina"}}}}}});
}

// The ticks the controller asked for, fired by the test.
struct ManualTimer {
  std::chrono::milliseconds interval{0};
  std::function<void()> tick;
  int made = 0;

  // The plain QObject handed back fires nothing by itself, so time passes only when a test calls
  // `tick`. The closure keeps `this`, so the ManualTimer has to outlive the controller holding the
  // factory.
  BipperController::Repeat factory() {
    return [this](std::chrono::milliseconds every, std::function<void()> onTick) {
      interval = every;
      tick = std::move(onTick);
      ++made;
      return std::make_unique<QObject>();
    };
  }
};

// Holds the fake platform, an ApiService over the opened database and the controller under test.
// The controller is left to open(), so that a test can first configure the link and enqueue the
// answers its start will consume.
class BipperControllerTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    // An ASSERT in the base SetUp returns from that function alone; without this check the
    // ApiService would be built on a service that failed to open.
    if (HasFatalFailure()) return;
    api = std::make_unique<ApiService>(service());
  }
  void TearDown() override {
    // Teardown runs against the order of use: the controller refers to `api`, pool work still
    // running may need it too, and `api` itself stands on the service the base closes last.
    controller.reset();
    QThreadPool::globalInstance()->waitForDone();
    api.reset();
    OpenedServiceTest::TearDown();
  }

  void open() {
    // The clock closure reads `now` at each call, so a test moves the controller's time by
    // assigning the member.
    controller = std::make_unique<BipperController>(*api, timer.factory(), [this] { return now; });
    controller->start();
    ASSERT_TRUE(test::waitUntil([&] { return !controller->loading(); }));
  }
  // Method and path of each request in the order received, so one comparison checks both what was
  // asked and in which order.
  std::vector<std::string> paths() const {
    std::vector<std::string> seen;
    for (const auto& request : platform.requests()) seen.push_back(request.method + " " + request.path);
    return seen;
  }

  test::FakePlatform platform;
  std::unique_ptr<ApiService> api;
  ManualTimer timer;
  QDateTime now = QDateTime::currentDateTime();
  std::unique_ptr<BipperController> controller;
};

// No link is configured, so start() must end without calling the timer factory (`made` stays 0)
// and without a request.
TEST_P(BipperControllerTest, WithoutALinkedAccountNothingIsAskedAndNothingTicks) {
  open();
  EXPECT_FALSE(controller->linked());
  EXPECT_EQ(timer.made, 0);
  EXPECT_TRUE(platform.requests().isEmpty());
}

TEST_P(BipperControllerTest, TheQueueIsPolledEveryFourSecondsOneRequestAtATime) {
  api->configure(platform.address(), "T1");
  // Answers are served in the order enqueued, so the account comes before the queue, as in the
  // paths compared below.
  platform.enqueue(accountAnswer());
  platform.enqueue(queueAnswer({pager("b1", "A12")}));
  open();
  ASSERT_TRUE(controller->linked());
  EXPECT_EQ(timer.interval, std::chrono::milliseconds(4000));
  // open() waits for loading() to end; the arrival of the first queue is awaited separately.
  ASSERT_TRUE(test::waitUntil([&] { return controller->queue().has_value(); }));
  EXPECT_EQ(controller->queue()->current.at(0).label, "A12");
  EXPECT_EQ(paths(), (std::vector<std::string>{"GET /api/v2/me", "GET /api/v2/manage/bippers"}));

  // A slow platform: ticks while the request waits start nothing more.
  platform.enqueue(FakeAnswer::silent());
  timer.tick();
  ASSERT_TRUE(platform.waitForRequests(3));
  // Three ticks bring the injected clock 12 s past the start of the held request, still within its
  // deadline. The tick further down makes it 16 s, and that one must ask again.
  for (int tick = 0; tick < 3; ++tick) {
    now = now.addSecs(4);
    timer.tick();
  }
  // That nothing happens cannot be awaited as a condition, so an unwanted request is given time to
  // arrive before the count.
  test::settle();
  EXPECT_EQ(platform.requests().size(), 3) << "no pile-up behind a request under way";
  EXPECT_TRUE(controller->refreshing());

  // Past its deadline the request is given up: the next tick asks again, and the late answer is dropped.
  platform.enqueue(queueAnswer({pager("b2", "B3")}));
  now = now.addSecs(4);
  timer.tick();
  ASSERT_TRUE(platform.waitForRequests(4));
  ASSERT_TRUE(test::waitUntil([&] { return !controller->refreshing(); }));
  EXPECT_EQ(controller->queue()->current.at(0).label, "B3");
  // Releases the request held since the third one. Its "OLD" pager must not replace "B3", which
  // came from a later request.
  platform.answerHeld(queueAnswer({pager("old", "OLD")}));
  test::settle();
  EXPECT_EQ(controller->queue()->current.at(0).label, "B3");

  // A failing refresh after a queue keeps the queue, silently.
  platform.enqueue(FakeAnswer::json(500, QJsonObject{{"message", "Panne"}}));
  timer.tick();
  ASSERT_TRUE(test::waitUntil([&] { return !controller->refreshing(); }));
  // "Panne" is kept quiet because "B3" is still there to show; with no queue yet, the next test
  // expects the platform's message in error().
  EXPECT_EQ(controller->error(), std::nullopt);
  EXPECT_EQ(controller->queue()->current.at(0).label, "B3");
}

TEST_P(BipperControllerTest, ActionsTellTheirOutcomeAndHideThePagerTheyEnded) {
  api->configure(platform.address(), "T1");
  platform.enqueue(accountAnswer());
  // The first poll fails, so the actions below start from a screen with an error and no queue.
  platform.enqueue(FakeAnswer::json(503, QJsonObject{{"message", "Maintenance"}}));
  open();
  ASSERT_TRUE(test::waitUntil([&] { return controller->error().has_value(); }));
  EXPECT_EQ(controller->error(), "Maintenance") << "no queue yet: the error view shows";

  std::vector<std::pair<QString, bool>> toasts;
  QObject::connect(controller.get(), &BipperController::toast,
                   [&](const QString& message, bool failure) { toasts.emplace_back(message, failure); });
  // An action costs two requests, the action itself and then a fresh queue, so two answers are
  // enqueued in that order.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", pager("b9", "12")}}));
  platform.enqueue(queueAnswer({pager("b9", "12")}));
  controller->launch(" 12 ");
  ASSERT_TRUE(test::waitUntil([&] { return controller->queue().has_value(); }));
  EXPECT_EQ(controller->error(), std::nullopt);
  ASSERT_TRUE(controller->shown());
  // Request 0 is the account, 1 the failed poll and 2 the launch. The typed " 12 " goes out
  // trimmed to "12".
  EXPECT_EQ(platform.requests().at(2).json(), (QJsonObject{{"service_type", "dine_in"}, {"order_number", "12"}}));

  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", pager("b9", "12", "ready")}}));
  platform.enqueue(queueAnswer({pager("b9", "12", "ready")}));
  controller->act(controller->queue()->current.at(0), BipperController::Action::Ready);
  // Checked with no wait in between: the pager must be busy as soon as act() returns, before the
  // platform has answered.
  EXPECT_TRUE(controller->isBusy("b9"));
  ASSERT_TRUE(test::waitUntil([&] { return !toasts.empty(); }));
  EXPECT_EQ(toasts.back(), std::make_pair(QStringLiteral("Bipper 12 : le téléphone du client sonne."), false));
  EXPECT_FALSE(controller->shown()) << "the pager made ready leaves the QR card";
  EXPECT_FALSE(controller->isBusy("b9"));

  // A connection closed without an answer, also when the client tries it again.
  platform.enqueue(FakeAnswer::close());
  platform.enqueue(FakeAnswer::close());
  controller->act(controller->queue()->current.at(0), BipperController::Action::Cancel);
  // The toast of the Ready action is already in the list, so the failure is the second one.
  ASSERT_TRUE(test::waitUntil([&] { return toasts.size() >= 2; }));
  EXPECT_EQ(toasts.back(), std::make_pair(BipperController::offline, true));
}

TEST(BipperAddressTest, OnlyWebAddressesAreOpened) {
  const struct {
    const char* address;
    bool openable;
  } cases[] = {{"https://zivora.example/screen/abc", true}, {"http://192.168.1.4:8080/s", true},
               {"HTTPS://zivora.example/x", true},         {"javascript:alert(1)", false},
               {"file:///etc/passwd", false},              {"ftp://zivora.example/x", false},
               {"zivora.example/screen", false},           {"", false},
               {"https://", false}};
  for (const auto& c : cases) EXPECT_EQ(BipperController::openable(c.address), c.openable) << c.address;
}

// The platform, not the database, is what these cases meet: SQLite holds the link.
INSTANTIATE_TEST_SUITE_P(Engines, BipperControllerTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
