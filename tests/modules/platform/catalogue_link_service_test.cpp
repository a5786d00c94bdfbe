// The catalogue push against a fake platform on loopback, on both engines: the plan of what the shop lacks with its
// proposed and remembered categories, the subcategories, the product bodies, the photos and the failures.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

#include "catalogue_products.h"
#include "core/database/schema_migrator.h"
#include "modules/platform/controllers/catalogue_link_service.h"
#include "platform_client/platform_till.h"
#include "platform_client/zivora_api_exception.h"
#include "support/widget_helpers.h"

namespace zivora::test {
namespace {

using app::CatalogueLinkService;
using app::CataloguePlan;
using app::PushReport;

// The Laravel-like paging envelope the service reads: as long as current_page is below last_page,
// another page has to be asked for. Passing 1 and 2 announces a second page, so the test must
// queue an answer for it as well.
QJsonObject pageOf(const QJsonArray& data, int current, int last) {
  return {{"data", data}, {"meta", QJsonObject{{"current_page", current}, {"last_page", last}}}};
}

// The flag marks the platform's catch-all category, the one proposed when no name matches. An
// empty id is allowed here, so that a test can show such an entry being dropped.
QJsonObject platformCategory(const char* id, const char* name, bool other = false) {
  return {{"id", id}, {"name", QString::fromUtf8(name)}, {"is_other", other}};
}

// "<name> <count> <category id or ->" of each choice.
QStringList choicesOf(const CataloguePlan& plan) {
  QStringList lines;
  for (const app::CategoryChoice& choice : plan.choices) {
    // Products without a category are grouped under an empty name, so their line begins with a
    // blank: " 2 o" is two of them proposed for category o. A choice without a pick ends with "-".
    lines << QStringLiteral("%1 %2 %3").arg(choice.name).arg(choice.count).arg(choice.categoryId.value_or("-"));
  }
  return lines;
}

// The ids come in the plan's own order, which is not fixed; compare them sorted.
QStringList productIdsOf(const CataloguePlan& plan) {
  QStringList ids;
  for (const Product& product : plan.products) ids << product.id;
  return ids;
}

template <typename T>
T resultOf(QFuture<T> future) {
  // EXPECT_TRUE does not leave the function, so after a timeout result() would still block on the
  // future. It also rethrows an exception the future holds, which is why the tests that expect a
  // refusal wait by hand rather than come through here.
  EXPECT_TRUE(waitUntil([&] { return future.isFinished(); }));
  return future.result();
}

// Each test queues the platform's answers, runs the service and then reads the recorded requests.
// Answers are handed out in queue order, so they must be queued in the order the service asks: the
// product pages and then the categories for a plan; the subcategories, their creations, the
// products and their photos for a push.
class CatalogueLinkServiceTest : public PlatformTill {
 protected:
  void SetUp() override {
    PlatformTill::SetUp();
    // A fatal failure in the base SetUp returns from that function alone. Without this check the
    // lines below would dereference an api or a database that may not have been made.
    if (HasFatalFailure()) return;
    link(QStringLiteral("T"));
    service = std::make_unique<CatalogueLinkService>(*api, *database);
  }
  void TearDown() override {
    // The service was built on *api and *database, so it goes before the base fixture starts
    // taking its own parts down.
    service.reset();
    PlatformTill::TearDown();
  }

  // Unless `more` changes them, a product costs 100, with 3 in stock and 7 in the warehouse.
  // `more` runs last before the row is stored, so it can override the category and the price too.
  void addProduct(const QString& id, const QString& name, std::optional<QString> category,
                  const std::function<void(ProductsCompanion&)>& more = {}) {
    addCatalogueProduct(*database, id, name, std::move(category), more);
  }

  // Queue the answers for the preparation first, and those for the push only after this returns,
  // or the preparation would use them up. Tests that queue nothing here still get a plan with
  // their products.
  CataloguePlan prepared() { return resultOf(service->prepare()); }

