// The category exchange with a platform served over HTTP on loopback, on both engines: categories copied in order,
// pending subcategories sent once and their products moved to the platform's id, the pull, and the retries.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QNetworkAccessManager>

#include "catalogue_fixture.h"
#include "modules/catalogue/repositories/shop_category_repository.h"
#include "platform_client/platform_waits.h"
#include "platform_client/zivora_client.h"
#include "support/fake_platform.h"
#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

using test::FakeAnswer;

// Drives the category exchange against a fake platform, then checks the requests it sent and the
// rows it left. A test fills the database, then hands exchange() its answers in the order the
// requests will come: the categories, one answer for each subcategory sent, then the pull. The
// platform's request log and the database last for the whole test, so a second exchange meets what
// the first left behind, which is how the retries are tested.
QJsonObject listOf(std::initializer_list<QJsonValue> items) { return QJsonObject({{"data", QJsonArray(items)}}); }
QJsonObject category(const char* id, const char* name) { return QJsonObject({{"id", id}, {"name", name}, {"slug", "x"}}); }
QJsonObject platformSubcategory(const char* id, const char* categoryId, const char* name, int sortOrder, bool active = true) {
  return QJsonObject({{"id", id}, {"store_category_id", categoryId}, {"name", name}, {"sort_order", sortOrder},
                      {"is_active", active}, {"version", 3}});
}

class CategoryExchangeTest : public test::CatalogueTest {
 protected:
  // A new repository for each call keeps nothing in memory between steps: what a later call knows,
  // it has read from the database.
  app::ShopCategoryRepository categories() { return app::ShopCategoryRepository(service()); }
  // Runs one exchange with the answers given; its failure, if any, as text.
  std::optional<QString> exchange(std::initializer_list<FakeAnswer> answers) {
    // Answers are queued before the exchange starts and matched to requests by order alone, so a
    // list in the wrong order would answer the wrong request.
    for (const FakeAnswer& answer : answers) platform.enqueue(answer);
    auto client = std::make_shared<ZivoraClient>(network, platform.address() + ZivoraClient::apiPath, QStringLiteral("fr"),
                                                 QStringLiteral("T"));
    try {
      // A failure inside the exchange comes out of this wait as an exception, which the handler
      // turns into text so that a test can compare it with nullopt.
      test::await(categories().syncWithZivora(client));
    } catch (const std::exception& failure) {
      return QString::fromUtf8(failure.what());
    }
    return std::nullopt;
  }
  QStringList requestLines(qsizetype from = 0) const {
    QStringList lines;
    // The log keeps growing over a test's exchanges; from skips the requests of the earlier ones.
    for (qsizetype i = from; i < platform.requests().size(); ++i) {
      lines << QString::fromStdString(platform.requests()[i].method + " " + platform.requests()[i].path);
    }
    return lines;
  }
  QStringList stored() {
    QStringList rows;
    // Ordering by id keeps the expected lists independent of sort orders, which may be equal in
    // two rows.
    for (const auto& row : sql::select(database(), database().shopCategories(), QStringLiteral("ORDER BY id"))) {
      rows << QStringLiteral("%1 %2 %3").arg(row.id, row.name).arg(row.sortOrder);
    }
    return rows;
  }

  QNetworkAccessManager network;
  test::FakePlatform platform;
  const QString get = QStringLiteral("GET /api/v2/categories"), post = QStringLiteral("POST /api/v2/manage/store/subcategories"),
                pull = QStringLiteral("GET /api/v2/manage/store/subcategories");
};

TEST_P(CategoryExchangeTest, PlatformCategoriesTakeTheirPositionAndOthersStay) {
  addCategory(QStringLiteral("local"), QStringLiteral("Maison"), 0);
  // The junk entry is skipped without using up a position: Jus is fourth in the list but third
  // among the valid categories, so it gets 2.
  EXPECT_EQ(exchange({FakeAnswer::json(200, listOf({category("A", "Pains"), category("B", "Tartes"), "junk", category("C", "Jus")})),
                      FakeAnswer::json(200, listOf({}))}),
            std::nullopt);
  EXPECT_EQ(stored(), QStringList({"A Pains 0", "B Tartes 1", "C Jus 2", "local Maison 0"}));
  // Tartes is missing from this second list and keeps its old position 1, while Jus moves to 0 and
  // Pains to 1; two categories may therefore share a position.
  EXPECT_EQ(exchange({FakeAnswer::json(200, listOf({category("C", "Jus frais"), category("A", "Pains")})),
                      FakeAnswer::json(200, listOf({}))}),
            std::nullopt);
  EXPECT_EQ(stored(), QStringList({"A Pains 1", "B Tartes 1", "C Jus frais 0", "local Maison 0"}));
  EXPECT_EQ(requestLines(), QStringList({get, pull, get, pull}));
  EXPECT_EQ(platform.requests().front().header("authorization"), "Bearer T");
}

