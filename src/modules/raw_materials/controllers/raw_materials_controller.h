// The raw materials page's state and actions: materials, slips, recipes and 30-day consumption, their figures, and every write of the dialogs.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"
#include "core/database/schema/tables/suppliers_table.h"
#include "core/utils/latest_request.h"
#include "modules/raw_materials/repositories/raw_material_repository.h"

namespace zivora {

class DatabaseService;

namespace app {

// Holds no widget; reads and writes run off the UI thread, and every write that succeeds reloads
// the whole page. A failed write reaches `failed` with its text and changes nothing. `done` and
// `failed` run only while the `receiver` given with them lives.
class RawMaterialsController : public QObject {
  Q_OBJECT

 public:
  using Failed = std::function<void(const QString& failure)>;
  using UserName = std::function<QString()>;
  using Clock = std::function<QDateTime()>;

  static constexpr qint64 kConsumptionSpanSeconds = 2592000;

  // `userName` names the signer of a slip; `clock` gives "now" (the system clock when empty).
  RawMaterialsController(DatabaseService& database, UserName userName, Clock clock = {}, QObject* parent = nullptr);

  bool isLoading() const { return loading_; }
  // What the screen says of the last read of the lists, when it failed.
  const std::optional<QString>& loadError() const { return loadError_; }
  const std::vector<RawMaterial>& materials() const { return materials_; }
  const std::vector<SlipView>& slips() const { return slips_; }
  // Top-level products by name.
  const std::vector<Product>& products() const { return products_; }
  const QHash<QString, std::vector<ProductRecipe>>& recipes() const { return recipes_; }
  // What sales used of each material in the last 30 days.
  double consumed(const QString& materialId) const { return consumption_.value(materialId); }
  const QString& search() const { return search_; }
  void setSearch(const QString& text);

  // A threshold above 0 and a stock at or below it.
  static bool isLow(const RawMaterial& material);
  // The promotional price when there is one, else the price, else 0.
  static double priceBasis(const Product& product);
  std::vector<RawMaterial> activeMaterials() const;
  // The active low materials, by name.
  std::vector<RawMaterial> buyingList() const;
  // Stock times unit cost over every material whose stock is above 0.
  double stockValue() const;
  std::optional<RawMaterial> material(const QString& id) const;
  // Quantity times the unit cost of the line's material; a material not found counts 0.
  double recipeCost(const std::vector<ProductRecipe>& lines) const;
  // The materials whose name holds the search text (any case).
  const std::vector<RawMaterial>& shownMaterials() const { return shownMaterials_; }
  // The products whose name holds the search text: those with a recipe first, each group by name.
  const std::vector<Product>& shownProducts() const { return shownProducts_; }

  // A failed read keeps what is shown and is told through `failed`, as is one of the suppliers.
  void load();
  void loadSuppliers(QObject* receiver, std::function<void(const std::vector<Supplier>&)> done);

  void saveMaterial(const std::optional<QString>& materialId, std::optional<double> initialStock,
                    const RawMaterialRepository::MaterialFields& fields, QObject* receiver, std::function<void()> done,
                    Failed failed);
  void createSlip(const std::vector<SlipLine>& lines, const std::optional<QString>& notes,
                  const std::optional<QString>& supplierId, const QString& type, QObject* receiver,
                  std::function<void()> done, Failed failed);
  void saveRecipe(const QString& productId, const std::vector<RecipeLine>& lines, QObject* receiver,
                  std::function<void()> done, Failed failed);
  void adjust(const QString& materialId, double counted, QObject* receiver, std::function<void()> done, Failed failed);
  void toggleActive(const RawMaterial& material, Failed failed);

 signals:
  void changed();
  void failed(const QString& title, const QString& message);

 private:
  // The shown lists follow the data and the search text.
  void filter();
  void write(QObject* receiver, std::function<void(RawMaterialRepository&)> call, std::function<void()> done,
             Failed failed, const QString& what);

  DatabaseService& database_;
  UserName userName_;
  Clock clock_;
  LatestRequest loads_;
  bool loading_ = true;
  std::optional<QString> loadError_;
  std::vector<RawMaterial> materials_;
  std::vector<SlipView> slips_;
  std::vector<Product> products_;
  QHash<QString, std::vector<ProductRecipe>> recipes_;
  QHash<QString, double> consumption_;
  QString search_;
  std::vector<RawMaterial> shownMaterials_;
  std::vector<Product> shownProducts_;
};

}  // namespace app
}  // namespace zivora
