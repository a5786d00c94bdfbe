/*
 * Holds the state behind the product list and runs its reads in the background. start(), load()
 * and search() all end in read(), which fetches the first page for the text in force and hands the
 * model a function for the pages after it. State is updated before changed() is emitted, so a slot
 * that asks the getters sees the new values. The controller also makes the dialogs' state objects,
 * passing them the same database and permission check.
 */
#include "modules/products/controllers/product_list_controller.h"

#include "core/utils/run_in_background.h"
#include "modules/products/repositories/product_list_repository.h"
#include "modules/products/repositories/product_repository.h"

namespace zivora::app {

namespace {

// Twice the drawn side, for sharp pictures on high-density screens.
constexpr int thumbnailSide = 80;

const QString errorTitle = QStringLiteral("Erreur");

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[PRODUCTS] %1 failed").arg(what));
}

}  // namespace

ProductListController::ProductListController(DatabaseService& database, PictureLoader& loader, ApiService* api,
                                             Permission can, TillReload tillReload, QObject* parent)
    : QObject(parent),
      database_(database),
      api_(api),
      can_(std::move(can)),
      tillReload_(std::move(tillReload)),
      thumbnails_(database, loader, thumbnailSide) {
  // Pages after the first are fetched by the model, outside read(), so their failures come by this
  // signal. They are told through failed() but leave loadError_ alone.
  connect(&model_, &ProductTableModel::pageFailed, this, [this](const BackgroundFailure& failure) {
    emit failed(errorTitle, reported(QStringLiteral("Reading a page of the products"), failure));
  });
}

bool ProductListController::canEdit() const { return ProductEditor::mayEdit(can_); }

void ProductListController::openEdit(const QString& productId) {
  runInBackground(
      this, [&database = database_, productId] { return ProductRepository(database).product(productId); },
      [this](const std::optional<Product>& product) {
        // A row that no longer exists gives no product; then neither editReady nor failed is sent.
        if (product) emit editReady(*product);
      },
      [this](const BackgroundFailure& failure) {
        emit failed(errorTitle, reported(QStringLiteral("Reading a product"), failure));
      });
}

std::unique_ptr<ProductEditor> ProductListController::editor(std::optional<Product> product) {
  return std::make_unique<ProductEditor>(database_, can_, std::move(product));
}

std::unique_ptr<ProductOptions> ProductListController::options(const QString& productId) {
  return std::make_unique<ProductOptions>(database_, api_, can_, productId);
}

std::unique_ptr<CategoryPicker> ProductListController::categoryPicker(const QString& productId) {
  return std::make_unique<CategoryPicker>(database_, api_, can_, productId);
}

void ProductListController::start() {
  // Emptied directly, not through search(), which would start a read just before load() starts its
  // own.
  search_.clear();
  load();
}

void ProductListController::search(const QString& text) {
  search_ = text;
  read();
}

void ProductListController::load() {
  read();
  // Called once the list read is started, without waiting for its end or its success; an empty
  // function is skipped.
  if (tillReload_) tillReload_();
}

void ProductListController::read() {
  loading_ = true;
  emit changed();
  // This copy ties the first page and those after it to one text, even when search_ changes while
  // they are read.
  const QString wanted = search_;
  request_.run(
      this,
      [&database = database_, wanted] {
        return ProductListRepository(database).page(wanted, std::nullopt, ProductTableModel::pageSize);
      },
      [this, wanted](std::vector<Product> firstPage) {
        // Emptied before the model is reset, so that lines drawn from the new rows ask for their
        // pictures again instead of getting those of the earlier read.
        thumbnails_.clear();
        // Each further page starts after the name and id of the last line held, with the same
        // search text.
        model_.reset(std::move(firstPage), [&database = database_, wanted](const Product* last) {
          return ProductListRepository(database).page(wanted, ProductListRepository::Cursor{last->name, last->id},
                                                      ProductTableModel::pageSize);
        });
        loading_ = false;
        loadError_.reset();
        emit changed();
      },
      // The lines shown stay.
      [this](const BackgroundFailure& failure) {
        loading_ = false;
        // Kept for loadError() as well as sent; it stays during the next read and goes only when
        // one succeeds.
        loadError_ = reported(QStringLiteral("Reading the products"), failure);
        emit changed();
        emit failed(errorTitle, *loadError_);
      });
}

}  // namespace zivora::app
