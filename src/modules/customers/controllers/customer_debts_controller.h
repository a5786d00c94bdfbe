// The customer debts page's state and actions: the list and its total due, deletion, due dates and new debts.
#pragma once

#include "modules/customers/controllers/debt_book.h"
#include "modules/customers/controllers/debt_party.h"

namespace zivora::app {

class CustomerDebtsController : public DebtBook {
 public:
  CustomerDebtsController(DatabaseService& database, DebtRefreshService& refresh, std::function<DebtUser()> user,
                          std::function<QDateTime()> now, QObject* parent = nullptr);

  const std::vector<CustomerDebt>& debts() const { return debts_; }
  // Over the unpaid debts listed: the same with or without the paid ones.
  double totalDue() const { return DebtFigures::totalDue(debts_); }

  void load() override;
  std::optional<DebtFigures::Refusal> pay(const CustomerDebt& debt, const QString& typed) {
    return DebtBook::pay(debt.id, DebtFigures::remaining(debt.amount, debt.paidAmount), typed);
  }
  // False, with nothing written, for a user without the right to manage debts.
  bool remove(const QString& debtId);
  // Writes the start of the picked day when it differs from the stored due date.
  void changeDueDate(const CustomerDebt& debt, QDate picked);

  void search(const QString& text, std::function<void(std::vector<DebtParty>)> done) override;
  bool create(const QString& name, const QString& phone, std::function<void(DebtParty)> done) override;
  bool add(const std::optional<DebtParty>& party, const QString& amountText, const QString& description,
           const QDateTime& dueDate) override;

 private:
  std::vector<CustomerDebt> debts_;
};

}  // namespace zivora::app
