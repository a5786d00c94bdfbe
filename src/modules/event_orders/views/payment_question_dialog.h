// Asks for an amount and how it was paid: the hand-over's balance and a new payment of an order.
#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QLabel;

namespace zivora {
class AmountField;
}

namespace zivora::app {

// Stays open once answered: whoever asked closes it when the amount is stored, so that a refusal
// keeps what was typed.
class PaymentQuestionDialog : public QDialog {
  Q_OBJECT

 public:
  // The field is prefilled with `amount` to the dinar when it is above 0. `balance` bounds what
  // may be taken without a second confirmation; with `zeroAllowed` an empty field confirms 0.
  PaymentQuestionDialog(const QString& title, double amount, double balance, const QString& confirmLabel,
                        bool zeroAllowed, QWidget* parent = nullptr);

  // The balance read again since the question opened.
  void setBalance(double balance) { balance_ = balance; }
  // The id the payment is stored under, the same at every answer of this question.
  const QString& paymentId() const { return paymentId_; }
  // While the payment is being checked its amount and method stay as they were sent.
  void setChecking(bool checking);

 signals:
  // Once the amount passed the checks.
  void answered(double amount, const QString& method);

 private:
  void confirm();

  AmountField* amount_;
  QButtonGroup* method_;
  QLabel* error_;
  double balance_;
  bool zeroAllowed_;
  QString paymentId_;
};

}  // namespace zivora::app
