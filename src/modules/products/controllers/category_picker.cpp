/*
 * Keeps a product's category and subcategory choice in step with the database. Every load, choice
 * and creation goes through run(): the caller supplies a step that returns the wanted state, and
 * run() completes it, stores it when asked to write, and publishes it. The fields change only when
 * that work succeeds, followed by changed(); a failure emits failed() and leaves them as they
 * were.
 */
#include "modules/products/controllers/category_picker.h"

#include <QDebug>
#include <algorithm>

#include "core/sync/api_service.h"
#include "core/utils/run_in_background.h"
#include "modules/catalogue/repositories/shop_category_repository.h"
#include "modules/products/controllers/product_editor.h"
#include "modules/products/repositories/product_repository.h"

namespace zivora::app {

CategoryPicker::CategoryPicker(DatabaseService& database, ApiService* api, Permission can, QString productId,
                               QObject* parent)
    : QObject(parent), database_(database), api_(api), can_(std::move(can)), productId_(std::move(productId)) {}

// Categories can be created here only while no API service is configured; a null api_ counts as
// not configured.
bool CategoryPicker::canCreateCategory() const { return !(api_ && api_->isConfigured()); }

bool CategoryPicker::allowed() const { return ProductEditor::mayEdit(can_); }

// With write set, the edit permission is checked before the step runs, so a refused creation
// inserts nothing. Steps may leave subcategories empty, since the list is always filled in here
// from the category.
void CategoryPicker::run(std::function<Read(DatabaseService&)> step, bool write) {
  if (write && !allowed()) {
    qWarning().noquote() << "[PRODUCTS] Category change refused: products.edit";
    return;
  }
  // The work takes copies and the database reference, and leaves the picker's own fields to the
  // callbacks.
  runInBackground(
      this,
      [&database = database_, step = std::move(step), write, id = productId_] {
        Read read = step(database);
        const ShopCategoryRepository repository(database);
        // The subcategories of the category; the subcategory stays only when it is one of them.
        read.subcategories = read.category ? repository.subcategories(read.category) : std::vector<ShopSubcategory>{};
        // Moving from category A with subcategory a1 to category B finds no a1 in B's list, so the
        // subcategory is cleared. Without a category the list is empty and the subcategory is
        // dropped too.
        if (std::none_of(read.subcategories.begin(), read.subcategories.end(),
                         [&](const ShopSubcategory& sub) { return sub.id == read.subcategory; })) {
          read.subcategory.reset();
        }
        // Comes after the check above, so the stored subcategory belongs to the stored category.
        if (write) repository.assign(id, read.category, read.subcategory);
        return read;
      },
      [this](const Read& read) {
        categories_ = read.categories;
        subcategories_ = read.subcategories;
        category_ = read.category;
        subcategory_ = read.subcategory;
        loaded_ = true;
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        emit failed(QStringLiteral("Erreur"), failure.screenText(QStringLiteral("[PRODUCTS] Category change failed")));
      });
}

void CategoryPicker::load() {
  run(
      [id = productId_](DatabaseService& database) {
        Read read;
        const std::optional<Product> product = ProductRepository(database).product(id);
        read.categories = ShopCategoryRepository(database).categories();
        // A category that is no longer in the list is shown as none; loading does not write, so
        // the product's row keeps its value.
        if (product && product->category &&
            std::any_of(read.categories.begin(), read.categories.end(),
                        [&](const ShopCategory& category) { return category.id == *product->category; })) {
          read.category = product->category;
        }
        // Taken as stored, because run() drops it if it does not fit the category.
        if (product) read.subcategory = product->subcategoryId;
        return read;
      },
      false);
}

void CategoryPicker::chooseCategory(const QString& categoryId) {
  // Carries the current subcategory along and relies on run() to clear it when the new category
  // lacks it.
  run(
      [categoryId, categories = categories_, subcategory = subcategory_](DatabaseService&) {
        return Read{categories, {}, categoryId, subcategory};
      },
      true);
}

// An empty value removes the subcategory and keeps the category.
void CategoryPicker::chooseSubcategory(const std::optional<QString>& subcategoryId) {
  run(
      [categories = categories_, category = category_, subcategoryId](DatabaseService&) {
        return Read{categories, {}, category, subcategoryId};
      },
      true);
}

void CategoryPicker::createCategory(const QString& name) {
  if (name.trimmed().isEmpty() || !canCreateCategory()) return;
  run(
      [name](DatabaseService& database) {
        const ShopCategoryRepository repository(database);
        const QString id = repository.createCategory(name);
        // The categories are read again so that the new one is in the list; it starts without a
        // subcategory.
        return Read{repository.categories(), {}, id, std::nullopt};
      },
      true);
}

void CategoryPicker::createSubcategory(const QString& name) {
  // A subcategory needs a parent, and this check is also what makes dereferencing category_ below
  // valid.
  if (name.trimmed().isEmpty() || !category_) return;
  run(
      [name, categories = categories_, category = *category_](DatabaseService& database) {
        // Inserted before run() reads the subcategories, so the new id is found among them and
        // stays selected.
        const QString id = ShopCategoryRepository(database).createSubcategory(name, category);
        return Read{categories, {}, category, id};
      },
      true);
}

}  // namespace zivora::app
