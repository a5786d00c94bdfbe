// The input filter of amount fields: only "0" to "9", "." and "," get into the text.
#pragma once

#include <QValidator>

namespace zivora {

// Every other typed or pasted character is dropped, the rest kept in order.
class DigitsFilter : public QValidator {
  Q_OBJECT

 public:
  explicit DigitsFilter(QObject* parent = nullptr) : QValidator(parent) {}

  State validate(QString& input, int& position) const override;
};

}  // namespace zivora
