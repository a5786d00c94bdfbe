// What a catalogue push works on and gives back: the products to publish with their category choices, and the report.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"
#include "platform_client/models/category.h"

namespace zivora::app {

// One local category (the product's `category` text, trimmed; empty for the products without one).
struct CategoryChoice {
  QString name;
  int count = 0;
  // The platform main category chosen for it; the tab writes the user's pick here before the push.
  std::optional<QString> categoryId;
};

struct CataloguePlan {
  // The local top-level products the shop does not have yet, in storage order.
  std::vector<Product> products;
  // One per local category among `products`, largest count first.
  std::vector<CategoryChoice> choices;
  // The platform's main categories that have an id, in the platform's order.
  std::vector<Category> categories;
  // How many top-level products the till has, those already in the shop counted too.
  int tillProducts = 0;
};

struct PushReport {
  // Products created without any failure.
  int pushed = 0;
  // One line per failed product, in product order.
  QStringList errors;
};

}  // namespace zivora::app
