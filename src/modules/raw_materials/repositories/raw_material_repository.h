// Raw materials, their stock slips and movements, and the product recipes that sales consume them by.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/product_recipes_table.h"
#include "core/database/schema/tables/raw_materials_table.h"
#include "modules/raw_materials/repositories/material_lines.h"
#include "modules/raw_materials/repositories/slip_view.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless; every call fetches the open database when it runs and fails with
// StateError("Database not initialized") while none is open. Blocking; any thread. A material's
// stock only changes with a movement, by its signed amount, in the same locked block, so it is
// always the sum of its movements; the consumption of a sale is written by the sale itself
// (RecipeConsumption).
class RawMaterialRepository {
 public:
  // Fields of a material as its dialog gives them.
  struct MaterialFields {
    QString name;
    QString unit;
    double alertThreshold = 0;
    double unitCost = 0;
  };

  explicit RawMaterialRepository(DatabaseService& database);

  // "Bon d’entrée", "Bon de sortie", "Bon de retour"; any other type as it is.
  static QString slipLabel(const QString& type);

  // Every material, active or not, by name.
  std::vector<RawMaterial> materials() const;
  // The 300 newest slips, newest first, each with its movements.
  std::vector<SlipView> slips() const;
  QHash<QString, std::vector<ProductRecipe>> allRecipes() const;
  // What sales used up between the two moments (both included), by material, as positive amounts.
  QHash<QString, double> consumption(const QDateTime& from, const QDateTime& to) const;

  void setActive(const QString& materialId, bool active) const;
  // Moves the stock by the counted quantity minus the stock ("adjust"); nothing when they are
  // equal. Throws std::invalid_argument, writing nothing, for a material that does not exist.
  void adjustTo(const QString& materialId, double counted) const;
  // A new material (no id) starts at 0 and, with an initial stock other than 0, gets it as an
  // "adjust" movement at its unit cost; an existing one gets its fields, never its stock or flag.
  // Gives the material's id.
  QString saveMaterial(const std::optional<QString>& materialId, std::optional<double> initialStock,
                       const MaterialFields& fields) const;
  // The slip "in", "out" or "return" with its reference ("BE-0001", "BS-…", "BR-…") and one
  // movement per line above 0 (added for "in", taken otherwise); an entry line's unit cost above 0
  // becomes the material's. Gives the slip's id.
  QString createSlip(const std::vector<SlipLine>& lines, const std::optional<QString>& notes,
                     const std::optional<QString>& supplierId, const QString& type,
                     const std::optional<QString>& createdBy) const;
  // Replaces the product's recipe by the lines above 0; none left removes it.
  void saveRecipe(const QString& productId, const std::vector<RecipeLine>& lines) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
