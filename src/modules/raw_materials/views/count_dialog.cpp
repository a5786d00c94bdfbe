/*
 * Asks for the quantity counted, starting from the stock of the material it was given, and passes
 * that total, not a difference, to the controller. The dialog closes itself only from the success
 * callback of the write.
 */
#include "modules/raw_materials/views/count_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/raw_materials/controllers/material_amount.h"
#include "modules/raw_materials/controllers/raw_materials_controller.h"
#include "modules/raw_materials/views/material_form_parts.h"
#include "widgets/dialog_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

CountDialog::CountDialog(RawMaterialsController& controller, RawMaterial material, QWidget* parent)
    : QDialog(parent), controller_(controller), material_(std::move(material)) {
  const QString title = QStringLiteral("Inventaire · ") + material_.name;
  setWindowTitle(title);
  setMinimumWidth(380);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(dialogTitle(title, this));
  counted_ = addNumberField(layout, QStringLiteral("Quantité comptée"), MaterialAmount::text(material_.stock),
                            material_.unit, this);
  error_ = addErrorLine(layout, this);
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Corriger le stock"), QDialogButtonBox::AcceptRole);
  confirm_ = buttons.confirm;
  layout->addWidget(buttons.box);
  // Connected to confirm() and not to accept(), so the button alone does not close the dialog.
  connect(buttons.box, &QDialogButtonBox::accepted, this, &CountDialog::confirm);
  counted_->setFocus();
}

void CountDialog::confirm() {
  const std::optional<double> counted = MaterialAmount::read(counted_->text());
  // This tests whether a number was read, not its value, so a count of 0 goes through.
  if (!counted) {
    showErrorLine(error_, kNoQuantity);
    return;
  }
  // Disabled while the write runs, so a second click cannot send the count twice; a failure
  // enables it again for another try.
  confirm_->setEnabled(false);
  controller_.adjust(
      material_.id, *counted, this, [this] { accept(); },
      [this](const QString& failure) {
        confirm_->setEnabled(true);
        showErrorLine(error_, failure);
      });
}

}  // namespace zivora::app
