#include "modules/products/controllers/product_editor.h"

#include <QDebug>
#include <QUuid>

#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/products/controllers/product_images.h"
#include "modules/products/repositories/product_repository.h"

namespace zivora::app {

namespace {

const QString errorTitle = QStringLiteral("Erreur");

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

}  // namespace

ProductEditor::ProductEditor(DatabaseService& database, Permission can, std::optional<Product> opened, QObject* parent)
    : QObject(parent), database_(database), can_(std::move(can)), opened_(std::move(opened)) {
  if (!opened_) return;
  openedTexts_ = ProductForm::textsOf(*opened_);
  openedImages_ = ProductImages::decode(opened_->image);
}

const QString& ProductEditor::notAllowedText() {
  static const QString text = QStringLiteral("Vous n'avez pas la permission de modifier les produits.");
  return text;
}

bool ProductEditor::mayEdit(const Permission& can) { return can && can(QStringLiteral("products.edit")); }

bool ProductEditor::allowed() {
  if (mayEdit(can_)) return true;
  emit failed(errorTitle, notAllowedText());
  return false;
}

template <typename Call, typename Done>
void ProductEditor::write(Call call, Done done) {
  busy_ = true;
  emit busyChanged();
  runInBackground(
      this, std::move(call),
      [this, done = std::move(done)]() mutable {
        busy_ = false;
        emit busyChanged();
        done();
      },
      [this](const QString& failure) {
        qWarning().noquote() << "[PRODUCTS] Product write failed: " + clippedText(failure);
        busy_ = false;
        emit busyChanged();
        emit failed(errorTitle, failure);
      });
}

ProductEditor::Refusal ProductEditor::create(const ProductTexts& texts, const QStringList& images, bool isVariable,
                                             bool activeInPos) {
  if (texts.name.trimmed().isEmpty()) return Refusal::NameMissing;
  if (!allowed()) return Refusal::NotAllowed;
  const ProductsCompanion row = ProductForm::newProduct(newId(), texts, images, isVariable, activeInPos);
  write([&database = database_, row] { ProductRepository(database).create(row); }, [this] { emit written(); });
  return Refusal::None;
}

ProductEditor::Refusal ProductEditor::save(const ProductTexts& texts, const QStringList& images, bool isVariable) {
  if (texts.name.trimmed().isEmpty()) return Refusal::NameMissing;
  if (!allowed()) return Refusal::NotAllowed;
  const ProductEdit edit = ProductForm::edit(*opened_, openedTexts_, texts, openedImages_, images, isVariable);
  write([&database = database_, id = opened_->id,
         edit] { ProductRepository(database).save(id, edit.changes, edit.stockDelta); },
        [this] { emit written(); });
  return Refusal::None;
}

ProductEditor::Refusal ProductEditor::setActiveInPos(bool active) {
  if (!allowed()) return Refusal::NotAllowed;
  write([&database = database_, id = opened_->id, active] { ProductRepository(database).setActiveInPos(id, active); },
        [this, active] { emit activeInPosWritten(active); });
  return Refusal::None;
}

void ProductEditor::loadVariants() {
  runInBackground(
      this, [&database = database_, id = opened_->id] { return ProductRepository(database).variants(id); },
      [this](std::vector<Product> variants) {
        variants_ = std::move(variants);
        emit variantsChanged();
      },
      [this](const QString& failure) {
        qWarning().noquote() << "[PRODUCTS] Variants load failed: " + clippedText(failure);
        emit failed(errorTitle, failure);
      });
}

ProductEditor::Refusal ProductEditor::createVariant(const VariantTexts& texts) {
  if (texts.name.trimmed().isEmpty()) return Refusal::NameMissing;
  if (!allowed()) return Refusal::NotAllowed;
  const auto rows = ProductForm::newVariant(newId(), opened_->id, texts);
  write([&database = database_, rows] { ProductRepository(database).createVariant(rows.first, rows.second); },
        [this] {
          emit variantWritten();
          loadVariants();
        });
  return Refusal::None;
}

ProductEditor::Refusal ProductEditor::saveVariant(const Product& variant, const VariantTexts& before,
                                                  const VariantTexts& after) {
  if (after.name.trimmed().isEmpty()) return Refusal::NameMissing;
  if (!allowed()) return Refusal::NotAllowed;
  const VariantEdit edit = ProductForm::variantEdit(variant, before, after);
  write(
      [&database = database_, variantId = variant.id, edit] {
        ProductRepository(database).saveVariant(variantId, edit.product, edit.variant, edit.stockDelta);
      },
      [this] {
        emit variantWritten();
        loadVariants();
      });
  return Refusal::None;
}

ProductEditor::Refusal ProductEditor::deleteVariant(const Product& variant) {
  if (!allowed()) return Refusal::NotAllowed;
  write([&database = database_, id = variant.id] { ProductRepository(database).deleteVariant(id); },
        [this] { loadVariants(); });
  return Refusal::None;
}

}  // namespace zivora::app
