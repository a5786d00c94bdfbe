/*
 * Feeds the raw materials screens from lists held in memory and sends their changes to the
 * database in the background. load() reads everything into one Snapshot, copies it to the members
 * and lets filter() derive the shown lists and emit changed. The save methods go through write(),
 * which calls the repository and, on success, loads again, so the members are not patched by hand.
 * Costs, stock value and the buying list are computed on demand from the materials last loaded.
 */
#include "modules/raw_materials/controllers/raw_materials_controller.h"

#include <QPointer>
#include <algorithm>

#include "core/database/database_service.h"

namespace zivora::app {

namespace {

const QString errorTitle = QStringLiteral("Erreur");

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[RAW_MATERIALS] %1 failed").arg(what));
}

// Ignores case and matches anywhere in the name; an empty search keeps everything.
bool holds(const QString& name, const QString& search) {
  return search.isEmpty() || name.toLower().contains(search.toLower());
}

// Filled by the background call without touching the controller, then handed over whole, so the
// lists on screen come from the same load.
struct Snapshot {
  std::vector<RawMaterial> materials;
  std::vector<SlipView> slips;
  std::vector<Product> products;
  QHash<QString, std::vector<ProductRecipe>> recipes;
  QHash<QString, double> consumption;
};

}  // namespace

// Without a clock the system time is used. `userName` may be empty too; createSlip() tests it
// before calling it.
RawMaterialsController::RawMaterialsController(DatabaseService& database, UserName userName, Clock clock, QObject* parent)
    : QObject(parent),
      database_(database),
      userName_(std::move(userName)),
      clock_(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)) {}

// Works on the lists already in memory, without a new read of the database.
void RawMaterialsController::setSearch(const QString& text) {
  search_ = text;
  filter();
}

// A threshold of 0 means no alert, even when the stock is at 0. Reaching the threshold is enough:
// with a threshold of 5, a stock of 5 is low.
bool RawMaterialsController::isLow(const RawMaterial& material) {
  return material.alertThreshold > 0 && material.stock <= material.alertThreshold;
}

// The promotional price wins whenever it is set, even at 0; then comes the normal price, and 0
// when there is neither.
double RawMaterialsController::priceBasis(const Product& product) {
  return product.promoPrice.value_or(product.price.value_or(0));
}

std::vector<RawMaterial> RawMaterialsController::activeMaterials() const {
  std::vector<RawMaterial> active;
  std::copy_if(materials_.begin(), materials_.end(), std::back_inserter(active),
               [](const RawMaterial& material) { return material.isActive; });
  return active;
}

std::vector<RawMaterial> RawMaterialsController::buyingList() const {
  std::vector<RawMaterial> low;
  std::copy_if(materials_.begin(), materials_.end(), std::back_inserter(low),
               [](const RawMaterial& material) { return material.isActive && isLow(material); });
  return low;
}

// Stocks at or below zero are left out, so a shortage does not lower the value of the rest: 10
// units at 50 and -4 at 100 make 500, not 100. Inactive materials count as well.
double RawMaterialsController::stockValue() const {
  double value = 0;
  for (const RawMaterial& material : materials_) {
    if (material.stock > 0) value += material.stock * material.unitCost;
  }
  return value;
}

// Returns a copy, which stays valid when a later load replaces the list; an unknown id gives
// nothing.
std::optional<RawMaterial> RawMaterialsController::material(const QString& id) const {
  const auto found = std::find_if(materials_.begin(), materials_.end(), [&](const RawMaterial& each) { return each.id == id; });
  if (found == materials_.end()) return std::nullopt;
  return *found;
}

// Uses the unit costs last loaded: 0.5 at 200 and 2 at 30 make 160. A line whose material is not
// in the list adds nothing, so the total is then too low rather than an error.
double RawMaterialsController::recipeCost(const std::vector<ProductRecipe>& lines) const {
  double cost = 0;
  for (const ProductRecipe& line : lines) {
    if (const auto used = material(line.materialId)) cost += line.quantity * used->unitCost;
  }
  return cost;
}

// Starts again from the full lists each time, so a shorter search brings back what a longer one
// had hidden.
void RawMaterialsController::filter() {
  shownMaterials_.clear();
  std::copy_if(materials_.begin(), materials_.end(), std::back_inserter(shownMaterials_),
               [this](const RawMaterial& material) { return holds(material.name, search_); });
  shownProducts_.clear();
  std::copy_if(products_.begin(), products_.end(), std::back_inserter(shownProducts_),
               [this](const Product& product) { return holds(product.name, search_); });
  // Products with a recipe come first. The partition is stable, so each group keeps the order by
  // name set in load().
  std::stable_partition(shownProducts_.begin(), shownProducts_.end(),
                        [this](const Product& product) { return recipes_.contains(product.id); });
  emit changed();
}

