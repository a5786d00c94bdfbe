/*
 * Builds a one-field dialog and passes on what was typed as raw text. Nothing is parsed or checked
 * here, and confirming doesn't close the dialog, so a refused amount can be corrected in place.
 */
#include "modules/customers/views/amount_prompt.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/customers/controllers/debt_figures.h"
#include "widgets/amount_field.h"
#include "widgets/dialog_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

AmountPrompt::AmountPrompt(const QString& title, const QString& label, double amount, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogTitle(title, this));
  auto* text = new QLabel(label, this);
  amount_ = new AmountField(DebtFigures::editText(amount), this);
  // The buddy is the field that takes the focus when the label's shortcut is used.
  text->setBuddy(amount_);
  layout->addWidget(text);
  layout->addWidget(amount_);
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons.box);
  connect(buttons.confirm, &QPushButton::clicked, this, [this] { emit confirmed(amount_->text()); });
}

}  // namespace zivora::app
