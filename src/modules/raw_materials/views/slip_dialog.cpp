/*
 * Collects the lines of a new stock slip, whose type decides which fields appear: a supplier
 * unless it is "out", and a unit price per line only for "in". Each row pairs a line with its
 * widget, and the input fields write into that line as the user types. `save()` keeps the lines
 * that have a quantity and hands them to the controller, which answers through callbacks.
 */
#include "modules/raw_materials/views/slip_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/utils/left_to_right.h"
#include "modules/raw_materials/controllers/material_amount.h"
#include "modules/raw_materials/controllers/raw_materials_controller.h"
#include "modules/raw_materials/views/material_form_parts.h"
#include "widgets/dialog_buttons.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

SlipDialog::SlipDialog(RawMaterialsController& controller, QString type, std::vector<RawMaterial> materials, QWidget* parent)
    : QDialog(parent), controller_(controller), type_(std::move(type)), materials_(std::move(materials)) {
  const QString title = RawMaterialRepository::slipLabel(type_);
  setWindowTitle(title);
  setMinimumWidth(480);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(dialogTitle(title, this));
  // For "out" no supplier field is made, and `save()` tests the pointer before reading it.
  if (type_ != QLatin1String("out")) {
    supplier_ = addChoice(layout, QStringLiteral("Fournisseur"), this);
    // This entry carries no id, so leaving it chosen saves the slip without a supplier. It is
    // added before the load, which appends the names after it.
    supplier_->addItem(QStringLiteral("—"));
    controller_.loadSuppliers(this, [this](const std::vector<Supplier>& suppliers) {
      for (const Supplier& supplier : suppliers) supplier_->addItem(supplier.name, supplier.id);
    });
  }
  lines_ = new QVBoxLayout;
  layout->addLayout(lines_);
  add_ = addChoice(layout, QStringLiteral("Ajouter un article"), this);
  // The item data is the material's position in `materials_`, with -1 on the blank entry because 0
  // is a real position. It is read before `addLine()` refills the list.
  connect(add_, &QComboBox::activated, this, [this](int index) {
    const int material = add_->itemData(index).toInt();
    if (material >= 0) addLine(material);
  });
  notes_ = new QLineEdit(this);
  auto* notesLabel = new QLabel(QStringLiteral("Remarque (motif, n° de facture…)"), this);
  notesLabel->setBuddy(notes_);
  layout->addWidget(notesLabel);
  layout->addWidget(notes_);
  error_ = addErrorLine(layout, this);
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Valider le bon"), QDialogButtonBox::AcceptRole);
  save_ = buttons.confirm;
  layout->addWidget(buttons.box);
  connect(buttons.box, &QDialogButtonBox::accepted, this, &SlipDialog::save);
  offerMaterials();
}

// Rebuilds the choice from the materials without a row, so each can be listed once. Their
// positions stay valid because `materials_` is not changed while the dialog is open.
void SlipDialog::offerMaterials() {
  add_->clear();
  add_->addItem(QString(), -1);
  for (int index = 0; index < int(materials_.size()); ++index) {
    const RawMaterial& material = materials_[std::size_t(index)];
    const bool listed = std::any_of(rows_.begin(), rows_.end(), [&](const Row& row) { return row.line.materialId == material.id; });
    if (listed) continue;
    add_->addItem(QStringLiteral("%1 (%2 %3)").arg(isolated(material.name), MaterialAmount::text(material.stock),
                                                  isolated(material.unit)),
                  index);
  }
  // Hidden when just the blank entry is left, that is when every material has its row.
  add_->setVisible(add_->count() > 1);
  add_->setCurrentIndex(0);
}

void SlipDialog::addLine(int materialIndex) {
  const RawMaterial& material = materials_[std::size_t(materialIndex)];
  const bool entry = type_ == QLatin1String("in");
  // An entry starts with the material's known cost, so a price field left untouched still saves
  // that cost. Other types carry no cost at all.
  SlipLine line{.materialId = material.id,
                .quantity = 0,
                .unitCost = entry ? std::optional<double>(material.unitCost) : std::nullopt};
  auto* widget = new QWidget(this);
  auto* row = new QVBoxLayout(widget);
  row->setContentsMargins(0, 0, 0, 0);
  QToolButton* remove = addLineHead(row, material.name, widget);
  QLineEdit* quantity = addNumberField(row, QStringLiteral("Quantité"), QString(), material.unit, widget);
  // Finds the row by its widget since positions in `rows_` shift when one is removed. Unreadable
  // text counts as 0, which makes `save()` skip the line.
  connect(quantity, &QLineEdit::textChanged, this, [this, widget](const QString& text) {
    for (Row& each : rows_) {
      if (each.widget == widget) each.line.quantity = MaterialAmount::read(text).value_or(0);
    }
  });
  if (entry) {
    QLineEdit* price = addNumberField(row, QStringLiteral("Prix unitaire"),
                                      material.unitCost != 0 ? MaterialAmount::text(material.unitCost) : QString(),
                                      QStringLiteral("DA"), widget);
    connect(price, &QLineEdit::textChanged, this, [this, widget](const QString& text) {
      for (Row& each : rows_) {
        // Unlike the quantity, an unreadable or emptied price becomes no price rather than 0, so
        // the two cases stay distinct for the controller.
        if (each.widget == widget) each.line.unitCost = MaterialAmount::read(text);
      }
    });
  }
  connect(remove, &QToolButton::clicked, this, [this, widget] { removeLine(widget); });
  rows_.push_back({line, widget});
  lines_->addWidget(widget);
  offerMaterials();
  // Done last, once the widget is in the layout, so the user can type the quantity right after
  // picking the material.
  quantity->setFocus();
}

// Dropping the row before the refill makes its material available again. The widget must outlive
// the click of its own button, hence the delayed deletion.
void SlipDialog::removeLine(QWidget* widget) {
  std::erase_if(rows_, [widget](const Row& row) { return row.widget == widget; });
  widget->deleteLater();
  offerMaterials();
}

void SlipDialog::save() {
  std::vector<SlipLine> kept;
  for (const Row& row : rows_) {
    // Rows left blank, at 0 or below are passed over: with quantities 5, 0 and 2, two lines are
    // sent.
    if (row.line.quantity > 0) kept.push_back(row.line);
  }
  // Checked before the button is disabled, so this early return leaves the form ready for another
  // try.
  if (kept.empty()) {
    showError(QStringLiteral("Bon"), QStringLiteral("Ajoutez au moins un article avec une quantité."));
    return;
  }
  const QString notes = notes_->text().trimmed();
  // Empty when the type has no supplier field or the dash is chosen; both become an absent value
  // below, as do notes made of spaces alone.
  const QString supplierId = supplier_ ? supplier_->currentData().toString() : QString();
  // Stops a second click from creating the slip twice while the first is pending; the failure
  // callback enables it again.
  save_->setEnabled(false);
  controller_.createSlip(
      kept, notes.isEmpty() ? std::nullopt : std::optional<QString>(notes),
      supplierId.isEmpty() ? std::nullopt : std::optional<QString>(supplierId), type_, this,
      [this] {
        accept();
        showSuccess(QStringLiteral("Bon"), RawMaterialRepository::slipLabel(type_) + QStringLiteral(" enregistré"));
      },
      [this](const QString& failure) {
        save_->setEnabled(true);
        showErrorLine(error_, failure);
      });
}

}  // namespace zivora::app
