/*
 * Builds one form for both creating and editing, told apart by whether a material was given, and
 * sends its fields to the controller in a single call. The chosen unit drives the labels around
 * the numbers through followUnit(). A failed write leaves the form filled in, ready to be sent
 * again.
 */
#include "modules/raw_materials/views/material_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/raw_materials/controllers/material_amount.h"
#include "modules/raw_materials/controllers/raw_materials_controller.h"
#include "modules/raw_materials/views/material_form_parts.h"
#include "widgets/dialog_buttons.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Shows a zero as an empty field; save() turns a field without a number back into 0, so the value
// survives an edit.
QString filledUnlessZero(double value) { return value != 0 ? MaterialAmount::text(value) : QString(); }

}  // namespace

MaterialDialog::MaterialDialog(RawMaterialsController& controller, std::optional<RawMaterial> material, QWidget* parent)
    : QDialog(parent), controller_(controller), material_(std::move(material)) {
  const QString title = material_ ? QStringLiteral("Modifier ") + material_->name : QStringLiteral("Nouvel article");
  setWindowTitle(title);
  setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(dialogTitle(title, this));

  name_ = new QLineEdit(material_ ? material_->name : QString(), this);
  name_->setPlaceholderText(QStringLiteral("Farine, sucre, beurre, gobelet 25 cl…"));
  auto* nameLabel = new QLabel(QStringLiteral("Nom *"), this);
  nameLabel->setBuddy(name_);
  layout->addWidget(nameLabel);
  layout->addWidget(name_);

  unit_ = addChoice(layout, QStringLiteral("Unité"), this);
  QStringList units = {"kg", "g", "L", "ml", "pièce", "boîte", "sachet", "plateau"};
  const QString unit = material_ ? material_->unit : QStringLiteral("kg");
  // A stored unit outside the list is added to it. Otherwise setCurrentText() would find no match
  // and leave "kg" selected, and saving would change the material's unit.
  if (!units.contains(unit)) units << unit;
  unit_->addItems(units);
  unit_->setCurrentText(unit);

  // The label starts empty because followUnit() writes it. The currency suffix never changes, so
  // its pointer is not asked for.
  unitCost_ = addNumberField(layout, QString(), material_ ? filledUnlessZero(material_->unitCost) : QString(),
                             QStringLiteral("DA"), this, nullptr, &unitCostLabel_);
  threshold_ = addNumberField(layout, QStringLiteral("Seuil d’alerte"),
                              material_ ? filledUnlessZero(material_->alertThreshold) : QString(), unit, this,
                              &thresholdUnit_);
  // When editing, this field and its unit label stay null, which followUnit() and save() check
  // before using them.
  if (!material_) {
    initialStock_ = addNumberField(layout, QStringLiteral("Stock actuel"), QString(), unit, this, &initialStockUnit_);
  }
  error_ = addErrorLine(layout, this);
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  save_ = buttons.confirm;
  layout->addWidget(buttons.box);
  connect(buttons.box, &QDialogButtonBox::accepted, this, &MaterialDialog::save);
  connect(unit_, &QComboBox::currentTextChanged, this, &MaterialDialog::followUnit);
  // The unit was selected before the signal was connected, so the first labels are set by hand.
  // This has to come after the fields, whose labels it writes to.
  followUnit();
  name_->setFocus();
}

// Only the wording follows the unit; typed numbers are not converted. A threshold of 2 under "kg"
// reads as 2 g once "g" is chosen.
void MaterialDialog::followUnit() {
  const QString unit = unit_->currentText();
  unitCostLabel_->setText(QStringLiteral("Coût par ") + unit);
  thresholdUnit_->setText(unit);
  if (initialStockUnit_) initialStockUnit_->setText(unit);
}

void MaterialDialog::save() {
  if (name_->text().trimmed().isEmpty()) {
    showError(QStringLiteral("Matières premières"), QStringLiteral("Indiquez le nom de l’article."));
    return;
  }
  // The name goes out as typed, since the repository trims it. A cost or threshold that gives no
  // number counts as 0, and a threshold of 0 means the material is never low.
  const RawMaterialRepository::MaterialFields fields{.name = name_->text(),
                                                     .unit = unit_->currentText(),
                                                     .alertThreshold = MaterialAmount::read(threshold_->text()).value_or(0),
                                                     .unitCost = MaterialAmount::read(unitCost_->text()).value_or(0)};
  const std::optional<double> initialStock = initialStock_ ? MaterialAmount::read(initialStock_->text()) : std::nullopt;
  // Stays disabled until the write answers, so one form cannot create two materials.
  save_->setEnabled(false);
  controller_.saveMaterial(
      material_ ? std::optional<QString>(material_->id) : std::nullopt, initialStock, fields, this, [this] { accept(); },
      [this](const QString& failure) {
        save_->setEnabled(true);
        showErrorLine(error_, failure);
      });
}

}  // namespace zivora::app
