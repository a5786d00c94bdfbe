/*
 * Keeps a folded copy of the product list in one string and answers typed searches and SKU lookups
 * with positions in that list. Entries hold offsets into the string, and filter scans them or,
 * when it can, just the previous result. The SKU table holds active products with a SKU, and
 * update has to keep it in step with the entries and drop the remembered result.
 */
#include "modules/pos/controllers/product_search.h"

#include <algorithm>
#include <string_view>

#include "core/utils/search_fold.h"

namespace zivora::app {

namespace {

// Inlined over the bare UTF-16 text: a product's name or SKU is short, and a keystroke runs this
// once or twice per product.
bool holds(QStringView text, std::u16string_view query) {
  // The length bounds the search to this slice. Name and SKU stand side by side in the text, so
  // with "cola" and "12" the query "a1" must match neither.
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())).find(query) !=
         std::u16string_view::npos;
}

}  // namespace

ProductSearch::ProductSearch(const std::vector<Product>& products) {
  entries_.reserve(products.size());
  for (const Product& product : products) entries_.push_back(entryOf(product));
  for (int i = 0; i < int(entries_.size()); ++i) index(i);
}

ProductSearch::Entry ProductSearch::entryOf(const Product& product) {
  Entry entry;
  // Offsets are stored rather than views because appending may move the string's memory.
  entry.name = text_.size();
  text_ += SearchFold::fold(product.name);
  entry.nameLength = text_.size() - entry.name;
  entry.sku = text_.size();
  text_ += SearchFold::fold(product.sku.value_or(QString()));
  entry.skuLength = text_.size() - entry.sku;
  entry.category = codeOf(product.category);
  entry.subcategory = codeOf(product.subcategoryId);
  entry.active = product.isActiveInPos;
  return entry;
}

int ProductSearch::codeOf(const std::optional<QString>& id) {
  if (!id) return 0;
  const auto found = codes_.constFind(*id);
  if (found != codes_.constEnd()) return *found;
  // Codes start at 1, since 0 means none, and are never removed, so the size plus one is always
  // unused. Categories and subcategories share the table, which is harmless as each is compared in
  // its own field.
  const int code = int(codes_.size()) + 1;
  codes_.insert(*id, code);
  return code;
}

// An unknown id gives -1, which no entry carries, so the filter finds nothing; 0 would match the
// products without a category.
int ProductSearch::chosen(const std::optional<QString>& id) const { return id ? codes_.value(*id, -1) : 0; }

void ProductSearch::index(int position) {
  const Entry& entry = entries_[size_t(position)];
  if (!entry.active || entry.skuLength == 0) return;
  std::vector<int>& same = activeBySku_[skuOf(entry).toString()];
  // Inserting at the upper bound keeps positions ascending, so products sharing a SKU stay in list
  // order even after an update.
  same.insert(std::upper_bound(same.begin(), same.end(), position), position);
}

void ProductSearch::unindex(int position) {
  const Entry& entry = entries_[size_t(position)];
  if (!entry.active || entry.skuLength == 0) return;
  const auto found = activeBySku_.find(skuOf(entry).toString());
  if (found == activeBySku_.end()) return;
  std::erase(found.value(), position);
  if (found.value().empty()) activeBySku_.erase(found);
}

// The new name and SKU go at the end of the text; what the old ones took is left unused.
void ProductSearch::update(int position, const Product& product) {
  if (position < 0 || position >= int(entries_.size())) return;
  // Must run before the entry is replaced: it finds the old SKU and active flag through the old
  // entry.
  unindex(position);
  entries_[size_t(position)] = entryOf(product);
  index(position);
  // A changed product may now match a query that left it out, so the next filter has to scan the
  // whole list.
  last_.reset();
}

std::vector<int> ProductSearch::filter(const Filter& filter) {
  const QString query = SearchFold::fold(filter.query);
  const int category = chosen(filter.categoryId);
  const int subcategory = chosen(filter.subcategoryId);
  const QStringView text(text_);
  const std::u16string_view needle(reinterpret_cast<const char16_t*>(query.utf16()), size_t(query.size()));
  const auto keeps = [&](const Entry& entry) {
    if (!entry.active) return false;
    if (filter.categoryId && entry.category != category) return false;
    if (filter.subcategoryId && entry.subcategory != subcategory) return false;
    return needle.empty() || holds(text.sliced(entry.name, entry.nameLength), needle) ||
           holds(text.sliced(entry.sku, entry.skuLength), needle);
  };
  // A longer text holding the previous one keeps a part of the previous result.
  const bool narrows = last_ && last_->categoryId == filter.categoryId &&
                       last_->subcategoryId == filter.subcategoryId && query.contains(lastQuery_);
  std::vector<int> kept;
  if (narrows) {
    // Going from "caf" to "cafe" rechecks just the earlier matches; deleting back to "caf" does
    // not contain "cafe" and scans everything.
    for (int position : lastResult_) {
      if (keeps(entries_[size_t(position)])) kept.push_back(position);
    }
  } else {
    kept.reserve(entries_.size());
    for (int position = 0; position < int(entries_.size()); ++position) {
      if (keeps(entries_[size_t(position)])) kept.push_back(position);
    }
  }
  last_ = filter;
  lastQuery_ = query;
  lastResult_ = kept;
  return kept;
}

std::vector<int> ProductSearch::skuMatches(const QString& text) const {
  return activeBySku_.value(SearchFold::fold(text));
}

}  // namespace zivora::app
