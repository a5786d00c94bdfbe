// A platform product in the form the catalogue import reads: active variants only, prices and image resolved.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace zivora {

struct StoreProduct;

struct LocalVariant {
  std::optional<QString> id;
  QString name;  // the option values joined by " / "
  std::optional<QString> sku;
  std::optional<double> price;  // the product's price when the variant has none
  std::optional<QString> image;
  int stock = 0;
  int warehouseStock = 0;
};

struct LocalProduct {
  QString id;
  QString name;
  QString slug;
  std::optional<QString> sku;
  std::optional<double> price;
  std::optional<double> promoPrice;
  std::optional<QString> image;  // the first image's address
  QString category;
  std::optional<QString> subcategory;
  bool isVariable = false;  // of type "variable" with at least one variant, active or not
  bool isRentable = false;
  std::optional<QString> rentalNote;
  int stock = 0;
  int warehouseStock = 0;
  std::vector<LocalVariant> variants;

  static LocalProduct fromStore(const StoreProduct& product);
};

}  // namespace zivora
