// The shop categories and subcategories that the till's category bar offers.
#pragma once

#include <vector>

#include "core/database/schema/tables/shop_categories_table.h"
#include "core/database/schema/tables/shop_subcategories_table.h"

namespace zivora::app {

// Implemented by the catalogue's category repository, which hands it to the till; without it the
// till offers no category filter. Every call blocks until answered and may run on any thread.
class TillCategories {
 public:
  virtual ~TillCategories() = default;

  // The categories named by at least one top-level product active at the till, in the
  // catalogue's order.
  virtual std::vector<ShopCategory> usedCategories() const = 0;
  // The active subcategories of every category, by sort order then name.
  virtual std::vector<ShopSubcategory> subcategories() const = 0;
};

}  // namespace zivora::app
