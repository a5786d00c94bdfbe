/*
 * Lays out an amount field, two payment methods and a confirm button, and reports the choice
 * through one signal without storing anything. A press on confirm reads the field, turns away what
 * can't be taken, and asks again when the amount exceeds the balance. The payment id is drawn
 * once, with the dialog, so an answer repeated after a refusal carries the same id.
 */
#include "modules/event_orders/views/payment_question_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/database/centimes.h"
#include "core/utils/amount_parser.h"
#include "core/utils/french_formats.h"
#include "widgets/amount_field.h"
#include "widgets/checked_fields.h"
#include "widgets/confirm_box.h"
#include "widgets/dialog_buttons.h"

namespace zivora::app {

// The prefill is rounded to whole dinars, so 1234.5 shows as 1235; an amount of 0 or less leaves
// the field empty.
PaymentQuestionDialog::PaymentQuestionDialog(const QString& title, double amount, double balance,
                                             const QString& confirmLabel, bool zeroAllowed, QWidget* parent)
    : QDialog(parent),
      amount_(new AmountField(amount > 0 ? QString::number(std::llround(amount)) : QString(), this)),
      method_(new QButtonGroup(this)),
      error_(new QLabel(this)),
      balance_(balance),
      zeroAllowed_(zeroAllowed),
      paymentId_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  setWindowTitle(title);
  setMinimumWidth(360);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(title, this);
  heading->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
  layout->addWidget(heading);
  auto* label = new QLabel(QStringLiteral("Montant (DA)"), this);
  label->setBuddy(amount_);
  amount_->edit()->setAccessibleName(label->text());
  layout->addWidget(label);
  layout->addWidget(amount_);
  auto* methods = new QHBoxLayout;
  // The first value goes into the signal, the second onto the button; the first pair is the method
  // chosen at the start.
  const std::pair<QString, QString> choices[] = {{QStringLiteral("cash"), QStringLiteral("Espèces")},
                                                 {QStringLiteral("tpe"), QStringLiteral("Carte / TPE")}};
  for (const auto& [value, text] : choices) {
    auto* button = new QPushButton(text, this);
    button->setCheckable(true);
    button->setAccessibleName(text);
    button->setProperty("method", value);
    button->setProperty("variant", "segment");
    method_->addButton(button);
    methods->addWidget(button);
  }
  // A QButtonGroup is exclusive by default, so with one button checked here there is always a
  // checked one, which confirm() dereferences without a test.
  method_->buttons().front()->setChecked(true);
  layout->addLayout(methods);
  error_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  error_->setWordWrap(true);
  error_->hide();
  layout->addWidget(error_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"), this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  QPushButton* ok = actionButton(confirmLabel, this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &PaymentQuestionDialog::confirm);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  amount_->setFocus();
}

void PaymentQuestionDialog::setChecking(bool checking) { freezeWhileChecked(checking, {amount_}, method_); }

void PaymentQuestionDialog::confirm() {
  const QString typed = amount_->text().trimmed();
  const std::optional<double> read = parseAmount(typed);
  // An empty field is "nothing taken", which only the hand-over accepts.
  const double amount = typed.isEmpty() ? 0 : read.value_or(-1);
  // Unreadable text has become -1 and is refused even where zero is allowed; a typed 0 is treated
  // like an empty field.
  if (amount < 0 || (amount == 0 && !zeroAllowed_)) {
    error_->setText(QStringLiteral("Saisissez un montant supérieur à 0."));
    error_->show();
    return;
  }
  const QString method = method_->checkedButton()->property("method").toString();
  // Compared in whole centimes rather than as doubles: with a balance of 1500, an amount of 1500
  // is answered directly and 1500.01 asks first.
  if (centimes(amount) > centimes(balance_)) {
    // More than the balance is taken only once the cashier confirms it.
    confirmThen(windowTitle(),
                QStringLiteral("Le montant dépasse le reste à payer (%1). Encaisser quand même ?").arg(formatWholeDinars(balance_)),
                QStringLiteral("Corriger"), QStringLiteral("Encaisser"), false, this,
                [this, amount, method] { emit answered(amount, method); });
    // Without this return the amount would be answered before the cashier has replied.
    return;
  }
  emit answered(amount, method);
}

}  // namespace zivora::app
