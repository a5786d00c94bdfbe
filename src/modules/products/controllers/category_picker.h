// The choice of a product's shop category and subcategory, with the creation of either; every choice is written at
// once to the product and all its variants.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/shop_categories_table.h"
#include "core/database/schema/tables/shop_subcategories_table.h"

namespace zivora {
class ApiService;
class DatabaseService;
}  // namespace zivora

namespace zivora::app {

// Each change reads what it needs, then writes the pair; a failure is told through `failed` and the
// card keeps what it shows. A write needs "products.edit" (fail closed).
class CategoryPicker : public QObject {
  Q_OBJECT

 public:
  using Permission = std::function<bool(const QString& key)>;

  // `api` is null when the program has no platform link service.
  CategoryPicker(DatabaseService& database, ApiService* api, Permission can, QString productId,
                 QObject* parent = nullptr);

  bool isLoaded() const { return loaded_; }
  const std::vector<ShopCategory>& categories() const { return categories_; }
  const std::vector<ShopSubcategory>& subcategories() const { return subcategories_; }
  const std::optional<QString>& category() const { return category_; }
  const std::optional<QString>& subcategory() const { return subcategory_; }
  // A linked shop takes its main categories from the platform: it creates none.
  bool canCreateCategory() const;

  void load();
  void chooseCategory(const QString& categoryId);
  // None is "Aucune".
  void chooseSubcategory(const std::optional<QString>& subcategoryId);
  // Names are trimmed; a blank one creates nothing.
  void createCategory(const QString& name);
  void createSubcategory(const QString& name);

 signals:
  void changed();
  void failed(const QString& title, const QString& message);

 private:
  struct Read {
    std::vector<ShopCategory> categories;
    std::vector<ShopSubcategory> subcategories;
    std::optional<QString> category;
    std::optional<QString> subcategory;
  };
  // Runs the step (which gives the categories and the pair chosen), reads the chosen category's
  // subcategories, writes the pair when `write`, then shows it.
  void run(std::function<Read(DatabaseService&)> step, bool write);
  bool allowed() const;

  DatabaseService& database_;
  ApiService* api_;
  Permission can_;
  QString productId_;
  bool loaded_ = false;
  std::vector<ShopCategory> categories_;
  std::vector<ShopSubcategory> subcategories_;
  std::optional<QString> category_;
  std::optional<QString> subcategory_;
};

}  // namespace zivora::app
