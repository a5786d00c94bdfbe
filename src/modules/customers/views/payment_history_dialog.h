// The payments of one customer debt, newest first; a user who manages debts changes or deletes them here.
#pragma once

#include <QDialog>

class QVBoxLayout;

namespace zivora::app {

class DebtBook;

class PaymentHistoryDialog : public QDialog {
  Q_OBJECT

 public:
  // `summary`: the figures of the debt as listed when the dialog opened. The payments are read
  // again after each change.
  PaymentHistoryDialog(DebtBook& book, const QString& debtId, const QString& partyName, const QString& summary,
                       QWidget* parent = nullptr);

 private:
  void reload();
  void edit(const QString& paymentId, double amount);
  void remove(const QString& paymentId, double amount);

  DebtBook& book_;
  QString debtId_;
  bool canManage_;
  QWidget* rows_;
  QVBoxLayout* rowsLayout_;
};

}  // namespace zivora::app
