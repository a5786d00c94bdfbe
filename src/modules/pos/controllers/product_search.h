// The till's product list narrowed as the cashier types: active products whose name or SKU holds the text, in the chosen category and subcategory; and the SKU a barcode scanner reads.
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"

namespace zivora::app {

// Built once per product list, with every name and SKU already lower-cased, so a keystroke
// compares and copies nothing else; a text that extends the previous one narrows the previous
// result instead of the whole list. Results are indexes into the list, in its order.
class ProductSearch {
 public:
  struct Filter {
    // As typed: not trimmed.
    QString query{};
    std::optional<QString> categoryId{};
    std::optional<QString> subcategoryId{};
  };

  ProductSearch() = default;
  explicit ProductSearch(const std::vector<Product>& products);

  // Takes the product at that index as read again.
  void update(int index, const Product& product);

  // The products active at the till, of the category and subcategory when chosen, whose
  // lower-cased name or SKU holds the lower-cased query (every one for an empty query).
  std::vector<int> filter(const Filter& filter);
  // The products active at the till whose SKU equals the text, ignoring case.
  std::vector<int> skuMatches(const QString& text) const;

 private:
  struct Entry {
    QString name;
    QString sku;
    bool active = false;
    std::optional<QString> category;
    std::optional<QString> subcategory;
  };
  static Entry entryOf(const Product& product);
  bool keeps(const Entry& entry, const Filter& filter, const QString& query) const;

  std::vector<Entry> entries_;
  QHash<QString, std::vector<int>> activeBySku_;
  // The last filter and its result, while they stand for the current list.
  std::optional<Filter> last_;
  QString lastQuery_;
  std::vector<int> lastResult_;
};

}  // namespace zivora::app
