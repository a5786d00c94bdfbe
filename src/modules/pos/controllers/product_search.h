// The till's product list narrowed as the cashier types: active products whose name or SKU holds the text, in the chosen category and subcategory; and the SKU a barcode scanner reads.
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"

namespace zivora::app {

// Built once per product list: every name and SKU folded for searching into one text, and every
// category and subcategory into a number, so that a keystroke reads memory in order and compares
// nothing else; a text that extends the previous one narrows the previous result instead of the
// whole list. Results are indexes into the list, in its order.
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
  // folded name or SKU holds the folded query (every one for an empty query): case and accents
  // do not count.
  std::vector<int> filter(const Filter& filter);
  // The products active at the till whose SKU equals the text, ignoring case and accents.
  std::vector<int> skuMatches(const QString& text) const;

 private:
  // Where the product's name and SKU stand in `text_`, and its category and subcategory codes
  // (0 for none).
  struct Entry {
    qsizetype name = 0;
    qsizetype nameLength = 0;
    qsizetype sku = 0;
    qsizetype skuLength = 0;
    int category = 0;
    int subcategory = 0;
    bool active = false;
  };
  Entry entryOf(const Product& product);
  int codeOf(const std::optional<QString>& id);
  // The code of a chosen category or subcategory; -1 for one no product names.
  int chosen(const std::optional<QString>& id) const;
  QStringView skuOf(const Entry& entry) const { return QStringView(text_).sliced(entry.sku, entry.skuLength); }
  void index(int position);
  void unindex(int position);

  QString text_;
  std::vector<Entry> entries_;
  QHash<QString, int> codes_;
  QHash<QString, std::vector<int>> activeBySku_;
  // The last filter and its result, while they stand for the current list.
  std::optional<Filter> last_;
  QString lastQuery_;
  std::vector<int> lastResult_;
};

}  // namespace zivora::app
