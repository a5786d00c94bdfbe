// A small dialog asking for one amount: the change of a payment or of a supplier debt's amount.
#pragma once

#include <QDialog>

namespace zivora {
class AmountField;
}

namespace zivora::app {

class AmountPrompt : public QDialog {
  Q_OBJECT

 public:
  // The field starts with the exact amount; "Enregistrer" hands the typed text to `confirmed`,
  // and the receiver closes the dialog once it accepts it.
  AmountPrompt(const QString& title, const QString& label, double amount, QWidget* parent = nullptr);

 signals:
  void confirmed(const QString& typed);

 private:
  AmountField* amount_;
};

}  // namespace zivora::app
