// The input filter of number fields: only digits (Arabic-Indic ones too) and, for an amount, ".",
// "," and the Arabic decimal separator get into the text, all of which the amount parser reads.
#pragma once

#include <QValidator>

namespace zivora {

// Every other typed or pasted character is dropped, the rest kept in order.
class DigitsFilter : public QValidator {
  Q_OBJECT

 public:
  enum class Kind { Amount, WholeNumber };

  explicit DigitsFilter(QObject* parent = nullptr, Kind kind = Kind::Amount) : QValidator(parent), kind_(kind) {}

  State validate(QString& input, int& position) const override;

 private:
  Kind kind_;
};

}  // namespace zivora
