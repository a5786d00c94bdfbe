// The shop's categories and subcategories, their assignment to products, and their exchange with the online platform.
#pragma once

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/database/schema/tables/shop_categories_table.h"
#include "core/database/schema/tables/shop_subcategories_table.h"
#include "modules/pos/repositories/till_categories.h"

namespace zivora {

class DatabaseService;
class ZivoraClient;

namespace app {

// Stateless; every call fetches the open database when it runs and fails with
// StateError("Database not initialized") while none is open. Lists and writes block and may run
// on any thread.
class ShopCategoryRepository : public TillCategories {
 public:
  explicit ShopCategoryRepository(DatabaseService& database);

  // Every category, by sort order then name.
  std::vector<ShopCategory> categories() const;
  // The active subcategories of that category (of every category without one), by sort order then name.
  std::vector<ShopSubcategory> subcategories(const std::optional<QString>& categoryId) const;
  std::vector<ShopSubcategory> subcategories() const override;
  // The categories, in the order of categories(), that a top-level product active at the till names.
  std::vector<ShopCategory> usedCategories() const override;

  // A category of this shop's own: a new id, the trimmed name, sort order 0. Gives the id.
  QString createCategory(const QString& name) const;
  // A subcategory waiting to be sent to the platform: a new id, the trimmed name. Gives the id.
  QString createSubcategory(const QString& name, const QString& categoryId) const;
  // Writes both columns (none clears) on the product and on every variant of it.
  void assign(const QString& productId, const std::optional<QString>& categoryId,
              const std::optional<QString>& subcategoryId) const;

  // The exchange with the platform: its categories copied in (rows of the same id replaced, none
  // deleted); each pending subcategory of a platform category sent, its products moved to the
  // platform's id and the local row dropped; then the platform's subcategories copied in. Requests
  // start on the UI thread (the client's), database steps run on the database threads. Fails with the first error
  // met; what earlier steps wrote stays. The platform's id of a sent subcategory is stored before
  // its products move, so a retry after a failure in between moves them without sending it again.
  QFuture<void> syncWithZivora(std::shared_ptr<ZivoraClient> client) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
