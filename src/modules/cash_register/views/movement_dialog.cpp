/*
 * Collects the amount and reason of a manual cash movement without storing anything itself.
 * Pressing the confirm button emits submitted(); the receiver then reads the texts with the
 * accessors, holds the fields with setChecking() while it works, and closes the dialog when it is
 * done.
 */
#include "modules/cash_register/views/movement_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QUuid>
#include <QVBoxLayout>

#include "widgets/amount_field.h"
#include "widgets/checked_fields.h"
#include "widgets/dialog_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

// The id is drawn once per dialog, so retries after a refusal carry the same one and a second
// dialog gets a new one. A type other than "in" gets the wording of a withdrawal.
MovementDialog::MovementDialog(const QString& type, QWidget* parent)
    : QDialog(parent), type_(type), movementId_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  const bool in = type == QLatin1String("in");
  const QString title = in ? QStringLiteral("Entrée d’espèces") : QStringLiteral("Sortie d’espèces");
  setWindowTitle(title);
  setMinimumWidth(380);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->setSpacing(8);
  layout->addWidget(dialogTitle(title, this));
  amount_ = new AmountField({}, this);
  auto* amountLabel = new QLabel(QStringLiteral("Montant"), this);
  amountLabel->setBuddy(amount_);
  layout->addWidget(amountLabel);
  layout->addWidget(amount_);
  reason_ = new QLineEdit(this);
  reason_->setPlaceholderText(in ? QStringLiteral("Ex. ajout de monnaie") : QStringLiteral("Ex. dépôt banque, achat sacs…"));
  auto* reasonLabel = new QLabel(QStringLiteral("Motif"), this);
  reasonLabel->setBuddy(reason_);
  layout->addWidget(reasonLabel);
  layout->addWidget(reason_);
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons.box);
  // Forwards to a signal instead of accept(), so the dialog stays open with its texts until its
  // owner closes it.
  connect(buttons.box, &QDialogButtonBox::accepted, this, &MovementDialog::submitted);
  amount_->setFocus();
}

// The raw text as typed; reading it as a number is left to the caller.
QString MovementDialog::amountText() const { return amount_->text(); }

QString MovementDialog::reasonText() const { return reason_->text(); }

void MovementDialog::setChecking(bool checking) { freezeWhileChecked(checking, {amount_, reason_}); }

}  // namespace zivora::app
