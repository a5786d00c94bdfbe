// The product search: a text typed letter by letter, erased or changed narrows exactly as a search of the whole list
// would; a product read again is found under its new name and SKU.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "core/utils/search_fold.h"
#include "modules/pos/controllers/product_search.h"

namespace zivora {
namespace {

using app::ProductSearch;

// The name doubles as the id. The tests compare positions in the list, so two items may share a
// name or a SKU.
Product item(const QString& name, const std::optional<QString>& sku, bool active = true,
             const std::optional<QString>& category = std::nullopt) {
  Product product{};
  product.id = name;
  product.name = name;
  product.sku = sku;
  product.isActiveInPos = active;
  product.category = category;
  return product;
}

// What the list would give, searched from scratch.
std::vector<int> plainSearch(const std::vector<Product>& products, const ProductSearch::Filter& filter) {
  // The reference the real search is held against: it keeps no state and returns positions in list
  // order. A product without a category differs from any requested one and is left out. A missing
  // SKU folds to empty text, which cannot contain the non-empty query tested there.
  std::vector<int> kept;
  const QString query = SearchFold::fold(filter.query);
  for (int i = 0; i < int(products.size()); ++i) {
    const Product& p = products[size_t(i)];
    if (!p.isActiveInPos || (filter.categoryId && p.category != filter.categoryId)) continue;
    if (query.isEmpty() || SearchFold::fold(p.name).contains(query) ||
        SearchFold::fold(p.sku.value_or(QString())).contains(query)) {
      kept.push_back(i);
    }
  }
  return kept;
}

TEST(ProductSearchTest, EveryKeystrokeGivesWhatASearchFromScratchGives) {
  std::vector<Product> products;
  // A fixed seed gives the same 400 products on every run, so a failure can be repeated.
  QRandomGenerator random(17);
  const QString letters = QStringLiteral("abcéÉ-1 ");
  for (int i = 0; i < 400; ++i) {
    QString name;
    for (int k = 0; k < 6; ++k) name += letters[int(random.bounded(letters.size()))];
    // Every fifth product is inactive, every third is in category "c", and SKUs run from SK-0 to
    // SK-36 and repeat: products 1 and 38 both have SK-1.
    products.push_back(item(name + QString::number(i), QStringLiteral("SK-%1").arg(i % 37), i % 5 != 0,
                            i % 3 == 0 ? std::optional<QString>(QStringLiteral("c")) : std::nullopt));
  }
  // One object serves all the queries, so each answer may build on the one before; a new object
  // per query would not test that.
  ProductSearch search(products);
  // The order is the point: "ab" to "abc" narrows, "abc" to "ab" must bring products back, and
  // "éÉ" to "É" replaces the text. "x" matches nothing, so the "" after it must recover from an
  // empty result. The second pass starts with "" again but with a category, so only the category
  // has changed.
  const char* typed[] = {"", "a", "ab", "abc", "ab", "", "é", "éÉ", "É", "sk", "sk-1", "sk-12", "sk-1", "x", ""};
  for (const bool withCategory : {false, true}) {
    for (const char* text : typed) {
      const ProductSearch::Filter filter{QString::fromUtf8(text),
                                         withCategory ? std::optional<QString>(QStringLiteral("c")) : std::nullopt,
                                         std::nullopt};
      EXPECT_EQ(search.filter(filter), plainSearch(products, filter)) << text << " " << withCategory;
    }
  }
}

TEST(ProductSearchTest, AProductReadAgainIsFoundAsItNowIs) {
  std::vector<Product> products = {item("Thé", "TH-1"), item("Café", "CF-1"), item("Jus", "cf-1", false)};
  ProductSearch search(products);
  EXPECT_EQ(search.skuMatches("Cf-1"), std::vector<int>{1}) << "an inactive product's SKU is not scanned";
  EXPECT_EQ(search.filter({"caf"}), std::vector<int>{1});
  EXPECT_EQ(search.filter({"CAFÉ"}), std::vector<int>{1}) << "case and accents do not count";
  EXPECT_EQ(search.filter({"the"}), std::vector<int>{0});

  // Position 1 gives up CF-1 while position 2 becomes active with it, so the same scan now finds 2
  // instead of 1. Both the old SKU and the old name must be forgotten: "caf" finds nothing further
  // down.
  search.update(1, item("Capuccino", "CP-2"));
  search.update(2, item("Jus", "cf-1"));
  EXPECT_EQ(search.skuMatches("CF-1"), std::vector<int>{2});
  EXPECT_TRUE(search.skuMatches("TH-9").empty());
  EXPECT_EQ(search.filter({"ca"}), std::vector<int>{1}) << "the narrowing starts again after a change";
  EXPECT_TRUE(search.filter({"caf"}).empty());
  // Two active products now share the SKU once case is ignored, and both are returned in list
  // order, although position 2 received it first.
  search.update(0, item("Thé", "CF-1"));
  EXPECT_EQ(search.skuMatches("cf-1"), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace zivora
