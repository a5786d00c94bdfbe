// The product list's state: the search in force, the listed products, their thumbnails, and the user's right to edit.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/latest_request.h"
#include "modules/products/controllers/product_table_model.h"
#include "modules/products/controllers/category_picker.h"
#include "modules/products/controllers/product_editor.h"
#include "modules/products/controllers/product_options.h"
#include "modules/products/controllers/product_thumbnails.h"

namespace zivora {
class ApiService;
class DatabaseService;
class PictureLoader;
}  // namespace zivora

namespace zivora::app {

class ProductListController : public QObject {
  Q_OBJECT

 public:
  // Whether the signed-in user holds a permission, asked at each use.
  using Permission = std::function<bool(const QString& key)>;
  // Has the till read its products again; may do nothing.
  using TillReload = std::function<void()>;

  // `api` is null when the program has no platform link service.
  ProductListController(DatabaseService& database, PictureLoader& loader, ApiService* api, Permission can,
                        TillReload tillReload, QObject* parent = nullptr);

  // At each visit of the page: an empty search, then load().
  void start();
  // Reads the first page of the search in force and has the till reload its products (after a
  // creation or a save). A failure keeps the lines shown and is told through `failed`.
  void load();
  // Puts the text in force and reads again; an older search's answer is dropped.
  void search(const QString& text);

  ProductTableModel* model() { return &model_; }
  ProductThumbnails& thumbnails() { return thumbnails_; }
  bool isLoading() const { return loading_; }
  // What the screen says of the last read of the list, when it failed.
  const std::optional<QString>& loadError() const { return loadError_; }
  const QString& searchText() const { return search_; }
  // "products.edit": the add and edit buttons.
  bool canEdit() const;

  // Reads the whole product row, then sends `editReady`.
  void openEdit(const QString& productId);
  // The state of an add dialog (no product) or of an edit dialog, and of the edit dialog's cards.
  std::unique_ptr<ProductEditor> editor(std::optional<Product> product = std::nullopt);
  std::unique_ptr<ProductOptions> options(const QString& productId);
  std::unique_ptr<CategoryPicker> categoryPicker(const QString& productId);

 signals:
  void changed();
  void editReady(const zivora::Product& product);
  void failed(const QString& title, const QString& message);

 private:
  void read();

  DatabaseService& database_;
  ApiService* api_;
  Permission can_;
  TillReload tillReload_;
  ProductTableModel model_;
  ProductThumbnails thumbnails_;
  LatestRequest request_;
  bool loading_ = false;
  std::optional<QString> loadError_;
  QString search_;
};

}  // namespace zivora::app
