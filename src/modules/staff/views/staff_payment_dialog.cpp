/*
 * Builds the form for one payment and hands what was entered to the controller. The kind given at
 * construction picks the wording, the icon and whether the amount starts filled, and save() sends
 * that same kind on. save() passes the field texts without judging them; of its outcomes, only the
 * success callback closes the dialog.
 */
#include "modules/staff/views/staff_payment_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/staff/views/staff_dialog_parts.h"
#include "widgets/amount_field.h"
#include "widgets/dialog_buttons.h"
#include "widgets/snackbars.h"

namespace zivora::app {

StaffPaymentDialog::StaffPaymentDialog(StaffController& controller, StaffData employee, StaffController::Payment kind,
                                       QWidget* parent)
    : QDialog(parent), controller_(controller), employee_(std::move(employee)), kind_(kind) {
  const bool salary = kind_ == StaffController::Payment::Salary;
  const QString title = (salary ? QStringLiteral("Paiement salaire - ") : QStringLiteral("Accompte - ")) + employee_.name;
  setWindowTitle(title);
  setFixedWidth(400);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->setSpacing(8);
  layout->addLayout(titleRow(salary ? QStringLiteral("payments") : QStringLiteral("money_off"), title, this));
  layout->addSpacing(8);

  // A salary starts from the base salary alone: advances already paid are not taken off.
  amount_ = new AmountField(salary ? StaffController::salaryText(employee_.baseSalary) : QString(), this);
  addLabelled(layout, QStringLiteral("Montant (DA)"), amount_, this);
  error_ = errorLine(this);
  layout->addWidget(error_);
  description_ = new QLineEdit(this);
  addLabelled(layout, salary ? QStringLiteral("Description (mois, période...)") : QStringLiteral("Motif"), description_,
              this);

  layout->addSpacing(8);
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  confirm_ = buttons.confirm;
  layout->addWidget(buttons.box);
  // Goes to save() rather than accept(), so confirming does not close the dialog by itself.
  connect(buttons.box, &QDialogButtonBox::accepted, this, &StaffPaymentDialog::save);
}

void StaffPaymentDialog::save() {
  const bool salary = kind_ == StaffController::Payment::Salary;
  // A refusal comes back from the call itself, a failed write later through the second callback.
  // `salary` is captured by value because a callback may run once save() has returned.
  const std::optional<QString> refusal = controller_.pay(
      employee_, kind_, amount_->text(), description_->text(), this,
      [this, salary] {
        accept();
        showSuccess(QStringLiteral("Succès"),
                    salary ? QStringLiteral("Salaire enregistré") : QStringLiteral("Accompte enregistré"));
      },
      [this](const QString& failure) {
        // Lets the user try again with the same entries.
        confirm_->setEnabled(true);
        showError(QStringLiteral("Employés"), failure);
      });
  showSaveStarted(refusal, error_, confirm_);
}

}  // namespace zivora::app