TEST_P(CategoryExchangeTest, PendingSubcategoriesOfPlatformCategoriesAreSentOnceAndTheirProductsFollow) {
  addCategory(QStringLiteral("local"), QStringLiteral("Maison"), 0);
  // Category A is not stored yet when its subcategory is created; the exchange brings it in first,
  // and that is what makes this subcategory fit to send.
  const QString tarts = categories().createSubcategory(QStringLiteral("Tartes"), QStringLiteral("A"));
  const QString kept = categories().createSubcategory(QStringLiteral("Gâteaux"), QStringLiteral("local"));
  addClassified(QStringLiteral("flan"), QStringLiteral("A"));
  // Only the parent is assigned below, yet the variant is expected to end up in the same
  // subcategory.
  addClassified(QStringLiteral("flan-xl"), QStringLiteral("A"), true, QStringLiteral("flan"));
  categories().assign(QStringLiteral("flan"), QStringLiteral("A"), tarts);

  // The answer to the push gives sort order 0 and the pull gives 4, so the 4 checked further down
  // can only come from the pull.
  EXPECT_EQ(exchange({FakeAnswer::json(200, listOf({category("A", "Pains")})),
                      FakeAnswer::json(201, QJsonObject({{"data", platformSubcategory("sub-9", "A", "Tartes", 0)}})),
                      FakeAnswer::json(200, listOf({platformSubcategory("sub-9", "A", "Tartes", 4),
                                                    platformSubcategory("sub-off", "A", "Anciennes", 1, false)}))}),
            std::nullopt);
  EXPECT_EQ(requestLines(), QStringList({get, post, pull}));
  // The body holds just the name and the category: the local id is not sent, and the platform
  // answers with an id of its own.
  EXPECT_EQ(platform.requests()[1].json(), QJsonObject({{"name", "Tartes"}, {"store_category_id", "A"}}));
  for (const char* id : {"flan", "flan-xl"}) EXPECT_EQ(subcategoryOf(id), QStringLiteral("sub-9"));
  // The row under the local id must be gone, or the subcategory would exist twice, once under each
  // id.
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM shop_subcategories WHERE id = ?"), {tarts}), 0);
  const auto listed = categories().subcategories();
  ASSERT_EQ(listed.size(), 2u) << "the inactive one is stored but not listed";
  EXPECT_EQ(listed[0].id, kept);
  EXPECT_TRUE(listed[0].pendingSync) << "a subcategory of a category of the shop's own stays local";
  EXPECT_EQ(listed[1].id, QStringLiteral("sub-9"));
  EXPECT_EQ(listed[1].sortOrder, 4);
  EXPECT_FALSE(listed[1].pendingSync);
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM shop_subcategories WHERE id = 'sub-off' AND is_active = ?"), {false}), 1);

  // An answer without a list writes no category and sends nothing; the pull still runs.
  EXPECT_EQ(exchange({FakeAnswer::json(200, QJsonObject({{"data", "none"}})), FakeAnswer::json(200, listOf({}))}), std::nullopt);
  // The first exchange made three requests, so the second one's start at index 3.
  EXPECT_EQ(requestLines(3), QStringList({get, pull}));
}

TEST_P(CategoryExchangeTest, ARetryAfterAFailureBetweenThePushAndTheMoveSendsNothingTwice) {
  const QString tarts = categories().createSubcategory(QStringLiteral("Tartes"), QStringLiteral("A"));
  addClassified(QStringLiteral("flan"), QStringLiteral("A"));
  categories().assign(QStringLiteral("flan"), QStringLiteral("A"), tarts);
  const FakeAnswer categoriesAnswer = FakeAnswer::json(200, listOf({category("A", "Pains")}));

  // The platform refuses: the subcategory stays pending and the pull is skipped.
  EXPECT_TRUE(exchange({categoriesAnswer, FakeAnswer::json(500, QJsonObject{})}).has_value());
  EXPECT_EQ(requestLines(), QStringList({get, post}));
  EXPECT_EQ(subcategoryOf(QStringLiteral("flan")), tarts);

  // The platform accepts, but moving the products fails.
  database().executor().execute(QStringLiteral("ALTER TABLE products RENAME TO products_away"));
  // The platform's answer arrives before the products are touched, so this failure falls exactly
  // between the push and the move.
  EXPECT_TRUE(exchange({categoriesAnswer, FakeAnswer::json(201, QJsonObject({{"data", platformSubcategory("sub-9", "A", "Tartes", 0)}}))})
                  .has_value());
  // The table must have its name back before the product is read below and before the retry.
  database().executor().execute(QStringLiteral("ALTER TABLE products_away RENAME TO products"));
  EXPECT_EQ(requestLines(2), QStringList({get, post}));
  EXPECT_EQ(subcategoryOf(QStringLiteral("flan")), tarts);

  // The retry moves them to the id the platform gave, without sending the subcategory again.
  EXPECT_EQ(exchange({categoriesAnswer, FakeAnswer::json(200, listOf({platformSubcategory("sub-9", "A", "Tartes", 0)}))}),
            std::nullopt);
  // The two failed exchanges made two requests each, so the retry starts at index 4; its list has
  // no POST, although the products had not moved yet.
  EXPECT_EQ(requestLines(4), QStringList({get, pull}));
  EXPECT_EQ(subcategoryOf(QStringLiteral("flan")), QStringLiteral("sub-9"));
  EXPECT_EQ(test::idsOf(categories().subcategories()), QStringList({"sub-9"}));
  // No settings row with this prefix may outlast a completed move.
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM settings WHERE key LIKE 'pushed_subcategory_%'")), 0);
}

// The TEST_P cases above run only once they are instantiated, here for each engine.
ZIVORA_ON_BOTH_ENGINES(CategoryExchangeTest);

}  // namespace
}  // namespace zivora
