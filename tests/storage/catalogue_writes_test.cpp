// Catalogue reads and writes and stock arrivals with their weighted-average purchase price.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/database/purchase_price.h"
#include "core/database/table_statements.h"
#include "support/sale_writes_support.h"
#include "support/printers.h"

namespace zivora {
namespace {

// The stock and price before an arrival, the arrival, and the price after.
struct ArrivalCase {
  const char* id;
  qint64 stock;
  double price;
  qint64 quantity;
  double unitCost;
  double expected;
};

// The new price is (stock × price + quantity × unit cost) / (stock + quantity). For "ten" that is
// (1000 + 1300) / 20 = 115, for "three" (150 + 60) / 4 = 52.5, and for "empty" the old price of 42
// has no weight, which leaves 80. The ids also serve as product ids in the database test below, so
// they must differ.
const ArrivalCase kArrivals[] = {
    {"ten", 10, 100.0, 10, 130.0, 115.0},
    {"three", 3, 50.0, 1, 60.0, 52.5},
    {"empty", 0, 42.0, 5, 80.0, 80.0},
    {"oversold to 0", -4, 70.0, 4, 90.0, 90.0},  // the average would divide by 0
    {"oversold below", -10, 70.0, 4, 90.0, 90.0},  // or by a negative count
};

TEST(PurchasePriceTest, WeightedByTheCountsAndTheUnitCostWithoutStockToAverageWith) {
  // A copy takes the extra cases, because the database test runs the shared table and counts
  // exactly five arrivals.
  std::vector<ArrivalCase> cases(std::begin(kArrivals), std::end(kArrivals));
  // Taking out 5 of 5 leaves a total of 0 to divide by, so the unit cost is used.
  cases.push_back({"taken out", 5, 70.0, -5, 90.0, 90.0});
  // A NaN price cannot be averaged, since the result would be NaN as well; the unit cost replaces
  // it.
  cases.push_back({"no price", 5, std::numeric_limits<double>::quiet_NaN(), 5, 90.0, 90.0});
  // 5 × 1e308 is beyond the largest double, about 1.8e308, so the plain formula would give
  // infinity instead of a price.
  cases.push_back({"overflow", 5, 1e308, 5, 1e308, 1e308});
  for (const ArrivalCase& c : cases) {
    EXPECT_EQ(PurchasePrice::afterArrival(c.stock, c.price, c.quantity, c.unitCost), c.expected) << c.id;
  }
  // An unusable stored price is replaced by the unit cost, but an unusable unit cost leaves
  // nothing to fall back on and throws.
  for (const double cost : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(PurchasePrice::afterArrival(10, 100.0, 1, cost), std::invalid_argument);
  }
}

class CatalogueWritesTest : public test::WritesTest {
 protected:
  // A table name cannot be bound as a parameter, so it is put into the text, while the id is
  // bound. A missing row or a null price would leave nothing to dereference, so the row must exist
  // and have one.
  double priceOf(const QString& table, const QString& id) {
    return *real(QStringLiteral("SELECT purchase_price FROM %1 WHERE id = ?").arg(table), {id});
  }
  // Returns each queued payload cut off before its movement id, which is why the expected texts
  // below have no closing brace. Checks on the way that every pending entry is a stock update.
  QStringList payloads() {
    QStringList texts;
    for (const SyncQueueData& entry : service().getPendingSyncs()) {
      EXPECT_EQ(entry.action, QStringLiteral("stock_update"));
      // The movement id is new each time; the rest is fixed.
      texts << entry.payload.section(QStringLiteral(",\"movement_id\":"), 0, 0);
    }
    // Sorted so that the comparisons do not depend on the order in which the entries were queued.
    texts.sort();
    return texts;
  }
  // Gives each movement as "product variant type quantity", with a dash for a null variant, sorted
  // because the query sets no order.
  QStringList movements() {
    QStringList rows;
    database().executor().run(QStringLiteral("SELECT product_id, variant_id, type, quantity FROM stock_movements"), {},
                              [&](const ResultRow& row) {
                                rows << QStringList{row.text(0), row.isNull(1) ? QStringLiteral("-") : row.text(1),
                                                    row.text(2), row.text(3)}
                                            .join(QLatin1Char(' '));
                              });
    rows.sort();
    return rows;
  }
};

TEST_P(CatalogueWritesTest, AnArrivalRaisesTheCountsAndAveragesThePurchasePrice) {
  for (const ArrivalCase& c : kArrivals) {
    SCOPED_TRACE(c.id);
    const QString id = QLatin1String(c.id);
    addProduct(id, c.stock, c.price);
    service().receiveStock(id, c.quantity, false, c.unitCost);
    EXPECT_EQ(stockOf(id), c.stock + c.quantity);
    // The test products start with 50 more in the warehouse than in the shop. For "oversold to 0"
    // the shop goes from -4 to 0 and the warehouse from 46 to 50.
    EXPECT_EQ(warehouseStockOf(id), c.stock + 50 + c.quantity);
    EXPECT_EQ(priceOf(QStringLiteral("products"), id), c.expected);
  }
  // After sorting, "empty" comes before "oversold", "ten" and "three", so the first text is the
  // arrival of 5 on that product.
  EXPECT_EQ(payloads().first(), QStringLiteral("{\"product_id\":\"empty\",\"delta\":5,\"reason\":\"adjustment\""));
  EXPECT_EQ(movements().first(), QStringLiteral("empty - arrival 5"));
  // Five arrivals leave five queue entries and five movements, one of each per arrival.
  EXPECT_EQ(count(QStringLiteral("sync_queue")), 5);
  EXPECT_EQ(count(QStringLiteral("stock_movements")), 5);
}

TEST_P(CatalogueWritesTest, AnArrivalForAllVariantsRaisesTheProductAndBothRowsOfEachVariant) {
  addProduct(QStringLiteral("jus"), 10, 100.0, true);
  addVariant(QStringLiteral("jus"), QStringLiteral("jus-s"), 4, 50.0);
  addVariant(QStringLiteral("jus"), QStringLiteral("jus-l"), 0, 80.0);

  service().receiveStock(QStringLiteral("jus"), 4, true, 60.0);

  EXPECT_EQ(stockOf(QStringLiteral("jus")), 14);
  // (1000 + 240) / 14 is about 88.57 and has no exact double. The test therefore repeats the
  // calculation instead of writing a rounded number, as the comparison is exact.
  EXPECT_EQ(priceOf(QStringLiteral("products"), QStringLiteral("jus")), (10 * 100.0 + 4 * 60.0) / 14);
  // For jus-s, 4 + 4 = 8 pieces cost (200 + 240) / 8 = 55 each. For jus-l there was no stock, so
  // the old price of 80 drops out and the unit cost of 60 stands.
  for (const auto& [variant, stock, price] :
       {std::tuple{QStringLiteral("jus-s"), 8, 55.0}, std::tuple{QStringLiteral("jus-l"), 4, 60.0}}) {
    SCOPED_TRACE(variant.toStdString());
    EXPECT_EQ(variantStockOf(variant), stock);
    EXPECT_EQ(integer(QStringLiteral("SELECT warehouse_stock FROM product_variants WHERE id = ?"), {variant}),
              stock + 50);
    EXPECT_EQ(priceOf(QStringLiteral("product_variants"), variant), price);
    EXPECT_EQ(stockOf(variant), stock) << "the variant's own products row rises too";
    EXPECT_EQ(priceOf(QStringLiteral("products"), variant), price);
  }
  // Three entries, one for the product and one for each variant; the variants' own products rows
  // rise too but add none. Each entry names the parent as the product and the variant apart from
  // it.
  EXPECT_EQ(
      payloads(),
      (QStringList{
          QStringLiteral("{\"product_id\":\"jus\",\"delta\":4,\"reason\":\"adjustment\""),
          QStringLiteral("{\"product_id\":\"jus\",\"variant_id\":\"jus-l\",\"delta\":4,\"reason\":\"adjustment\""),
          QStringLiteral("{\"product_id\":\"jus\",\"variant_id\":\"jus-s\",\"delta\":4,\"reason\":\"adjustment\""),
      }));
  EXPECT_EQ(movements(), (QStringList{QStringLiteral("jus - arrival 4"), QStringLiteral("jus jus-l arrival 4"),
                                      QStringLiteral("jus jus-s arrival 4")}));

  // Without the flag the variants keep their counts.
  service().receiveStock(QStringLiteral("jus"), 1, false, 60.0);
  // 14 + 1 = 15 for the product, while jus-s stays at the 8 of the first arrival.
  EXPECT_EQ(stockOf(QStringLiteral("jus")), 15);
  EXPECT_EQ(variantStockOf(QStringLiteral("jus-s")), 8);
}

TEST_P(CatalogueWritesTest, AnArrivalOnAMissingProductStillRecordsItAndAFailureUndoesIt) {
  // There is no row to raise and no variant to visit, even with the flag set, yet one movement and
  // one queue entry are written.
  service().receiveStock(QStringLiteral("ghost"), 3, true, 10.0);
  EXPECT_EQ(movements(), QStringList{QStringLiteral("ghost - arrival 3")});
  EXPECT_EQ(count(QStringLiteral("sync_queue")), 1);

  addProduct(QStringLiteral("p"), 5, 20.0);
  // The NaN cost makes the price calculation throw. The stock, the price, the queue and the
  // movements must then all be as before, so the arrival has to be undone as a whole; the single
  // queue entry and movement counted below come from "ghost".
  EXPECT_THROW(service().receiveStock(QStringLiteral("p"), 3, false, std::numeric_limits<double>::quiet_NaN()),
               std::invalid_argument);
  EXPECT_EQ(stockOf(QStringLiteral("p")), 5);
  EXPECT_EQ(priceOf(QStringLiteral("products"), QStringLiteral("p")), 20.0);
  EXPECT_EQ(count(QStringLiteral("sync_queue")), 1);
  EXPECT_EQ(count(QStringLiteral("stock_movements")), 1);
}

TEST_P(CatalogueWritesTest, ReadsListProductsWithoutTheirVariants) {
  addProduct(QStringLiteral("jus"), 1, 0, true);
  // A variant has a row in products besides the one in product_variants, so getProducts has to
  // leave it out.
  addVariant(QStringLiteral("jus"), QStringLiteral("jus-s"), 1);
  addProduct(QStringLiteral("cafe"), 1);

  QStringList top;
  for (const Product& product : service().getProducts()) top << product.id;
  top.sort();
  EXPECT_EQ(top, (QStringList{QStringLiteral("cafe"), QStringLiteral("jus")}));
  const std::vector<Product> variants = service().getProductVariants(QStringLiteral("jus"));
  ASSERT_EQ(variants.size(), 1u);
  EXPECT_EQ(variants.front().id, QStringLiteral("jus-s"));
  // A look-up by id does find the variant's products row, which points to its parent; an unknown
  // id gives an empty result, not an exception.
  EXPECT_EQ(service().getProduct(QStringLiteral("jus-s"))->parentId, QStringLiteral("jus"));
  EXPECT_EQ(service().getProduct(QStringLiteral("none")), std::nullopt);
  // The id "cafe" is taken, and createProduct refuses it where upsertProducts would overwrite the
  // row.
  EXPECT_THROW(service().createProduct(ProductsCompanion::insert({.id = QStringLiteral("cafe"),
                                                                  .type = QStringLiteral("simple"),
                                                                  .name = QStringLiteral("Café"),
                                                                  .slug = QStringLiteral("cafe"),
                                                                  .isVariable = false,
                                                                  .stock = 0,
                                                                  .warehouseStock = 0})),
               SqlError);
}

TEST_P(CatalogueWritesTest, AnEditWritesNameSlugSkuAndPriceOnly) {
  // The slug is the name in lower case with a dash for each space, so two spaces give two dashes,
  // and accents stay. An empty sku or price is written as null and not skipped: the first case
  // clears "OLD", the second clears the 150 set by the first.
  const struct {
    const char* name;
    std::optional<QString> sku;
    std::optional<double> price;
    const char* slug;
  } cases[] = {
      {"Jus  Orange", std::nullopt, 150.0, "jus--orange"},
      {"Café Crème 2L", QStringLiteral("CC2"), std::nullopt, "café-crème-2l"},
  };
  ProductsCompanion product = ProductsCompanion::insert({.id = QStringLiteral("p"),
                                                         .type = QStringLiteral("simple"),
                                                         .name = QStringLiteral("Jus"),
                                                         .slug = QStringLiteral("jus"),
                                                         .sku = QStringLiteral("OLD"),
                                                         .price = 99.0,
                                                         .isVariable = false,
                                                         .stock = 7,
                                                         .warehouseStock = 7});
  // The stock of 7 and this purchase price are the values an edit must leave alone.
  product.purchasePrice = 30.0;
  service().createProduct(product);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service().updateProduct(QStringLiteral("p"), QString::fromUtf8(c.name), c.sku, c.price);
    // Read back from the database; inside the loop this name hides the companion above.
    const std::optional<Product> product = service().getProduct(QStringLiteral("p"));
    ASSERT_TRUE(product);
    EXPECT_EQ(product->name, QString::fromUtf8(c.name));
    EXPECT_EQ(product->slug, QString::fromUtf8(c.slug));
    EXPECT_EQ(product->sku, c.sku);
    EXPECT_EQ(product->price, c.price);
    EXPECT_EQ(product->stock, 7);
    EXPECT_EQ(product->purchasePrice, 30.0);
  }
}

TEST_P(CatalogueWritesTest, AnUpsertReplacesTheColumnsItSetsAndInsertsNewRows) {
  addProduct(QStringLiteral("p"), 7, 30.0);
  addVariant(QStringLiteral("p"), QStringLiteral("v"), 3, 10.0);
  // Leaves the purchase price unset, which is what lets the test see that an upsert keeps the
  // stored one. The texts are taken as Latin-1, so they should be plain ASCII.
  const auto imported = [](const char* id, const char* name, qint64 stock) {
    return ProductsCompanion::insert({.id = QLatin1String(id),
                                      .type = QStringLiteral("simple"),
                                      .name = QLatin1String(name),
                                      .slug = QLatin1String(id),
                                      .price = 250.0,
                                      .isVariable = false,
                                      .stock = stock,
                                      .warehouseStock = stock});
  };
  // One call covers both ways: "p" exists and is overwritten, "q" does not and is inserted.
  service().upsertProducts({imported("p", "Nouveau", 9), imported("q", "Q", 1)});
  service().upsertVariants({ProductVariantsCompanion::insert({.id = QStringLiteral("v"),
                                                              .productId = QStringLiteral("p"),
                                                              .name = QStringLiteral("Grand"),
                                                              .price = 12.5,
                                                              .stock = 2,
                                                              .warehouseStock = 2})});

  const std::optional<Product> p = service().getProduct(QStringLiteral("p"));
  EXPECT_EQ(p->name, QStringLiteral("Nouveau"));
  EXPECT_EQ(p->price, 250.0);
  EXPECT_EQ(p->stock, 9);
  EXPECT_EQ(p->warehouseStock, 9);
  EXPECT_EQ(p->purchasePrice, 30.0) << "a column the row does not set keeps its value";
  EXPECT_EQ(service().getProduct(QStringLiteral("q"))->name, QStringLiteral("Q"));
  EXPECT_EQ(text(QStringLiteral("SELECT name FROM product_variants WHERE id = 'v'")), QStringLiteral("Grand"));
  EXPECT_EQ(real(QStringLiteral("SELECT price FROM product_variants WHERE id = 'v'")), 12.5);
  // The variant row did not set a purchase price either, so the 10 from addVariant remains.
  EXPECT_EQ(real(QStringLiteral("SELECT purchase_price FROM product_variants WHERE id = 'v'")), 10.0);
}

ZIVORA_ON_BOTH_ENGINES(CatalogueWritesTest);

}  // namespace
}  // namespace zivora
