/*
 * Shows the figures of one debt, takes an amount and passes it to the DebtBook as a payment. An
 * answer can come in two ways: pay returns a refusal at once, or the book later signals that the
 * payment was written, failed, or met a closed cash session. The payment id and the copied debt
 * stay fixed for the life of the dialog, so repeated attempts share both.
 */
#include "modules/customers/views/payment_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/customers/controllers/debt_book.h"
#include "widgets/amount_field.h"
#include "widgets/checked_fields.h"
#include "widgets/dialog_buttons.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

PaymentDialog::PaymentDialog(DebtBook& book, const QString& title, const QString& partyLabel, const Debt& debt,
                             AskRegisterOpening askOpening, QWidget* parent)
    : QDialog(parent), book_(book), debt_(debt), paymentId_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  setWindowTitle(title);
  setFixedWidth(380);
  // Taken from the figures at opening; save computes the limit from the same copy, so the
  // placeholder and the check agree.
  const double remaining = DebtFigures::remaining(debt.amount, debt.paidAmount);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogTitle(title, this));
  layout->addWidget(new QLabel(partyLabel + debt.partyName, this));
  layout->addWidget(new QLabel(QStringLiteral("Montant total : ") + formatDinars(debt.amount), this));
  layout->addWidget(new QLabel(QStringLiteral("Déjà payé : ") + formatDinars(debt.paidAmount), this));
  auto* left = new QLabel(QStringLiteral("Reste à payer : ") + formatDinars(remaining), this);
  left->setStyleSheet(QStringLiteral("color: %1; background: %2; padding: 8px; border-radius: 6px;")
                          .arg(AppColors::error.name(), AppColors::error.lighter(190).name()));
  layout->addWidget(left);

  auto* label = new QLabel(QStringLiteral("Montant du paiement (DA) *"), this);
  amount_ = new AmountField({}, this);
  // The exact remainder, centimes included, is the most a payment may be.
  amount_->edit()->setPlaceholderText(QStringLiteral("Max : ") + formatMoney(remaining));
  label->setBuddy(amount_);
  layout->addWidget(label);
  layout->addWidget(amount_);

  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  confirm_ = buttons.confirm;
  layout->addWidget(buttons.box);
  connect(buttons.confirm, &QPushButton::clicked, this, &PaymentDialog::save);
  connect(&book_, &DebtBook::paid, this, &QDialog::accept);
  connect(&book_, &DebtBook::failed, this, [this](const QString& failTitle, const QString& message) {
    // A failure may leave the book still checking this payment id, so the amount field's state
    // follows isChecking, while the button is free again for another attempt under the same id.
    confirm_->setEnabled(true);
    freezeWhileChecked(book_.isChecking(paymentId_), {amount_});
    showError(failTitle, message);
  });
  // The callback is optional, hence the test. It receives this dialog, which stays open so that
  // the payment can be tried again.
  connect(&book_, &DebtBook::cashSessionClosed, this, [this, askOpening = std::move(askOpening)] {
    if (askOpening) askOpening(this);
  });
}

void PaymentDialog::save() {
  // The typed text goes to the book as it is, along with the most the debt can take. A returned
  // refusal means nothing is pending, so the button stays enabled.
  const auto refusal =
      book_.pay(paymentId_, debt_.id, DebtFigures::remaining(debt_.amount, debt_.paidAmount), amount_->text());
  if (refusal) {
    showError(refusal->title, refusal->message);
    return;
  }
  // Disabled while the book works, until `paid` closes the dialog or `failed` enables it again.
  confirm_->setEnabled(false);
}

}  // namespace zivora::app