  // Pushes the plan, every choice sent to `categoryId` unless it has one; the progress calls in `progress`.
  PushReport pushed(CataloguePlan plan, const QString& categoryId = QStringLiteral("c1")) {
    // The plan was taken by value, so filling in the missing picks leaves the caller's plan as it
    // was and it can be pushed again.
    for (app::CategoryChoice& choice : plan.choices) {
      if (!choice.categoryId) choice.categoryId = categoryId;
    }
    // A test may push more than once; without this the second push would add to the counts of the
    // first.
    progress.clear();
    // The callback writes to the fixture through `this`, which holds because resultOf waits for
    // the push to end before the test goes on.
    return resultOf(service->push(plan, [this](int handled, int total) {
      progress << QStringLiteral("%1/%2").arg(handled).arg(total);
    }));
  }

  // Take platform.requests().size() before a push and pass it as `from` to leave out the requests
  // of the preparation. The common prefix is cut, while escapes such as %2F stay as they were
  // sent.
  QStringList requestsFrom(qsizetype from) const {
    QStringList lines;
    for (qsizetype i = from; i < platform.requests().size(); ++i) {
      const RecordedRequest& request = platform.requests()[i];
      lines << QString::fromStdString(request.method + " " + request.path).remove(QStringLiteral("/api/v2/manage"));
    }
    return lines;
  }

