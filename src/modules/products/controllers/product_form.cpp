#include "modules/products/controllers/product_form.h"

#include "core/utils/amount_parser.h"
#include "core/utils/french_formats.h"
#include "modules/products/controllers/product_images.h"

namespace zivora::app {

namespace {

std::optional<QString> trimmedOrNone(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// A price starts without decimals, as the list shows it; left as it is, it is not written again.
QString priceText(const std::optional<double>& price) { return price ? formatPlainAmount(*price) : QString(); }

}  // namespace

QString ProductForm::slugOf(const QString& trimmedName) {
  return trimmedName.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

std::optional<qint64> ProductForm::countOf(const QString& text) { return parseWholeNumber(text); }

ProductTexts ProductForm::textsOf(const Product& product) {
  return {.name = product.name,
          .sku = product.sku.value_or(QString()),
          .price = priceText(product.price),
          .promoPrice = priceText(product.promoPrice),
          .stock = QString::number(product.warehouseStock),
          .alert = QString::number(product.minStockAlert),
          .description = product.description.value_or(QString())};
}

VariantTexts ProductForm::variantTextsOf(const Product& variant) {
  return {.name = variant.name,
          .sku = variant.sku.value_or(QString()),
          .price = priceText(variant.price),
          .stock = QString::number(variant.stock),
          .description = variant.description.value_or(QString()),
          .image = variant.image};
}

ProductsCompanion ProductForm::newProduct(const QString& id, const ProductTexts& texts, const QStringList& images,
                                          bool isVariable, bool activeInPos) {
  const QString name = texts.name.trimmed();
  const qint64 stock = countOf(texts.stock).value_or(0);
  return ProductsCompanion::insert({.id = id,
                                    .type = QStringLiteral("simple"),
                                    .name = name,
                                    .slug = slugOf(name),
                                    .sku = trimmedOrNone(texts.sku),
                                    .price = parseAmount(texts.price),
                                    .promoPrice = parseAmount(texts.promoPrice),
                                    .image = ProductImages::encode(images),
                                    .description = trimmedOrNone(texts.description),
                                    .isVariable = isVariable,
                                    .isActiveInPos = activeInPos,
                                    .stock = stock,
                                    .warehouseStock = stock,
                                    .minStockAlert = countOf(texts.alert).value_or(0)});
}

ProductEdit ProductForm::edit(const Product& opened, const ProductTexts& before, const ProductTexts& after,
                              const QStringList& imagesBefore, const QStringList& imagesAfter, bool isVariable) {
  ProductEdit edit;
  ProductsCompanion& changes = edit.changes;
  if (after.name != before.name) {
    const QString name = after.name.trimmed();
    changes.name = name;
    changes.slug = slugOf(name);
  }
  if (after.sku != before.sku) changes.sku = trimmedOrNone(after.sku);
  if (after.price != before.price) changes.price = parseAmount(after.price);
  if (after.promoPrice != before.promoPrice) changes.promoPrice = parseAmount(after.promoPrice);
  if (after.description != before.description) changes.description = trimmedOrNone(after.description);
  if (imagesAfter != imagesBefore) changes.image = ProductImages::encode(imagesAfter);
  if (isVariable != opened.isVariable) changes.isVariable = isVariable;
  if (after.alert != before.alert) {
    if (const std::optional<qint64> alert = countOf(after.alert)) changes.minStockAlert = *alert;
  }
  if (after.stock != before.stock) {
    if (const std::optional<qint64> stock = countOf(after.stock)) edit.stockDelta = *stock - opened.warehouseStock;
  }
  return edit;
}

std::pair<ProductsCompanion, ProductVariantsCompanion> ProductForm::newVariant(const QString& id,
                                                                              const QString& productId,
                                                                              const VariantTexts& texts) {
  const QString name = texts.name.trimmed();
  const std::optional<QString> sku = trimmedOrNone(texts.sku);
  const std::optional<double> price = parseAmount(texts.price);
  const std::optional<QString> description = trimmedOrNone(texts.description);
  const qint64 stock = countOf(texts.stock).value_or(0);
  ProductsCompanion product = ProductsCompanion::insert({.id = id,
                                                         .parentId = productId,
                                                         .type = QStringLiteral("variant"),
                                                         .name = name,
                                                         .slug = slugOf(name),
                                                         .sku = sku,
                                                         .price = price,
                                                         .promoPrice = std::optional<double>(),
                                                         .image = texts.image,
                                                         .description = description,
                                                         .isVariable = false,
                                                         .stock = stock,
                                                         .warehouseStock = qint64{0}});
  ProductVariantsCompanion variant = ProductVariantsCompanion::insert({.id = id,
                                                                       .productId = productId,
                                                                       .name = name,
                                                                       .sku = sku,
                                                                       .price = price,
                                                                       .image = texts.image,
                                                                       .description = description,
                                                                       .stock = stock,
                                                                       .warehouseStock = qint64{0}});
  return {std::move(product), std::move(variant)};
}

VariantEdit ProductForm::variantEdit(const Product& variant, const VariantTexts& before, const VariantTexts& after) {
  VariantEdit edit;
  if (after.name != before.name) {
    const QString name = after.name.trimmed();
    edit.product.name = name;
    edit.product.slug = slugOf(name);
    edit.variant.name = name;
  }
  if (after.sku != before.sku) {
    edit.product.sku = trimmedOrNone(after.sku);
    edit.variant.sku = trimmedOrNone(after.sku);
  }
  if (after.price != before.price) {
    edit.product.price = parseAmount(after.price);
    edit.variant.price = parseAmount(after.price);
  }
  if (after.image != before.image) {
    edit.product.image = after.image;
    edit.variant.image = after.image;
  }
  if (after.description != before.description) {
    edit.product.description = trimmedOrNone(after.description);
    edit.variant.description = trimmedOrNone(after.description);
  }
  if (after.stock != before.stock) {
    if (const std::optional<qint64> stock = countOf(after.stock)) edit.stockDelta = *stock - variant.stock;
  }
  return edit;
}

}  // namespace zivora::app
