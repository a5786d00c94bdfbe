// The texts of the product forms and what they write: a new product, or only the columns an edit changed.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/database/schema/tables/product_variants_table.h"
#include "core/database/schema/tables/products_table.h"

namespace zivora::app {

// The seven text fields of the add and edit forms.
struct ProductTexts {
  QString name = {};
  QString sku = {};
  QString price = {};
  QString promoPrice = {};
  QString stock = {};
  QString alert = {};
  QString description = {};

  bool operator==(const ProductTexts&) const = default;
};

// What an edit stores: the changed columns, and the stock moved by a delta (so that what other
// tills sold meanwhile stays counted).
struct ProductEdit {
  ProductsCompanion changes;
  qint64 stockDelta = 0;

  bool empty() const { return stockDelta == 0 && changes.columnMap().size() == 0; }
};

// The variant form's texts and picture.
struct VariantTexts {
  QString name = {};
  QString sku = {};
  QString price = {};
  QString stock = {};
  QString description = {};
  std::optional<QString> image = {};

  bool operator==(const VariantTexts&) const = default;
};

// What a variant's change stores in its two rows, and its stock moved by a delta.
struct VariantEdit {
  ProductsCompanion product;
  ProductVariantsCompanion variant;
  qint64 stockDelta = 0;
};

class ProductForm {
 public:
  // The name in lower case, each blank a "-".
  static QString slugOf(const QString& trimmedName);
  // A count as typed: a whole number with an optional sign and blanks around it.
  static std::optional<qint64> countOf(const QString& text);
  // The texts an edit starts from, exact: 1234.56 is "1 234,56".
  static ProductTexts textsOf(const Product& product);
  static VariantTexts variantTextsOf(const Product& variant);

  // The row of a new product; an unreadable count is 0.
  static ProductsCompanion newProduct(const QString& id, const ProductTexts& texts, const QStringList& images,
                                      bool isVariable, bool activeInPos);
  // Only what differs from what the form opened with; a count that cannot be read keeps the
  // stored one.
  static ProductEdit edit(const Product& opened, const ProductTexts& before, const ProductTexts& after,
                          const QStringList& imagesBefore, const QStringList& imagesAfter, bool isVariable);
  // The two rows of a new variant of the product: its stock goes to `stock` only.
  static std::pair<ProductsCompanion, ProductVariantsCompanion> newVariant(const QString& id, const QString& productId,
                                                                          const VariantTexts& texts);
  static VariantEdit variantEdit(const Product& variant, const VariantTexts& before, const VariantTexts& after);
};

}  // namespace zivora::app
