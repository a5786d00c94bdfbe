// The catalogue screens' reads and writes on both engines: the paged, searched list, the pictures read apart, an
// edit that moves the stock by a delta without recording a movement, and the variants' two rows.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "core/database/schema/tables/stock_movements_table.h"
#include "modules/products/repositories/product_list_repository.h"
#include "modules/products/repositories/product_repository.h"
#include "products_fixture.h"
#include "support/engine_fixture.h"

namespace zivora {
namespace {

// Calls the repositories directly, without widgets, and reads the tables back to check the writes.
// The listing helper walks the pages with a cursor made of the last name and id; the edits come as
// changed columns and a stock difference, which the repository adds to whatever is stored. A
// second fixture repeats such an edit while other connections sell the same product.
class ProductRepositoryTest : public test::ProductsTest {
 protected:
  // Every page of the search, read in turn.
  QStringList listed(const QString& search, int pageSize) {
    app::ProductListRepository list(service());
    QStringList names;
    std::optional<app::ProductListRepository::Cursor> after;
    while (true) {
      const std::vector<Product> page = list.page(search, after, pageSize);
      for (const Product& product : page) names << product.name;
      // A page shorter than asked is the last one. When the count is an exact multiple, one more
      // empty page is read and ends the loop here, before back() is called on it; this needs a
      // pageSize of at least 1.
      if (static_cast<int>(page.size()) < pageSize) return names;
      // The id goes with the name so that two products of the same name still have a definite
      // place between pages.
      after = app::ProductListRepository::Cursor{page.back().name, page.back().id};
    }
  }

