// The actions of the add and edit dialogs on one product: creation, the save of an edit, the till switch and the
// variants.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "modules/products/controllers/product_form.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

// One per opened dialog. Every write runs in the background and reports `written` or `failed`;
// the dialog closes only on `written`, so that a failure keeps what was typed. A write needs
// "products.edit", asked at each action (fail closed).
class ProductEditor : public QObject {
  Q_OBJECT

 public:
  using Permission = std::function<bool(const QString& key)>;

  enum class Refusal { None, NameMissing, NotAllowed };

  // `opened` is the product an edit opened with; none for a creation.
  ProductEditor(DatabaseService& database, Permission can, std::optional<Product> opened = std::nullopt,
                QObject* parent = nullptr);

  const std::optional<Product>& opened() const { return opened_; }
  // The texts and pictures the edit form starts with.
  const ProductTexts& openedTexts() const { return openedTexts_; }
  const QStringList& openedImages() const { return openedImages_; }
  bool isBusy() const { return busy_; }

  // A new product from the add form.
  Refusal create(const ProductTexts& texts, const QStringList& images, bool isVariable, bool activeInPos);
  // The columns the edit form changed, the stock as a delta from what it showed.
  Refusal save(const ProductTexts& texts, const QStringList& images, bool isVariable);
  // Written at once; `activeInPosWritten` gives the stored value.
  Refusal setActiveInPos(bool active);

  const std::vector<Product>& variants() const { return variants_; }
  // Reads the product's variants again.
  void loadVariants();
  Refusal createVariant(const VariantTexts& texts);
  // `before` is what the form opened with for that variant.
  Refusal saveVariant(const Product& variant, const VariantTexts& before, const VariantTexts& after);
  Refusal deleteVariant(const Product& variant);

  static const QString& notAllowedText();
  // Whether `can` grants "products.edit"; without `can`, nothing is granted.
  static bool mayEdit(const Permission& can);

 signals:
  // The add or edit form was written: the dialog closes and the list reloads.
  void written();
  void activeInPosWritten(bool active);
  // A variant was written; the variants are read again.
  void variantWritten();
  void variantsChanged();
  void busyChanged();
  void failed(const QString& title, const QString& message);

 private:
  bool allowed();
  template <typename Call, typename Done>
  void write(Call call, Done done);

  DatabaseService& database_;
  Permission can_;
  std::optional<Product> opened_;
  ProductTexts openedTexts_;
  QStringList openedImages_;
  std::vector<Product> variants_;
  bool busy_ = false;
};

}  // namespace zivora::app
