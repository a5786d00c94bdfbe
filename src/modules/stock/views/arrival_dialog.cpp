/*
 * Builds the entry form for one product and hands a valid entry to the controller. Confirming
 * parses both fields first; an entry that does not parse shows its error at once and nothing is
 * sent. Otherwise the dialog stays open while the write runs in the background, and closes only
 * from the success callback.
 */
#include "modules/stock/views/arrival_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/stock/controllers/stock_controller.h"
#include "widgets/amount_field.h"
#include "widgets/dialog_buttons.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"
#include "widgets/toggle_switch.h"
#include "widgets/translated.h"

namespace zivora::app {

// The product is taken by value, because a reload can replace the controller's list while the
// dialog is open.
ArrivalDialog::ArrivalDialog(StockController& controller, Product product, QWidget* parent)
    : QDialog(parent), controller_(controller), product_(std::move(product)) {
  const QString title = translated(QStringLiteral("Arrivage"));
  setWindowTitle(title);
  setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(dialogTitle(title, this));
  auto* name = new QLabel(product_.name, this);
  name->setStyleSheet(QStringLiteral("font-weight: 600;"));
  layout->addWidget(name);

  auto* fields = new QGridLayout;
  quantity_ = new QLineEdit(this);
  quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
  auto* quantityLabel = new QLabel(translated(QStringLiteral("Quantité")), this);
  quantityLabel->setBuddy(quantity_);
  unitPrice_ = new AmountField(QString(), this);
  auto* priceLabel = new QLabel(translated(QStringLiteral("Prix unitaire (DA)")), this);
  priceLabel->setBuddy(unitPrice_);
  fields->addWidget(quantityLabel, 0, 0);
  fields->addWidget(priceLabel, 0, 1);
  fields->addWidget(quantity_, 1, 0);
  fields->addWidget(unitPrice_, 1, 1);
  layout->addLayout(fields);
  // For a product without variants the switch is not made and `variants_` stays null, which
  // `confirm()` tests before reading it.
  if (product_.isVariable) {
    variants_ = new ToggleSwitch(QStringLiteral("Impact aussi les variantes"), this);
    layout->addWidget(variants_);
  }
  error_ = new QLabel(this);
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  error_->hide();
  layout->addWidget(error_);

  const DialogButtons buttons = dialogButtons(this, translated(QStringLiteral("Annuler")),
                                              translated(QStringLiteral("Confirmer")), QDialogButtonBox::AcceptRole);
  confirm_ = buttons.confirm;
  layout->addWidget(buttons.box);
  // Tied to `confirm()` and not to `accept()`, so that pressing the button does not close the
  // dialog before the arrival is stored.
  connect(buttons.box, &QDialogButtonBox::accepted, this, &ArrivalDialog::confirm);
  quantity_->setFocus();
}

void ArrivalDialog::confirm() {
  const std::optional<StockController::Arrival> arrival =
      StockController::readArrival(quantity_->text(), unitPrice_->text());
  if (!arrival) {
    showError(kInvalidEntry);
    return;
  }
  error_->hide();
  // Off while the write runs, so that a second click cannot record the same arrival twice; the
  // failure callback turns it on again for another try.
  confirm_->setEnabled(false);
  // Passing `this` as the receiver ties both callbacks to the dialog's life. They use its members,
  // and it may be cancelled before the write ends.
  controller_.recordArrival(
      product_.id, *arrival, variants_ && variants_->isChecked(), this,
      [this] {
        accept();
        showSuccess(QStringLiteral("Succes"), QStringLiteral("Stock mis a jour"));
      },
      [this](const QString& failure) {
        confirm_->setEnabled(true);
        showError(failure);
      });
}

void ArrivalDialog::showError(const QString& text) {
  error_->setText(text);
  error_->show();
}

}  // namespace zivora::app
