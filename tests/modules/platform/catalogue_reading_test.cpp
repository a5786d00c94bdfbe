// How the online catalogue tab reads the shop's list: within the catalogue bound against a platform whose pages never
// end or that sends one page far past it, without holding the window up while pages of tens of megabytes are read, once
// for every tab opened meanwhile, given up with the last tab that asked for it, and read again when a push ends during
// it.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <algorithm>
#include <optional>
#include <string>

#include "catalogue_products.h"
#include "modules/platform/controllers/catalogue_link_service.h"
#include "modules/platform/controllers/online_catalogue_controller.h"
#include "modules/platform/views/catalogue_tab.h"
#include "platform_tab_fixture.h"
#include "support/event_loop_gaps.h"
#include "support/peak_memory.h"

namespace zivora {
namespace {

using test::FakeAnswer;
using test::shopProducts;

// A small bound, so that a few pages reach it.
constexpr qint64 kBound = 4 * 1024 * 1024;

FakeAnswer oneMainCategory() {
  return FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{QJsonObject{{"id", "a"}, {"name", "Alimentation"}}}}});
}

class CatalogueReadingTest : public test::PlatformTabTest {
 protected:
  void SetUp() override {
    PlatformTabTest::SetUp();
    if (HasFatalFailure()) return;
    readWithin(kBound);
    test::addCatalogueProduct(service(), "p1", "Limonade", std::nullopt);
  }
  // The shop's list read within that bound.
  void readWithin(qint64 bound) {
    link.reset();
    api = std::make_unique<ApiService>(service(), ApiService::Language{}, PlatformTimeouts{}, bound);
    api->configure(platform.address(), "T1");
    link = std::make_unique<app::CatalogueLinkService>(*api, service());
  }
  void TearDown() override {
    shown.reset();
    link.reset();
    PlatformTabTest::TearDown();
  }

  // A catalogue tab as the platform page makes it; it reads the shop at once.
  std::unique_ptr<QWidget> catalogueTab() {
    auto* controller = new app::OnlineCatalogueController(*link);
    auto tab = std::make_unique<app::CatalogueTab>(*controller);
    controller->setParent(tab.get());
    return tab;
  }
  static const std::optional<app::CataloguePlan>& planOf(const QWidget& tab) {
    return tab.findChild<app::OnlineCatalogueController*>()->plan();
  }
  // Opens a tab whose reading passes the bound and checks the refusal it shows. The growth of the peak resident memory
  // meanwhile, in kB; none when the tab never gave the reading up.
  std::optional<qint64> refusedPastTheBound(qint64 bound = kBound) {
    const qint64 before = test::peakResidentKb(true);
    show(catalogueTab().release(), nullptr);
    if (!test::waitUntil([&] { return test::shows(*shown, "Catalogue indisponible"); })) return std::nullopt;
    const qint64 growthKb = test::peakResidentKb() - before;
    EXPECT_TRUE(test::shows(*shown, QString::fromUtf8("Catalogue de la plateforme trop volumineux (plus de %1 Mo) : "
                                                      "lecture arrêtée.")
                                        .arg(bound / (1024 * 1024))));
    test::settle();
    RecordProperty("peak_rss_growth_kb", std::to_string(growthKb));
    return growthKb;
  }
  qsizetype shopReadings() const {
    return std::ranges::count_if(platform.requests(), [](const test::RecordedRequest& request) {
      return request.path == "/api/v2/manage/store/products" && request.method == "GET" &&
             request.query.queryItemValue("page") == "1";
    });
  }

  std::unique_ptr<app::CatalogueLinkService> link;
};

TEST_P(CatalogueReadingTest, EndlessLargePagesStopAtTheCatalogueBoundWithItsMessage) {
  // Pages of a megabyte that always announce one more.
  const QByteArray page = R"({"data": [{"id": "p-big"}], "meta": {"current_page": 1, "last_page": 2}, "padding": ")" +
                          QByteArray(1024 * 1024, 'x') + R"("})";
  platform.answerAlways(FakeAnswer::text(200, page, "application/json"));
  const std::optional<qint64> growthKb = refusedPastTheBound();
  ASSERT_TRUE(growthKb);

  // The page that passes the bound is the last one asked, and nothing is asked after it.
  ASSERT_EQ(platform.requests().size(), kBound / page.size() + 1);
  for (const test::RecordedRequest& request : platform.requests()) EXPECT_EQ(request.path, "/api/v2/manage/store/products");
  // What the reading held stays near the bound, whatever the platform would go on sending.
  EXPECT_LT(*growthKb, 24 * kBound / 1024) << "peak resident memory grew by " << *growthKb << " kB";
}

TEST_P(CatalogueReadingTest, APageFarPastTheBoundIsGivenUpAsItArrivesBeforeItIsRead) {
  // A bound large enough that the program's own resident growth (its buffers, the sanitizers' bookkeeping) does not
  // count for much beside it.
  constexpr qint64 kLargerBound = 16 * 1024 * 1024;
  constexpr qint64 kPage = 6 * kLargerBound;
  readWithin(kLargerBound);
  platform.enqueue(test::largeShopPage(kPage, 1, 1));
  const std::optional<qint64> growthKb = refusedPastTheBound(kLargerBound);
  ASSERT_TRUE(growthKb);

  EXPECT_EQ(platform.requests().size(), 1);
  // Neither the whole page nor what reading it would make was ever held: the growth, which also counts the fake
  // platform's own buffers and what the sanitizers keep of freed memory, stays below the page's size.
  EXPECT_LT(*growthKb, kPage / 1024) << "peak resident memory grew by " << *growthKb << " kB";
}

