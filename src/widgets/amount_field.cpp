/*
 * Lays out a line edit that takes all the spare width beside a "DA" label, and limits the typing
 * with a validator.
 */
#include "widgets/amount_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "config/app_colors.h"
#include "widgets/digits_filter.h"

namespace zivora {

AmountField::AmountField(const QString& text, QWidget* parent) : QWidget(parent), edit_(new QLineEdit(text, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  // The starting text was set before the validator, which filters only typing and pasting, so
  // callers must pass a well-formed one.
  edit_->setValidator(new DigitsFilter(edit_));
  edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  layout->addWidget(edit_, 1);
  auto* suffix = new QLabel(QStringLiteral("DA"), this);
  suffix->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(AppColors::secondaryText.name()));
  layout->addWidget(suffix);
  setFocusProxy(edit_);
}

QString AmountField::text() const { return edit_->text(); }

}  // namespace zivora