  std::unique_ptr<CatalogueLinkService> service;
  // One entry for each progress call, as "handled/total": a push of three products leaves "1/3",
  // "2/3", "3/3".
  QStringList progress;
};

// Both functions are static and work on their arguments alone, so this needs neither a database
// nor a platform and runs once rather than for each engine.
TEST(CatalogueLinkSuggestionTest, NamesAreComparedFoldedThenByTheirLongWordsThenTheCatchAll) {
  // Accents are folded, case is lowered, and a run of other characters becomes one space, trimmed
  // at both ends: "ÀÎÔÛÇ-x_2" gives "aiouc x 2". The ligature Œ is not split into two letters but
  // dropped, so "Œufs" gives "ufs". Arabic letters are kept.
  const struct {
    const char* text;
    const char* form;
  } forms[] = {{"Boissons Fraîches", "boissons fraiches"}, {"Café & Thé", "cafe the"}, {"Œufs", "ufs"},
               {"  حلويات\tشرقية ", "حلويات شرقية"}, {"ÀÎÔÛÇ-x_2", "aiouc x 2"}};
  for (const auto& form : forms) {
    EXPECT_EQ(CatalogueLinkService::normalize(QString::fromUtf8(form.text)), QString::fromUtf8(form.form)) << form.text;
  }

  // "&&" normalizes to nothing and stands first on purpose. It must not match the empty name,
  // which goes to the catch-all "o", yet as the first of the list it is what remains when there is
  // no catch-all.
  const std::vector<Category> categories{{.id = "z", .name = "&&", .isOther = false},
                                         {.id = "a", .name = "Alimentation", .isOther = false},
                                         {.id = "b", .name = "Boissons & jus", .isOther = false},
                                         {.id = "m", .name = QString::fromUtf8("Maison & déco"), .isOther = false},
                                         {.id = "o", .name = "Divers", .isOther = true}};
  const std::vector<Category> withoutCatchAll(categories.begin(), categories.end() - 1);
  // "Jus frais maison" shows the rule on long words: "jus" also occurs in "Boissons & jus", which
  // comes earlier in the list, but three letters are too short to count, so "maison" decides and
  // the answer is "m". "Le bio" has only short words and falls to the catch-all.
  const struct {
    const char* name;
    const std::vector<Category>* among;
    std::optional<QString> proposed;
  } cases[] = {
      {"Boissons", &categories, "b"},
      {"ALIMENTATION générale", &categories, "a"},
      {"Jus frais maison", &categories, "m"},
      {"Le bio", &categories, "o"},
      {"Électroménager", &categories, "o"},
      {"", &categories, "o"},
      {"Électroménager", &withoutCatchAll, "z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CatalogueLinkService::suggest(QString::fromUtf8(c.name), *c.among), c.proposed) << c.name;
  }
  // With no categories there is nothing to fall back on, so even a good name gets no proposal.
  EXPECT_EQ(CatalogueLinkService::suggest(QStringLiteral("Boissons"), {}), std::nullopt);
}

TEST_P(CatalogueLinkServiceTest, ThePlanHoldsWhatTheShopLacksByCategoryWithRememberedPicksFirst) {
  addProduct("p1", "Limonade", QStringLiteral(" Boissons"));
  addProduct("p2", "Sirop", QStringLiteral("Boissons "));
  addProduct("p3", "Jus pressé", QStringLiteral("Jus frais maison"));
  addProduct("p4", "Cola", QStringLiteral("Boissons"));
  // No category and a category of blanks are one group: p5 and p6 together make the choice with
  // the empty name and a count of 2.
  addProduct("p5", "Bougie", std::nullopt);
  addProduct("p6", "Savon", QStringLiteral("  "));
  // Case is kept when grouping, so this is a choice apart from p4's "Boissons", although both are
  // proposed the same category.
  addProduct("p7", "Thé", QStringLiteral("boissons"));
  // The picks are a JSON object from category name to platform id. "gone" is no id of the
  // platform's list below, and "Autre" belongs to no product here, so it must not show up among
  // the choices.
  database->setSetting(CatalogueLinkService::mapKey, R"({"Jus frais maison": "gone", "Autre": "a"})");
  // p1 is on the first page and p2 on the second: a reading that stopped after one page would
  // offer p2 again. "other" is a product the till does not have, and it is ignored.
  platform.enqueue(FakeAnswer::json(200, pageOf({QJsonObject{{"id", "p1"}}, QJsonObject{{"id", "other"}}}, 1, 2)));
  platform.enqueue(FakeAnswer::json(200, pageOf({QJsonObject{{"id", "p2"}}}, 2, 2)));
  platform.enqueue(FakeAnswer::json(
      200, QJsonObject{{"data", QJsonArray{platformCategory("", "Sans id"), platformCategory("a", "Alimentation"),
                                           platformCategory("b", "Boissons & jus"),
                                           platformCategory("o", "Divers", true)}}}));
  const CataloguePlan plan = prepared();

  QStringList ids = productIdsOf(plan);
  ids.sort();
  EXPECT_EQ(ids, QStringList({"p3", "p4", "p5", "p6", "p7"}));
  // The largest first; among equal counts the order is free. A remembered pick stays, even one the platform dropped.
  ASSERT_EQ(choicesOf(plan).size(), 4);
  // p1 and p2 are already in the shop and no longer count, which leaves "Boissons" with p4 alone.
  // The group without a category is therefore the largest, and its empty name is proposed the
  // catch-all.
  EXPECT_EQ(choicesOf(plan).first(), " 2 o");
  QStringList rest = choicesOf(plan).mid(1);
  rest.sort();
  EXPECT_EQ(rest, QStringList({"Boissons 1 b", "Jus frais maison 1 gone", "boissons 1 b"}));
  QStringList categoryIds;
  for (const Category& category : plan.categories) categoryIds << category.id;
  EXPECT_EQ(categoryIds, QStringList({"a", "b", "o"}));
  ASSERT_EQ(platform.requests().size(), 3);
  for (int page : {1, 2}) {
    // The pages are asked in ascending order from 1, so page n is request n - 1; the third request
    // is the one for the categories.
    const RecordedRequest& request = platform.requests()[page - 1];
    EXPECT_EQ(request.path, "/api/v2/manage/store/products");
    EXPECT_EQ(request.query.queryItemValue("page"), QString::number(page));
    EXPECT_EQ(request.query.queryItemValue("per_page"), "200");
  }

  // Unreadable remembered picks count as none; a shop that has everything gives an empty plan.
  for (const char* stored : {"not json", "[1, 2]"}) {
    // The first text does not parse; the second is valid JSON but an array, not an object. Either
    // way the earlier pick "gone" is replaced, and the proposal by name, "m" through the word
    // "maison", shows that no pick was found.
    database->setSetting(CatalogueLinkService::mapKey, stored);
    platform.enqueue(FakeAnswer::json(200, pageOf({}, 1, 1)));
    platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{platformCategory("m", "Maison & déco")}}}));
    EXPECT_TRUE(choicesOf(prepared()).contains("Jus frais maison 1 m")) << stored;
  }
  QJsonArray everything;
  for (const char* id : {"p1", "p2", "p3", "p4", "p5", "p6", "p7"}) everything.append(QJsonObject{{"id", id}});
  platform.enqueue(FakeAnswer::json(200, pageOf(everything, 1, 1)));
  const CataloguePlan full = prepared();
  EXPECT_TRUE(full.products.empty());
  EXPECT_TRUE(full.choices.empty());
}