void RawMaterialsController::load() {
  // The background call captures the database and the time, not the controller, so it cannot read
  // members while they change. The clock is read here, before the work starts.
  loads_.run(
      this,
      [&database = database_, now = clock_()] {
        RawMaterialRepository store(database);
        Snapshot snapshot{.materials = store.materials(),
                          .slips = store.slips(),
                          .products = database.getProductsWithoutPictures(),
                          .recipes = store.allRecipes(),
                          .consumption = store.consumption(now.addSecs(-kConsumptionSpanSeconds), now)};
        // QString's < compares character codes, not a French alphabetical order: "Zeste" comes
        // before "abricot".
        std::stable_sort(snapshot.products.begin(), snapshot.products.end(),
                         [](const Product& a, const Product& b) { return a.name < b.name; });
        return snapshot;
      },
      [this](const Snapshot& snapshot) {
        materials_ = snapshot.materials;
        slips_ = snapshot.slips;
        products_ = snapshot.products;
        recipes_ = snapshot.recipes;
        consumption_ = snapshot.consumption;
        // The loading flag and the error are reset before filter(), because it emits changed and
        // the listeners must find the new state.
        loading_ = false;
        loadError_.reset();
        filter();
      },
      // The previous content stays.
      [this](const BackgroundFailure& failure) {
        loading_ = false;
        loadError_ = reported(QStringLiteral("Loading the raw materials"), failure);
        // changed lets the page leave its loading state and find loadError_; failed then carries
        // the same text as a message.
        emit changed();
        emit failed(errorTitle, *loadError_);
      });
}

// The suppliers go straight to `done`; the controller keeps none, so each call reads them again.
void RawMaterialsController::loadSuppliers(QObject* receiver, std::function<void(const std::vector<Supplier>&)> done) {
  runInBackground(
      {receiver, this}, [&database = database_] { return database.getAllSuppliers(); }, std::move(done),
      [this](const BackgroundFailure& failure) {
        emit failed(errorTitle, reported(QStringLiteral("Loading the suppliers"), failure));
      });
}

// Common path of the writes. `call` runs in the background with a repository built there, so what
// it needs must be captured by value. A failure does not reload.
void RawMaterialsController::write(QObject* receiver, std::function<void(RawMaterialRepository&)> call,
                                   std::function<void()> done, Failed failed, const QString& what) {
  // The page reloads even when the dialog was closed meanwhile.
  runInBackground(
      this,
      [&database = database_, call = std::move(call)] {
        RawMaterialRepository store(database);
        call(store);
      },
      [this, receiver = QPointer<QObject>(receiver), done = std::move(done)] {
        // The receiver may have been deleted during the write, and the QPointer is then null.
        // `done` runs before load(), so it still sees the lists from before the change.
        if (receiver) done();
        load();
      },
      [receiver = QPointer<QObject>(receiver), failed = std::move(failed), what](const BackgroundFailure& failure) {
        // Called before the receiver is tested, so the failure is still reported to the log when
        // nobody is left to show it.
        const QString shown = reported(what, failure);
        if (receiver) failed(shown);
      });
}

void RawMaterialsController::saveMaterial(const std::optional<QString>& materialId, std::optional<double> initialStock,
                                          const RawMaterialRepository::MaterialFields& fields, QObject* receiver,
                                          std::function<void()> done, Failed failed) {
  write(
      receiver, [materialId, initialStock, fields](RawMaterialRepository& store) { store.saveMaterial(materialId, initialStock, fields); },
      std::move(done), std::move(failed), QStringLiteral("Saving a raw material"));
}

// The user's name is read while the capture is built, on the caller's side and at the time of the
// request, not later in the background. Without a userName_ the slip has no author.
void RawMaterialsController::createSlip(const std::vector<SlipLine>& lines, const std::optional<QString>& notes,
                                        const std::optional<QString>& supplierId, const QString& type, QObject* receiver,
                                        std::function<void()> done, Failed failed) {
  write(
      receiver,
      [lines, notes, supplierId, type, createdBy = userName_ ? std::optional<QString>(userName_()) : std::nullopt](
          RawMaterialRepository& store) { store.createSlip(lines, notes, supplierId, type, createdBy); },
      std::move(done), std::move(failed), QStringLiteral("Writing a slip"));
}

void RawMaterialsController::saveRecipe(const QString& productId, const std::vector<RecipeLine>& lines, QObject* receiver,
                                        std::function<void()> done, Failed failed) {
  write(
      receiver, [productId, lines](RawMaterialRepository& store) { store.saveRecipe(productId, lines); }, std::move(done),
      std::move(failed), QStringLiteral("Saving a recipe"));
}

// `counted` is passed on as it is; no difference is worked out here from the loaded stock, which
// may be older than the database.
void RawMaterialsController::adjust(const QString& materialId, double counted, QObject* receiver,
                                    std::function<void()> done, Failed failed) {
  write(
      receiver, [materialId, counted](RawMaterialRepository& store) { store.adjustTo(materialId, counted); },
      std::move(done), std::move(failed), QStringLiteral("Correcting a stock"));
}

// The new flag is the opposite of the one in the given copy, so calling twice with the same copy
// sets the same value twice. The controller is its own receiver, and the reload alone shows the
// result.
void RawMaterialsController::toggleActive(const RawMaterial& material, Failed failed) {
  write(
      this, [id = material.id, active = !material.isActive](RawMaterialRepository& store) { store.setActive(id, active); },
      [] {}, std::move(failed), QStringLiteral("Changing a raw material's flag"));
}

}  // namespace zivora::app
