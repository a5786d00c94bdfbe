/*
 * Edits a product's recipe as a list of rows, each tying a recipe line to the widget that shows
 * it. Adding or removing a row refreshes both the choice of materials still free and the totals,
 * while typing a quantity refreshes the totals alone. Nothing is written until `save()` hands the
 * lines to the controller, which answers through one of two callbacks.
 */
#include "modules/raw_materials/views/recipe_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/raw_materials/controllers/material_amount.h"
#include "modules/raw_materials/controllers/raw_materials_controller.h"
#include "modules/raw_materials/views/material_form_parts.h"
#include "widgets/dialog_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Returns a pointer into the given vector, good only while that vector is left unchanged, or null
// when the id is not there.
const RawMaterial* among(const std::vector<RawMaterial>& materials, const QString& id) {
  const auto found = std::find_if(materials.begin(), materials.end(), [&](const RawMaterial& each) { return each.id == id; });
  return found == materials.end() ? nullptr : &*found;
}

}  // namespace

// With 0.25 of a material at 400 and 2 of one at 30, the total is 100 + 60 = 160.
double RecipeDialog::cost(const std::vector<RecipeLine>& lines, const std::vector<RawMaterial>& materials) {
  double total = 0;
  for (const RecipeLine& line : lines) {
    if (const RawMaterial* material = among(materials, line.materialId)) total += line.quantity * material->unitCost;
  }
  return total;
}

RecipeDialog::RecipeDialog(RawMaterialsController& controller, Product product, std::vector<RawMaterial> materials,
                           const std::vector<ProductRecipe>& current, QWidget* parent)
    : QDialog(parent), controller_(controller), product_(std::move(product)), materials_(std::move(materials)) {
  const QString title = QStringLiteral("Recette · ") + product_.name;
  setWindowTitle(title);
  setMinimumWidth(480);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(dialogTitle(title, this));
  layout->addWidget(new QLabel(QStringLiteral("Quantités utilisées pour UNE unité vendue."), this));
  lines_ = new QVBoxLayout;
  layout->addLayout(lines_);
  add_ = addChoice(layout, QStringLiteral("Ajouter un ingrédient / article"), this);
  // `activated` fires for a choice made by the user and not for changes made in code, so the
  // refill in `offerMaterials()` adds no row. The id is copied first because `addRow()` clears
  // this very list.
  connect(add_, &QComboBox::activated, this, [this](int index) {
    const QString id = add_->itemData(index).toString();
    if (!id.isEmpty()) addRow({.materialId = id, .quantity = 0});
  });
  totals_ = new QLabel(this);
  totals_->setStyleSheet(QStringLiteral("font-weight: 600; padding: 8px; background: %1;")
                             .arg(AppColors::primaryContainer.name(QColor::HexArgb)));
  layout->addWidget(totals_);
  error_ = addErrorLine(layout, this);
  const DialogButtons buttons = dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer la recette"),
                                              QDialogButtonBox::AcceptRole);
  save_ = buttons.confirm;
  layout->addWidget(buttons.box);
  connect(buttons.box, &QDialogButtonBox::accepted, this, &RecipeDialog::save);
  // Comes after the choice and the totals label exist, since `addRow()` updates both.
  for (const ProductRecipe& line : current) addRow({.materialId = line.materialId, .quantity = line.quantity});
  // Needed for an empty recipe, where no `addRow()` has run to fill the choice and the totals.
  offerMaterials();
  showTotals();
}

std::vector<RecipeLine> RecipeDialog::lines() const {
  std::vector<RecipeLine> all;
  for (const Row& row : rows_) all.push_back(row.line);
  return all;
}

// A line whose material is not in `materials_` still gets a row, under a substitute name and
// without a unit, so the user can see it and take it out.
void RecipeDialog::addRow(RecipeLine line) {
  const RawMaterial* material = among(materials_, line.materialId);
  auto* widget = new QWidget(this);
  auto* row = new QVBoxLayout(widget);
  row->setContentsMargins(0, 0, 0, 0);
  QToolButton* remove = addLineHead(row, material ? material->name : QStringLiteral("Article supprimé"), widget);
  QLineEdit* quantity = addNumberField(row, QStringLiteral("Quantité"),
                                       line.quantity != 0 ? MaterialAmount::text(line.quantity) : QString(),
                                       material ? material->unit : QString(), widget);
  // The row is found by its widget, not by index or pointer, because removing or adding rows
  // shifts or moves the elements of `rows_`. Text that cannot be read as an amount counts as 0.
  connect(quantity, &QLineEdit::textChanged, this, [this, widget](const QString& text) {
    for (Row& each : rows_) {
      if (each.widget == widget) each.line.quantity = MaterialAmount::read(text).value_or(0);
    }
    showTotals();
  });
  connect(remove, &QToolButton::clicked, this, [this, widget] { removeRow(widget); });
  rows_.push_back({line, widget});
  lines_->addWidget(widget);
  offerMaterials();
  showTotals();
}

// The row leaves `rows_` first, so that its material is offered again and drops out of the totals.
// The widget is deleted later because the click being handled comes from a button inside it.
void RecipeDialog::removeRow(QWidget* widget) {
  std::erase_if(rows_, [widget](const Row& row) { return row.widget == widget; });
  widget->deleteLater();
  offerMaterials();
  showTotals();
}

// Offers the materials that have no row yet, which keeps a material from being added twice.
void RecipeDialog::offerMaterials() {
  add_->clear();
  // The blank entry keeps the first real material from looking chosen; its empty id is ignored
  // when picked. The choice is hidden once this is the only entry left.
  add_->addItem(QString(), QString());
  for (const RawMaterial& material : materials_) {
    const bool listed = std::any_of(rows_.begin(), rows_.end(), [&](const Row& row) { return row.line.materialId == material.id; });
    if (!listed) add_->addItem(QStringLiteral("%1 (%2)").arg(material.name, material.unit), material.id);
  }
  add_->setVisible(add_->count() > 1);
  add_->setCurrentIndex(0);
}

void RecipeDialog::showTotals() {
  const double total = cost(lines(), materials_);
  QString text = QStringLiteral("Coût de revient : ") + formatWholeDinars(total);
  const double price = RawMaterialsController::priceBasis(product_);
  // A price of 500 and a cost of 300 give (500 - 300) / 500 = 40 %. When the cost exceeds the
  // price the margin goes below zero, as with 200 and 250, which give -25 %.
  if (price > 0 && total > 0) {
    text += QStringLiteral(" — Prix %1 · marge %2 %")
                .arg(formatWholeDinars(price))
                .arg(std::llround((price - total) / price * 100));
  }
  totals_->setText(text);
}

// The button is disabled while the write is pending so that a second click cannot send the recipe
// twice; a failure enables it again and keeps what was typed.
void RecipeDialog::save() {
  save_->setEnabled(false);
  controller_.saveRecipe(
      product_.id, lines(), this, [this] { accept(); },
      [this](const QString& failure) {
        save_->setEnabled(true);
        showErrorLine(error_, failure);
      });
}

}  // namespace zivora::app