TEST_P(CatalogueLinkServiceTest, APlatformRefusalEndsThePreparationAndStoresNothing) {
  addProduct("p1", "Limonade", QStringLiteral("Boissons"));
  // The product list succeeds and the categories are refused, so the failure comes halfway through
  // the preparation.
  platform.enqueue(FakeAnswer::json(200, pageOf({}, 1, 1)));
  platform.enqueue(FakeAnswer::json(503, QJsonObject{{"message", "Maintenance"}}));
  QFuture<CataloguePlan> plan = service->prepare();
  ASSERT_TRUE(waitUntil([&] { return plan.isFinished(); }));
  try {
    // Rethrows what the future holds. A try block is used rather than EXPECT_THROW because the
    // status and the message are checked too.
    plan.waitForFinished();
    ADD_FAILURE() << "the preparation succeeded";
  } catch (const ZivoraApiException& refused) {
    EXPECT_EQ(refused.status(), 503);
    EXPECT_EQ(refused.message(), "Maintenance");
  }
  EXPECT_EQ(database->getSetting(CatalogueLinkService::mapKey), std::nullopt);
}

TEST_P(CatalogueLinkServiceTest, EachCategoryBecomesASubcategoryAndEachProductOneCreation) {
  // A promotion of 80 is below the price of 100 and is sent. Being inactive at the till becomes
  // is_active false on the platform.
  addProduct("p1", "Limonade", QStringLiteral("Boissons"), [](ProductsCompanion& row) {
    row.promoPrice = std::optional(80.0);
    row.sku = std::optional<QString>("LIM-1");
    row.description = std::optional<QString>("Citron");
    row.isActiveInPos = false;
  });
  addProduct("p2", "Robe", QStringLiteral("Thé"), [](ProductsCompanion& row) {
    row.isVariable = true;
    // Equal to the default price of 100, hence not below it: the boundary at which a promotion is
    // left out.
    row.promoPrice = std::optional(100.0);
    row.isRentable = true;
    row.rentalNote = std::optional<QString>("Caution");
  });
  for (const auto& [id, name, price] : {std::tuple{"v1", "M", std::optional(120.0)}, {"v2", "L", std::nullopt}}) {
    ProductsCompanion variant = ProductsCompanion::insert({.id = id, .type = "variant", .name = name, .slug = id,
                                                           .isVariable = false, .stock = 1, .warehouseStock = 4});
    // The parent id makes the row a variant of p2. It travels inside p2's body and is no product
    // of the plan, which therefore counts five, p1 to p5.
    variant.parentId = std::optional<QString>("p2");
    variant.price = price;
    variant.sku = std::optional<QString>(QStringLiteral("R-") + name);
    database->createProduct(variant);
  }
  // Flagged variable but given no variants, and without a price: it must go out as a simple
  // product at 0, and a promotion of 5 is not below that.
  addProduct("p3", "Bol", QStringLiteral("thé"), [](ProductsCompanion& row) {
    row.isVariable = true;
    row.price = std::optional<double>();
    row.promoPrice = std::optional(5.0);
  });
  addProduct("p4", "Bougie", std::nullopt);
  addProduct("p5", "Vase", QStringLiteral("Déco"));
  // "Ancienne" is no category of this plan. A push stores its own picks in place of the old ones,
  // so the name must be gone afterwards.
  database->setSetting(CatalogueLinkService::mapKey, R"({"Ancienne": "a"})");
  CataloguePlan plan = resultOf(service->prepare());
  ASSERT_EQ(plan.products.size(), 5u);
  for (app::CategoryChoice& choice : plan.choices) {
    // "Déco" stays without a pick, "Boissons" goes to b, and the remaining three names ("Thé",
    // "thé" and the empty one) go to t.
    choice.categoryId = choice.name == "Déco" ? std::nullopt : std::optional<QString>(choice.name == "Boissons" ? "b" : "t");
  }

  const qsizetype before = platform.requests().size();
  // s0 has the right name under the wrong category, s1 the right category with the name in
  // capitals. Reusing s1 for "Boissons" shows that the category must be the same while case does
  // not matter against what the shop already has.
  platform.enqueue(FakeAnswer::json(
      200, QJsonObject{{"data", QJsonArray{QJsonObject{{"id", "s0"}, {"store_category_id", "x"}, {"name", "Boissons"}},
                                           QJsonObject{{"id", "s1"}, {"store_category_id", "b"}, {"name", "BOISSONS"}}}}}));
  platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "s2"}}}}));
  platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "s3"}}}}));
  // The push is called directly because pushed() would fill in the pick that "Déco" is meant to
  // lack.
  const PushReport report = resultOf(service->push(plan, [this](int handled, int total) {
    progress << QStringLiteral("%1/%2").arg(handled).arg(total);
  }));

  // p1 to p4 are sent. p5 ends as an error line without any request, yet it still moves the
  // progress on to 5/5.
  EXPECT_EQ(report.pushed, 4);
  EXPECT_EQ(report.errors, QStringList({QString::fromUtf8("Vase : Catégorie Zivora non choisie pour « Déco »")}));
  EXPECT_EQ(progress, QStringList({"1/5", "2/5", "3/5", "4/5", "5/5"}));
  // "Déco" has no pick and so leaves no entry, while the empty name is remembered like any other.
  EXPECT_EQ(QJsonDocument::fromJson(database->getSetting(CatalogueLinkService::mapKey)->toUtf8()).object(),
            (QJsonObject{{"Boissons", "b"}, {QString::fromUtf8("Thé"), "t"}, {QString::fromUtf8("thé"), "t"}, {"", "t"}}));
  const QStringList sent = requestsFrom(before);
  // One reading of the subcategories, two creations and four products make seven. It is an ASSERT
  // because the loops below rely on these positions.
  ASSERT_EQ(sent.size(), 7) << sent.join(", ").toStdString();
  EXPECT_EQ(sent.first(), "GET /store/subcategories");
  // Two names that differ only in case each get their own subcategory.
  QStringList created;
  // The two requests after the reading are the subcategory creations, done before the first
  // product because the product bodies carry the resulting ids. They are sorted below since either
  // may come first.
  for (qsizetype i = before + 1; i < before + 3; ++i) {
    const QJsonObject body = platform.requests()[i].json();
    created << body.value("name").toString() + " " + body.value("store_category_id").toString();
  }
  created.sort();
  EXPECT_EQ(created, QStringList({QString::fromUtf8("Thé t"), QString::fromUtf8("thé t")}));

  QMap<QString, QJsonObject> bodies;
  for (qsizetype i = before + 3; i < platform.requests().size(); ++i) {
    EXPECT_EQ(platform.requests()[i].path, "/api/v2/manage/store/products");
    const QJsonObject body = platform.requests()[i].json();
    // Keyed by product id, as the products may be sent in any order.
    bodies.insert(body.value("id").toString(), body);
  }
  // The whole object is compared, so an extra field fails as well as a missing one. The stock is
  // the warehouse's 7, not the 3 of the till's own stock.
  EXPECT_EQ(bodies.value("p1"), (QJsonObject{{"id", "p1"}, {"name", "Limonade"}, {"store_category_id", "b"},
                                             {"store_subcategory_id", "s1"}, {"sku", "LIM-1"}, {"description", "Citron"},
                                             {"type", "simple"}, {"price", 100.0}, {"promo_price", 80.0},
                                             {"track_stock", true}, {"is_active", false}, {"is_rentable", false},
                                             {"stock", 7}}));
  const QJsonObject robe = bodies.value("p2");
  EXPECT_EQ(robe.value("type"), "variable");
  EXPECT_FALSE(robe.contains("promo_price")) << "a promotion not below the price is not sent";
  // Each variant carries its own stock, so the variable product has none.
  EXPECT_FALSE(robe.contains("stock"));
  EXPECT_EQ(robe.value("rental_note"), "Caution");
  // v2 has no price and takes the 100 of p2; v1 keeps its 120, and its promo_price stays null
  // although p2's promotion of 100 is below that. The stock is again the warehouse's, 4 rather
  // than 1.
  EXPECT_EQ(robe.value("variants").toArray(),
            (QJsonArray{QJsonObject{{"id", "v1"}, {"options", QJsonObject{{"Option", "M"}}}, {"sku", "R-M"}, {"price", 120.0},
                                    {"promo_price", QJsonValue::Null}, {"stock", 4}, {"is_active", true}},
                        QJsonObject{{"id", "v2"}, {"options", QJsonObject{{"Option", "L"}}}, {"sku", "R-L"}, {"price", 100.0},
                                    {"promo_price", QJsonValue::Null}, {"stock", 4}, {"is_active", true}}}));
  const QJsonObject bol = bodies.value("p3");
  EXPECT_EQ(bol.value("type"), "simple") << "flagged variable without variant rows";
  EXPECT_EQ(bol.value("stock"), 7);
  EXPECT_EQ(bol.value("price"), 0.0);
  EXPECT_FALSE(bol.contains("promo_price"));
  // Which of s2 and s3 went to which name depends on the order of the creations, so the test asks
  // only that they differ.
  EXPECT_NE(bol.value("store_subcategory_id"), robe.value("store_subcategory_id"));
  const QJsonObject bougie = bodies.value("p4");
  EXPECT_EQ(bougie.value("store_category_id"), "t");
  EXPECT_FALSE(bougie.contains("store_subcategory_id")) << "no subcategory for the products without a category";
}

