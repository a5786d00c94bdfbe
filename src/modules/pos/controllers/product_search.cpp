#include "modules/pos/controllers/product_search.h"

#include <algorithm>

namespace zivora::app {

ProductSearch::ProductSearch(const std::vector<Product>& products) {
  entries_.reserve(products.size());
  for (int i = 0; i < int(products.size()); ++i) {
    entries_.push_back(entryOf(products[size_t(i)]));
    if (entries_.back().active && !entries_.back().sku.isEmpty()) activeBySku_[entries_.back().sku].push_back(i);
  }
}

ProductSearch::Entry ProductSearch::entryOf(const Product& product) {
  return Entry{product.name.toLower(), product.sku.value_or(QString()).toLower(), product.isActiveInPos,
               product.category, product.subcategoryId};
}

void ProductSearch::update(int index, const Product& product) {
  if (index < 0 || index >= int(entries_.size())) return;
  Entry& entry = entries_[size_t(index)];
  if (entry.active && !entry.sku.isEmpty()) {
    auto found = activeBySku_.find(entry.sku);
    if (found != activeBySku_.end()) {
      std::erase(found.value(), index);
      if (found.value().empty()) activeBySku_.erase(found);
    }
  }
  entry = entryOf(product);
  if (entry.active && !entry.sku.isEmpty()) {
    std::vector<int>& same = activeBySku_[entry.sku];
    same.insert(std::upper_bound(same.begin(), same.end(), index), index);
  }
  last_.reset();
}

bool ProductSearch::keeps(const Entry& entry, const Filter& filter, const QString& query) const {
  if (!entry.active) return false;
  if (filter.categoryId && entry.category != filter.categoryId) return false;
  if (filter.subcategoryId && entry.subcategory != filter.subcategoryId) return false;
  return query.isEmpty() || entry.name.contains(query) || entry.sku.contains(query);
}

std::vector<int> ProductSearch::filter(const Filter& filter) {
  const QString query = filter.query.toLower();
  // A longer text holding the previous one keeps a part of the previous result.
  const bool narrows = last_ && last_->categoryId == filter.categoryId &&
                       last_->subcategoryId == filter.subcategoryId && query.contains(lastQuery_);
  std::vector<int> kept;
  if (narrows) {
    for (int index : lastResult_) {
      if (keeps(entries_[size_t(index)], filter, query)) kept.push_back(index);
    }
  } else {
    for (int index = 0; index < int(entries_.size()); ++index) {
      if (keeps(entries_[size_t(index)], filter, query)) kept.push_back(index);
    }
  }
  last_ = filter;
  lastQuery_ = query;
  lastResult_ = kept;
  return kept;
}

std::vector<int> ProductSearch::skuMatches(const QString& text) const {
  return activeBySku_.value(text.toLower());
}

}  // namespace zivora::app