  std::vector<StockMovement> movements() { return sql::select(database(), database().stockMovements()); }
};

TEST_P(ProductRepositoryTest, TheListPagesAndSearchesWithoutVariantsOrPictures) {
  product("p1", "ABC Cola", std::nullopt, 100, 0, "data:image/png;base64,AAAA");
  product("p2", "Eau", "XABC1", 50, 0, R"(["a","b"])");
  product("p3", "Biscuit", std::nullopt);
  product("p4", "abc", std::nullopt);
  product("p5", "Sel 100%", "S_1");
  // The variant's name also contains abc, so it would turn up in the search below if variants were
  // listed.
  ProductsCompanion child = ProductsCompanion::insert(
      {.id = "v1", .parentId = QString("p3"), .type = "variant", .name = "ABC petit", .slug = "abc-petit",
       .isVariable = false, .stock = qint64{0}, .warehouseStock = qint64{0}});
  sql::insert(database(), database().products(), child);

  // Capitals sort before small letters on both engines, so abc comes last. Pages of two give 2, 2
  // and 1 lines.
  EXPECT_EQ(listed("", 2), (QStringList{"ABC Cola", "Biscuit", "Eau", "Sel 100%", "abc"}));
  EXPECT_EQ(listed("  abc ", 1), (QStringList{"ABC Cola", "Eau", "abc"}));
  // The typed text is matched literally.
  EXPECT_EQ(listed("%", 10), QStringList{"Sel 100%"});
  // In LIKE both signs are wildcards and would match far more; taken literally, the percent sign
  // is found in the name and the underscore in the sku S_1.
  EXPECT_EQ(listed("_", 10), QStringList{"Sel 100%"});

  const std::vector<Product> page = app::ProductListRepository(service()).page("", std::nullopt, 10);
  // A listed line knows whether the product has pictures, not what they are.
  EXPECT_EQ(page[0].image, "d");
  // Just the first character of the stored field comes with the line: the d of data:image for p1,
  // the opening bracket of the array for p2.
  EXPECT_EQ(page[2].image, "[");
  EXPECT_EQ(page[1].image, std::nullopt);
  const QHash<QString, QString> pictures = app::ProductListRepository(service()).pictures({"p1", "p2", "p3"});
  EXPECT_EQ(pictures.size(), 2);
  EXPECT_EQ(pictures.value("p2"), R"(["a","b"])");
}

TEST_P(ProductRepositoryTest, AnEditWritesTheChangedColumnsAndMovesTheStockWithoutAMovement) {
  product("p1", "Jus", "J1", 1234.56, 10);
  app::ProductRepository repository(service());
  ProductsCompanion changes;
  changes.name = QString("Jus 1L");
  // The -3 is added to the stored 10 in both stock columns, which gives 7 twice. The companion
  // holds the name alone, so price and sku are not written.
  repository.save("p1", changes, -3);
  const Product saved = stored("p1");
  EXPECT_EQ(saved.name, "Jus 1L");
  EXPECT_EQ(saved.price, 1234.56);
  EXPECT_EQ(saved.sku, "J1");
  EXPECT_EQ(saved.stock, 7);
  EXPECT_EQ(saved.warehouseStock, 7);
  EXPECT_TRUE(movements().empty());
}

TEST_P(ProductRepositoryTest, VariantsAreWrittenInBothTablesAndDeletedFromBoth) {
  product("p1", "T-shirt", std::nullopt, 1000, 0, std::nullopt, std::nullopt, 0, true);
  app::ProductRepository repository(service());
  const auto rows = app::ProductForm::newVariant("v1", "p1", {.name = "Rouge", .sku = " ", .price = "149,7", .stock = "10"});
  repository.createVariant(rows.first, rows.second);
  const std::vector<Product> variants = repository.variants("p1");
  ASSERT_EQ(variants.size(), 1u);
  EXPECT_EQ(variants[0].stock, 10);
  // The 10 typed for a variant goes to stock; its warehouseStock stays 0.
  EXPECT_EQ(variants[0].warehouseStock, 0);
  EXPECT_EQ(variants[0].sku, std::nullopt);
  auto mirror = sql::selectOne(database(), database().productVariants(), "WHERE id = ?", {"v1"});
  ASSERT_TRUE(mirror);
  EXPECT_EQ(mirror->stock, 10);
  EXPECT_EQ(mirror->price, 149.7);

  const app::VariantTexts before = app::ProductForm::variantTextsOf(variants[0]);
  app::VariantTexts after = before;
  after.stock = "12";
  const app::VariantEdit edit = app::ProductForm::variantEdit(variants[0], before, after);
  // The difference is 12 - 10 = 2 and has to reach both rows, or the two tables would disagree on
  // the stock.
  repository.saveVariant("v1", edit.product, edit.variant, edit.stockDelta);
  EXPECT_EQ(stored("v1").stock, 12);
  EXPECT_EQ(stored("v1").price, 149.7);
  mirror = sql::selectOne(database(), database().productVariants(), "WHERE id = ?", {"v1"});
  EXPECT_EQ(mirror->stock, 12);
  EXPECT_TRUE(movements().empty());

  repository.deleteVariant("v1");
  EXPECT_TRUE(repository.variants("p1").empty());
  EXPECT_FALSE(sql::selectOne(database(), database().productVariants(), "WHERE id = ?", {"v1"}));
}

TEST_P(ProductRepositoryTest, EveryWriteNeedsAnOpenDatabase) {
  // No initDb call is made on this service, so its database is not open.
  DatabaseService closed(store());
  app::ProductRepository repository(closed);
  test::expectEachNeedsTheDatabase({[&] { repository.save("p1", {}, 1); },
                                    [&] { repository.setActiveInPos("p1", false); },
                                    [&] { repository.deleteVariant("v1"); },
                                    [&] { app::ProductListRepository(closed).page("", std::nullopt, 10); }});
}

ZIVORA_ON_BOTH_ENGINES(ProductRepositoryTest);

class ProductEditRaceTest : public test::ProductsTest {};

// A product edited on one till while others sell it: every sale made meanwhile stays counted.
TEST_P(ProductEditRaceTest, AnEditKeepsTheSalesOfOtherTills) {
  product("p1", "Jus", std::nullopt, 100, 100);
  // The edit dialog opened on 100 and the user typed 110: ten more on the shelf.
  const Product opened = stored("p1");
  const app::ProductTexts before = app::ProductForm::textsOf(opened);
  app::ProductTexts after = before;
  after.stock = "110";
  after.name = "Jus frais";
  const app::ProductEdit edit = app::ProductForm::edit(opened, before, after, {}, {}, false);

  constexpr int sellers = 3;
  constexpr int salesEach = 10;
  std::vector<std::unique_ptr<DatabaseService>> tills;
  for (int i = 0; i < sellers; ++i) {
    // Each till has its own service, and the vector owns them until the threads, which borrow raw
    // pointers, have been joined.
    tills.push_back(std::make_unique<DatabaseService>(store()));
    ASSERT_EQ(tills.back()->initDb(), std::nullopt);
    tills.back()->getProduct("p1");
  }
  // Three sellers and one editor make 4 arrivals; the main thread does not take part. With a count
  // higher than the number of threads they would wait for ever.
  std::latch start(sellers + 1);
  std::vector<std::thread> threads;
  for (auto& till : tills) {
    threads.emplace_back([&, till = till.get()] {
      start.arrive_and_wait();
      for (int sale = 0; sale < salesEach; ++sale) till->adjustStock(QString("p1"), std::nullopt, -1);
    });
  }
  threads.emplace_back([&] {
    start.arrive_and_wait();
    app::ProductRepository(service()).save("p1", edit.changes, edit.stockDelta);
  });
  for (std::thread& thread : threads) thread.join();

  const Product saved = stored("p1");
  EXPECT_EQ(saved.name, "Jus frais");
  // 100 + 10 - 30 = 80, in whatever order the writes fall. Writing the typed 110 itself would undo
  // the sales made before it.
  EXPECT_EQ(saved.warehouseStock, 100 + 10 - sellers * salesEach);
  EXPECT_EQ(saved.stock, 100 + 10 - sellers * salesEach);
}

// Only PostgreSQL lets several tills meet on one database.
INSTANTIATE_TEST_SUITE_P(Engines, ProductEditRaceTest, ::testing::Values(::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