TEST_P(CatalogueLinkServiceTest, AFailedProductIsAReportLineAndAFailedSetUpEndsThePush) {
  addProduct("p1", "Limonade", std::nullopt);
  addProduct("p2", "Sirop", std::nullopt);
  addProduct("p3", "Cola", std::nullopt);
  const CataloguePlan plan = prepared();
  ASSERT_EQ(plan.products.size(), 3u);

  // The shop has no subcategories, and products without a category need none created, so the next
  // queued answers go straight to the products.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{}}}));
  // Two refusals are queued for three products; the third product gets through, hence the count of
  // one. This refusal has errors by field, and the report must show the field's own text.
  platform.enqueue(FakeAnswer::json(
      422, QJsonObject{{"message", "Invalide"}, {"errors", QJsonObject{{"price", QJsonArray{"Prix trop bas", "autre"}}}}}));
  // This one has no field errors, so its general message follows the product's name and " : ".
  platform.enqueue(FakeAnswer::json(409, QJsonObject{{"message", "Existe déjà"}}));
  PushReport report = pushed(plan);
  EXPECT_EQ(report.pushed, 1);
  QStringList errors = report.errors;
  errors.sort();
  EXPECT_EQ(errors.size(), 2);
  // Either refusal may meet any of the three products, so the lines are searched for the messages
  // and not for a product's name.
  EXPECT_TRUE(errors.join("|").contains("Prix trop bas")) << errors.join("|").toStdString();
  EXPECT_TRUE(errors.join("|").contains(QString::fromUtf8(" : Existe déjà"))) << errors.join("|").toStdString();
  EXPECT_EQ(progress, QStringList({"1/3", "2/3", "3/3"}));

  // The subcategories cannot be read: the push fails whole once the picks are stored, and sends no product.
  const qsizetype before = platform.requests().size();
  // The first push stored "c1" for the empty name. Clearing it means the value checked at the end
  // can come from the second push alone.
  database->setSetting(CatalogueLinkService::mapKey, "{}");
  platform.enqueue(FakeAnswer::json(500, QJsonObject{{"message", "Panne"}}));
  CataloguePlan picked = plan;
  for (app::CategoryChoice& choice : picked.choices) choice.categoryId = "c9";
  QFuture<PushReport> failed = service->push(picked, {});
  ASSERT_TRUE(waitUntil([&] { return failed.isFinished(); }));
  // A failure before the products is thrown by the future, unlike a refused product, which becomes
  // a line of the report.
  EXPECT_THROW(failed.waitForFinished(), ZivoraApiException);
  EXPECT_EQ(requestsFrom(before), QStringList({"GET /store/subcategories"}));
  EXPECT_EQ(database->getSetting(CatalogueLinkService::mapKey), QStringLiteral(R"({"":"c9"})"));
}

