// The settings of a product written at once from the edit dialog's cards: hire, extras and removable ingredients.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include <memory>
#include <vector>

#include "core/database/schema/tables/products_table.h"
#include "modules/pos/repositories/combo_menus.h"

namespace zivora {
class ApiService;
class DatabaseService;
}  // namespace zivora

namespace zivora::app {

class ComboEditor;

// Reads the product's row itself. Each write needs "products.edit" (fail closed) and reports a
// failure through `failed`; the cards then keep what they show, but for a switch, which goes back to what is stored.
class ProductOptions : public QObject {
  Q_OBJECT

 public:
  using Permission = std::function<bool(const QString& key)>;

  // `api` is null when the program has no platform link service.
  ProductOptions(DatabaseService& database, ApiService* api, Permission can, QString productId,
                 QObject* parent = nullptr);

  const QString& productId() const { return productId_; }
  // The row as last read; none until the first read, and when it does not exist.
  const std::optional<Product>& product() const { return product_; }
  // The removable ingredients as the field shows them: joined with ", ".
  QString ingredientsText() const;
  // The menu's steps; empty for a product that is not a menu.
  const std::vector<ComboStep>& steps() const { return steps_; }
  // The editor of the menu's steps, from the product and steps as last read.
  std::unique_ptr<ComboEditor> comboEditor();
  // Whether the shop is linked to its platform account.
  bool isLinked() const;

  // The product's row, then its menu steps.
  void load();
  // What a write reports when it ends: whether it is stored (refused or failed, its failure is reported too).
  using Settled = std::function<void(bool stored)>;

  // `is_rentable`, and `rental_note` (the trimmed conditions while rentable, else none); then,
  // when the shop is linked, the same two sent to the platform, whose answer is not awaited.
  void saveRental(bool rentable, const QString& conditions, Settled settled = {});
  void setAcceptsExtras(bool accepts, Settled settled = {});
  // The text split at its commas, stored as a JSON array; nothing is reloaded.
  void saveIngredients(const QString& typed);

 signals:
  void changed();
  void failed(const QString& title, const QString& message);

 private:
  bool allowed();
  template <typename Call, typename Done>
  void write(Call call, Done done, Settled settled = {});

  DatabaseService& database_;
  ApiService* api_;
  Permission can_;
  QString productId_;
  std::optional<Product> product_;
  std::vector<ComboStep> steps_;
};

}  // namespace zivora::app
