// The dialog that records a payment on one customer or supplier debt, refusing an amount the debt cannot take.
#pragma once

#include <QDialog>

#include "widgets/ask_register_opening.h"

namespace zivora {
class AmountField;
}

namespace zivora::app {

class DebtBook;

class PaymentDialog : public QDialog {
  Q_OBJECT

 public:
  struct Debt {
    QString id;
    QString partyName;
    double amount = 0;
    double paidAmount = 0;
  };
  // `title` and `partyLabel`: "Paiement dette client" and "Client : ", or the supplier's texts.
  // Closes once the payment is written; a refusal or failure is shown and keeps the typed text.
  // `askOpening` follows a payment refused because another till closed this till's cash session.
  PaymentDialog(DebtBook& book, const QString& title, const QString& partyLabel, const Debt& debt,
                AskRegisterOpening askOpening = {}, QWidget* parent = nullptr);

 private:
  void save();

  DebtBook& book_;
  Debt debt_;
  // The payment's id, the same at every attempt from this dialog.
  QString paymentId_;
  AmountField* amount_;
  QPushButton* confirm_ = nullptr;
};

}  // namespace zivora::app