TEST_P(CatalogueReadingTest, TheWindowAnswersWhileTheShopsPagesOfTensOfMegabytesAreRead) {
  using namespace std::chrono_literals;
  // Two pages of 24 MB stay within the program's own bound.
  constexpr qint64 kPage = 24 * 1024 * 1024;
  readWithin(ApiService::maxCatalogueBytes);
  platform.enqueue(test::largeShopPage(kPage, 1, 2));
  platform.enqueue(test::largeShopPage(kPage, 2, 2));
  platform.enqueue(oneMainCategory());
  const test::EventLoopGaps gaps;
  show(catalogueTab().release(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return planOf(*shown).has_value(); }, 180s));

  ASSERT_EQ(planOf(*shown)->products.size(), 1u);
  EXPECT_EQ(planOf(*shown)->products.front().id, "p1");
  EXPECT_EQ(platform.requests().size(), 3);
  EXPECT_TRUE(test::answeredThroughout(gaps));
}

TEST_P(CatalogueReadingTest, TabsOpenedWhileTheShopIsReadShareThatReading) {
  platform.enqueue(FakeAnswer::silent());  // the first page of the shop's list is slow to come
  show(catalogueTab().release(), nullptr);
  ASSERT_TRUE(platform.waitForRequests(1));

  // The page is opened again twice; the shell lets the older pages go once the new one is made.
  std::unique_ptr<QWidget> second = catalogueTab();
  std::unique_ptr<QWidget> third = catalogueTab();
  shown.reset();
  second.reset();
  test::settle();
  EXPECT_EQ(platform.heldOpen(), 1) << "the reading goes on for the tab still open";

  platform.enqueue(oneMainCategory());
  platform.answerHeld(shopProducts({}));
  ASSERT_TRUE(test::waitUntil([&] { return planOf(*third).has_value(); }));
  EXPECT_EQ(planOf(*third)->products.size(), 1u);
  test::settle();
  EXPECT_EQ(shopReadings(), 1) << "one reading served every opening";
  EXPECT_EQ(platform.requests().size(), 2);
}

TEST_P(CatalogueReadingTest, ClosingTheLastTabThatAskedGivesUpItsRequests) {
  platform.enqueue(FakeAnswer::silent());
  std::unique_ptr<QWidget> tab = catalogueTab();
  ASSERT_TRUE(platform.waitForRequests(1));
  ASSERT_EQ(platform.heldOpen(), 1);
  tab.reset();
  EXPECT_TRUE(test::waitUntil([&] { return platform.heldOpen() == 0; })) << "the page asked for is given up";

  // Its page, were it to arrive, reads nothing more; a tab opened afterwards reads the shop afresh.
  platform.answerHeld(shopProducts({}));
  platform.enqueue(shopProducts({}));
  platform.enqueue(oneMainCategory());
  show(catalogueTab().release(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return planOf(*shown).has_value(); }));
  test::settle();
  EXPECT_EQ(shopReadings(), 2);
  EXPECT_EQ(platform.requests().size(), 3);
}

TEST_P(CatalogueReadingTest, APushEndingDuringAReadingReadsTheShopAgain) {
  platform.enqueue(shopProducts({}));
  platform.enqueue(oneMainCategory());
  QFuture<app::CataloguePlan> first = link->prepare();
  ASSERT_TRUE(test::waitUntil([&] { return first.isFinished(); }));
  app::CataloguePlan plan = first.result();
  ASSERT_EQ(plan.products.size(), 1u);

  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{}}}));  // the shop's subcategories
  platform.enqueue(FakeAnswer::silent());                                          // the product on its way
  QFuture<app::PushReport> push = link->push(plan, {});
  ASSERT_TRUE(platform.waitForRequests(4));
  platform.enqueue(FakeAnswer::silent());  // the shop's list, read while the product is not there yet
  QFuture<app::CataloguePlan> during = link->prepare();
  ASSERT_TRUE(platform.waitForRequests(5));

  // The product is created: the list read before it would offer it again.
  platform.enqueue(shopProducts({"p1"}));
  platform.enqueue(oneMainCategory());
  platform.answerHeld(FakeAnswer::json(201, QJsonObject{}));
  ASSERT_TRUE(test::waitUntil([&] { return push.isFinished() && during.isFinished(); }));
  EXPECT_EQ(push.result().pushed, 1);
  EXPECT_TRUE(during.result().products.empty());
  EXPECT_EQ(shopReadings(), 3);
  EXPECT_TRUE(test::waitUntil([&] { return platform.heldOpen() == 0; })) << "the older reading is given up";
}

ZIVORA_ON_BOTH_ENGINES(CatalogueReadingTest);

}  // namespace
}  // namespace zivora