TEST_P(CatalogueLinkServiceTest, OnlyALocalImageFileWithinTheLimitIsUploadedUnderANameMadeOfTheId) {
  QTemporaryDir files;
  QImage picture(6, 4, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(files.filePath("photo.png"), "PNG"));
  QFile png(files.filePath("photo.png"));
  ASSERT_TRUE(png.open(QIODevice::ReadOnly));
  const QByteArray pngBytes = png.readAll();
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(files.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is flushed and closed when `file` goes out of scope at the return, so the service
    // finds it complete at the returned path.
    file.write(bytes);
    return file.fileName();
  };
  const QString notAnImage = write("notes.png", "plain text");
  QByteArray huge = pngBytes;
  // The PNG's own bytes plus a full limit of zeros: over the limit, yet still starting as a PNG,
  // so the refusal is for the size and not the type.
  huge.append(QByteArray(int(CatalogueLinkService::imageLimitBytes), '\0'));
  const QString tooLarge = write("huge.png", huge);
  // The type is told from the content: despite the .txt ending this is uploaded, and under a .png
  // name.
  const QString misnamed = write("picture.txt", pngBytes);

  const struct {
    const char* name;
    QString image;
    // Set where an upload is expected. Otherwise no answer is queued, so none is left over for the
    // preparation of the next case.
    std::optional<FakeAnswer> uploadAnswer;
    QString uploadedAs;  // empty: nothing uploaded
    QString error;       // empty: counted as sent
  } cases[] = {
      {"web address", "https://cdn.example/p.png", std::nullopt, "", ""},
      {"inline data", "data:image/png;base64,iVBORw0KGgo=", std::nullopt, "", ""},
      {"missing file", files.filePath("gone.png"), std::nullopt, "", ""},
      {"a PNG", files.filePath("photo.png"), FakeAnswer::json(201, QJsonObject{}), "image=p1x_-9.png", ""},
      {"a PNG named as text", misnamed, FakeAnswer::json(201, QJsonObject{}), "image=p1x_-9.png", ""},
      {"not an image", notAnImage, std::nullopt, "",
       QString::fromUtf8("Photo non envoyée : le fichier n’est pas une image JPEG, PNG, GIF ou WebP")},
      {"too large", tooLarge, std::nullopt, "", QString::fromUtf8("Photo non envoyée : plus de 5 Mo")},
      {"refused upload", files.filePath("photo.png"),
       FakeAnswer::json(422, QJsonObject{{"message", "Invalide"}, {"errors", QJsonObject{{"image", QJsonArray{"Trop petite"}}}}}),
       "image=p1x_-9.png", "Trop petite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reuses the same product id, so the row of the case before has to go first.
    database->db()->executor().execute(QStringLiteral("DELETE FROM products"));
    // The slash in the id tests two uses of it: it is dropped from the uploaded file's name,
    // p1x_-9.png, and escaped in the address.
    addProduct("p1/x_-9", "Vase", std::nullopt, [&](ProductsCompanion& row) { row.image = c.image; });
    const CataloguePlan plan = prepared();
    const qsizetype before = platform.requests().size();
    platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{}}}));
    platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "p1/x_-9"}}}}));
    if (c.uploadAnswer) platform.enqueue(*c.uploadAnswer);
    const PushReport report = pushed(plan);

    // The product itself is created in every case, but one whose photo is refused counts as an
    // error and not as pushed. A web address, inline data or a missing file is skipped without an
    // error.
    EXPECT_EQ(report.pushed, c.error.isEmpty() ? 1 : 0);
    EXPECT_EQ(report.errors, c.error.isEmpty() ? QStringList() : QStringList{"Vase : " + c.error});
    const QStringList sent = requestsFrom(before);
    // The product comes before its photo, since the upload address names the product.
    EXPECT_EQ(sent.mid(0, 2), QStringList({"GET /store/subcategories", "POST /store/products"}));
    if (c.uploadedAs.isEmpty()) {
      EXPECT_EQ(sent.size(), 2);
      continue;
    }
    ASSERT_EQ(sent.size(), 3);
    // Unescaped, the slash would split the id into two segments of the path.
    EXPECT_EQ(sent[2], "POST /store/products/p1%2Fx_-9/images");
    const RecordedRequest& upload = platform.requests().back();
    EXPECT_EQ(upload.formFields(), QStringList{c.uploadedAs});
    // The file is sent byte for byte, not encoded again.
    EXPECT_EQ(upload.formValue("image"), pngBytes);
  }
}

