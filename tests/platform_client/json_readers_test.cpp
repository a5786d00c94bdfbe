// The forgiving readers and the platform records read with them: defaults for missing or mistyped values, a format
// error for a price that is not a number or a price or stock the shop could not store, variant options in the
// answer's order, and the JSON forms sent back.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "platform_client/format_error.h"
#include "platform_client/json_readers.h"
#include "platform_client/member_order.h"
#include "platform_client/models/promotion.h"
#include "platform_client/models/review_stats.h"
#include "platform_client/models/store_product.h"

namespace zivora {
namespace {

// Feeds JSON values straight to the readers and records, without any network. The readers ending
// in Or replace what they cannot use with a fallback, while str, date and dbl give nullopt for a
// missing or unusable value; dbl also throws FormatError for text that is not a number. The
// records' fromJson shows the same behaviour field by field, and adds its own refusal of negative
// or non-finite amounts. Option order needs a further step after parsing, because QJsonObject
// sorts its keys.
TEST(JsonReadersTest, MistypedValuesGiveTheirFallback) {
  // Fractions are cut towards zero, so -7.9 gives -7 and not -8. Text must be a whole number from
  // end to end: "7.0" and " 7" fall back to 0. So does 1e12, which does not fit an int.
  const std::pair<QJsonValue, int> whole[] = {
      {7.9, 7},   {-7.9, -7}, {QStringLiteral("7"), 7}, {QStringLiteral("-12"), -12}, {QStringLiteral("7.0"), 0},
      {QStringLiteral(" 7"), 0}, {true, 0},  {QJsonValue(), 0}, {QJsonArray{1}, 0},        {1e12, 0},
  };
  for (const auto& [value, expected] : whole) EXPECT_EQ(json::intOr(value), expected) << json::textForm(value).toStdString();
  EXPECT_EQ(json::intOr(QJsonValue::Undefined, 1), 1);

  // The fallback is true here, so a false result must have been read from the value. "yes" is
  // therefore false and not a fallback: text counts as true only for "true", in any case, or "1".
  // The object and the null do take the fallback.
  const std::pair<QJsonValue, bool> flags[] = {
      {QStringLiteral("TRUE"), true}, {QStringLiteral("1"), true},   {QStringLiteral("yes"), false},
      {QStringLiteral("0"), false},   {0, false},                    {2, true},
      {false, false},                 {QJsonObject{}, true},         {QJsonValue(), true},
  };
  for (const auto& [value, expected] : flags) EXPECT_EQ(json::boolOr(value, true), expected) << json::textForm(value).toStdString();

  EXPECT_EQ(json::dbl(QStringLiteral("12.5")), 12.5);
  EXPECT_EQ(json::dbl(3), 3.0);
  // A value of the wrong type counts as absent, but text that fails to parse throws, even when
  // empty: a garbled price must not pass for no price.
  EXPECT_EQ(json::dbl(true), std::nullopt);
  EXPECT_THROW(json::dbl(QStringLiteral("")), FormatError);
  EXPECT_THROW(json::dbl(QStringLiteral("douze")), FormatError);

  EXPECT_EQ(json::str(QJsonValue()), std::nullopt);
  // Whole numbers become text without a decimal part, so a numeric id 5 reads as "5" and not
  // "5.0".
  EXPECT_EQ(json::str(5), QStringLiteral("5"));
  EXPECT_EQ(json::str(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(json::strOr(QJsonValue::Undefined, QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_EQ(json::strings(QJsonArray{QStringLiteral("a"), 1, true}), (QStringList{"a", "1", "true"}));
  EXPECT_EQ(json::date(QStringLiteral("2024-01-15T10:30:00.000000Z")), QDateTime(QDate(2024, 1, 15), QTime(10, 30), Qt::UTC));
  // Unlike a number, an unreadable date does not throw; it is treated as missing.
  EXPECT_EQ(json::date(QStringLiteral("hier")), std::nullopt);
}

TEST(JsonReadersTest, ProductsReadForgivingly) {
  const StoreProduct empty = StoreProduct::fromJson({});
  EXPECT_TRUE(empty.id.isEmpty() && empty.name.isEmpty() && empty.slug.isEmpty());
  EXPECT_EQ(empty.type, QStringLiteral("simple"));
  EXPECT_EQ(empty.stock, 0);
  EXPECT_TRUE(empty.isActive);
  EXPECT_TRUE(empty.images.empty() && empty.variants.empty());

  // The stock "12.5" is not a whole number and gives 0, and the object given for is_active falls
  // back to true. The text among the variants is skipped, so the variant with id 9 comes first.
  const StoreProduct product = StoreProduct::fromJson(
      {{QStringLiteral("stock"), QStringLiteral("12.5")},
       {QStringLiteral("is_active"), QJsonObject{}},
       {QStringLiteral("price"), QStringLiteral("150")},
       {QStringLiteral("variants"), QJsonArray{QStringLiteral("texte"), QJsonObject{{QStringLiteral("id"), 9}}}},
       {QStringLiteral("deleted_at"), QStringLiteral("2024-02-01T08:00:00Z")}});
  EXPECT_EQ(product.stock, 0);
  EXPECT_TRUE(product.isActive);
  EXPECT_EQ(product.price, 150.0);
  ASSERT_EQ(product.variants.size(), 1u);
  EXPECT_EQ(product.variants[0].id, QStringLiteral("9"));
  EXPECT_TRUE(product.deletedAt.has_value());

  // An empty price is refused instead of being read as no price.
  EXPECT_THROW(StoreProduct::fromJson({{QStringLiteral("price"), QString()}}), FormatError);
}

TEST(JsonReadersTest, PricesAndStocksTheShopCouldNotStoreAreRefused) {
  // Qt can convert "nan" and "inf" to doubles, so parsing alone does not keep them out; they need
  // a check of their own.
  const std::pair<const char*, QJsonValue> refused[] = {
      {"price", -250},         {"price", QStringLiteral("-250")}, {"price", QStringLiteral("nan")},
      {"price", QStringLiteral("inf")}, {"price", QStringLiteral("-inf")}, {"promo_price", -0.5},
      {"stock", -7},           {"stock", QStringLiteral("-7")},
  };
  for (const auto& [key, value] : refused) {
    const QJsonObject fields{{QString::fromLatin1(key), value}};
    EXPECT_THROW(StoreProduct::fromJson(fields), FormatError) << key << ' ' << json::textForm(value).toStdString();
    EXPECT_THROW(StoreVariant::fromJson(fields), FormatError) << key << ' ' << json::textForm(value).toStdString();
    // A bad amount inside one variant fails the whole product. It is not skipped the way an entry
    // that is no object is.
    EXPECT_THROW(StoreProduct::fromJson({{QStringLiteral("variants"), QJsonArray{fields}}}), FormatError) << key;
  }
  // Zero is the lowest value allowed, for the price and for the stock.
  const StoreProduct free = StoreProduct::fromJson({{QStringLiteral("price"), 0}, {QStringLiteral("stock"), 0}});
  EXPECT_EQ(free.price, 0.0);
  EXPECT_EQ(free.stock, 0);
}

TEST(JsonReadersTest, VariantOptionsKeepTheOrderOfTheAnswer) {
  // The "x" is dropped on reading, so p1 is at index 2 in the answer but at index 1 in the
  // products. The options of v1 are deliberately not alphabetical: sorted, they would read
  // Couleur, Matière, Taille.
  const QByteArray answer = R"({"data": [{"id": "p0"}, "x", {"id": "p1", "variants": [
      {"id": "v1", "options": {"Taille": "M", "Couleur": "Rouge", "Matière": "Lin"}},
      {"id": "v2", "options": {"Couleur": "Bleu", "Taille": "S"}}]}]})";
  const QJsonObject parsed = QJsonDocument::fromJson(answer).object();
  std::vector<StoreProduct> products = json::list(parsed.value(QStringLiteral("data")), &StoreProduct::fromJson);
  // The order is taken from the raw bytes, as the parsed object has already lost it. The parsed
  // array is passed along so that skipped entries can be accounted for; without it, p1 could be
  // given the order of another entry.
  StoreProduct::keepOptionOrder(products, parsed.value(QStringLiteral("data")),
                                json::memberOrders(answer, QStringLiteral("options")), QStringLiteral("data"));
  ASSERT_EQ(products.size(), 2u);
  ASSERT_EQ(products[1].variants.size(), 2u);
  const auto names = [](const StoreVariant& variant) {
    QStringList texts;
    for (const auto& [name, value] : variant.options) texts << name + '=' + value;
    return texts;
  };
  EXPECT_EQ(names(products[1].variants[0]), QStringList({"Taille=M", "Couleur=Rouge", "Matière=Lin"}));
  EXPECT_EQ(names(products[1].variants[1]), QStringList({"Couleur=Bleu", "Taille=S"}));
}

TEST(JsonReadersTest, VariantsSendStockOnlyWhenNewOrAsked) {
  StoreVariant known = StoreVariant::fromJson({{QStringLiteral("id"), QStringLiteral("v1")},
                                               {QStringLiteral("options"), QJsonObject{{QStringLiteral("Taille"), 42}}},
                                               {QStringLiteral("stock"), 4}});
  // A variant that already has an id leaves out its stock, though 4 was read, so saving other
  // fields does not overwrite the shop's count. Empty fields are sent as explicit nulls, and the
  // option value 42 goes back as text.
  EXPECT_EQ(known.toJson(),
            (QJsonObject{{QStringLiteral("id"), QStringLiteral("v1")},
                         {QStringLiteral("options"), QJsonObject{{QStringLiteral("Taille"), QStringLiteral("42")}}},
                         {QStringLiteral("sku"), QJsonValue::Null},
                         {QStringLiteral("price"), QJsonValue::Null},
                         {QStringLiteral("promo_price"), QJsonValue::Null},
                         {QStringLiteral("is_active"), true}}));
  known.includeStock = true;
  EXPECT_EQ(known.toJson().value(QStringLiteral("stock")), 4);
  // Without an id the variant is new: its stock is sent without being asked for, and the id key is
  // left out altogether.
  StoreVariant fresh;
  fresh.stock = 2;
  EXPECT_EQ(fresh.toJson().value(QStringLiteral("stock")), 2);
  EXPECT_FALSE(fresh.toJson().contains(QStringLiteral("id")));
}

TEST(JsonReadersTest, ReviewFiguresAndAnnouncementFlags) {
  const ReviewStats stats = ReviewStats::fromJson(
      {{QStringLiteral("distribution"), QJsonObject{{QStringLiteral("5"), 3}, {QStringLiteral("1"), QStringLiteral("2")}}},
       {QStringLiteral("last_30_days"), QJsonObject{{QStringLiteral("count"), 4}, {QStringLiteral("average"), 4.5}}}});
  // Index 0 holds one star and index 4 five stars, so the count 3 under "5" lands last and the
  // text "2" under "1" lands first. Ratings missing from the answer count 0.
  EXPECT_EQ(stats.distribution, (std::array<int, 5>{2, 0, 0, 0, 3}));
  EXPECT_EQ(stats.last30DaysCount, 4);
  EXPECT_EQ(stats.last30DaysAverage, 4.5);
  // A missing average stays empty, so that it cannot be taken for a real average of 0.
  EXPECT_EQ(stats.average, std::nullopt);

  // A missing or null flag leaves the announcement active; only a value that reads as false, such
  // as the text "0", turns it off.
  const std::pair<QJsonObject, bool> announcements[] = {
      {{}, true},
      {{{QStringLiteral("is_active"), QJsonValue::Null}}, true},
      {{{QStringLiteral("is_active"), QStringLiteral("0")}}, false},
      {{{QStringLiteral("is_active"), 1}}, true},
  };
  for (const auto& [json, active] : announcements) EXPECT_EQ(Promotion::fromJson(json).isActive, active);
}

}  // namespace
}  // namespace zivora
