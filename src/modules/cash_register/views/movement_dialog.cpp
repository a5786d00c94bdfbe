#include "modules/cash_register/views/movement_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/amount_field.h"

namespace zivora::app {

MovementDialog::MovementDialog(const QString& type, QWidget* parent) : QDialog(parent), type_(type) {
  const bool in = type == QLatin1String("in");
  const QString title = in ? QStringLiteral("Entrée d’espèces") : QStringLiteral("Sortie d’espèces");
  setWindowTitle(title);
  setMinimumWidth(380);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->setSpacing(8);
  auto* heading = new QLabel(title, this);
  heading->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(AppColors::text.name()));
  layout->addWidget(heading);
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
  auto* box = new QDialogButtonBox(this);
  auto* cancel = box->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  cancel->setProperty("variant", QStringLiteral("text"));
  auto* save = box->addButton(QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  for (QPushButton* button : {cancel, save}) button->setAccessibleName(button->text());
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  amount_->setFocus();
}

QString MovementDialog::amountText() const { return amount_->text(); }

QString MovementDialog::reasonText() const { return reason_->text(); }

}  // namespace zivora::app