// Runs the tests declared with TEST_P for this fixture. The derived fixture below is a suite of
// its own and needs its own instantiation.
ZIVORA_ON_BOTH_ENGINES(CatalogueLinkServiceTest);

// A shop whose prices an older version kept in single precision (PostgreSQL's real).
class SinglePrecisionPriceTest : public CatalogueLinkServiceTest {};

TEST_P(SinglePrecisionPriceTest, IsPushedAsTheTillReadItOnceTheOpeningHasWidenedIt) {
  // 149.99 has no exact single-precision form: the nearest value is about 149.9900055, which a
  // plain widening to double would keep and send.
  addProduct("p1", "Limonade", std::nullopt, [](ProductsCompanion& row) { row.price = std::optional(149.99); });
  // The column is changed through another connection, beneath the database the till already has
  // open. The price is stored before that, so this conversion rounds it.
  openSecondConnection()->execute(QStringLiteral("ALTER TABLE products ALTER COLUMN price TYPE real"));
  // The till opens the database again, as at its next start.
  SchemaMigrator::install(executor());

  const CataloguePlan plan = prepared();
  ASSERT_EQ(plan.products.size(), 1u);
  EXPECT_EQ(plan.products.front().price, std::optional(149.99));
  const qsizetype before = platform.requests().size();
  const PushReport report = pushed(plan);
  EXPECT_EQ(report.errors, QStringList());
  QByteArray sent;
  for (qsizetype i = before; i < platform.requests().size(); ++i) {
    // Skips the subcategory reading; the plan has one product, so one body matches.
    if (platform.requests()[i].method == "POST" && platform.requests()[i].path == "/api/v2/manage/store/products") {
      sent = platform.requests()[i].body;
    }
  }
  EXPECT_EQ(QJsonDocument::fromJson(sent).object().value("price"), 149.99);
  // The raw text is checked as well, for the digits really sent. The comma ends the number, so
  // 149.990005 would fail; it also relies on another field following the price.
  EXPECT_TRUE(sent.contains("\"price\":149.99,")) << sent.toStdString();
}

// Only PostgreSQL has a single-precision type.
INSTANTIATE_TEST_SUITE_P(Postgres, SinglePrecisionPriceTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora::test
