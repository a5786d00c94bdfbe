// The supplier debts page's state and actions: the list and its total due, deletion, the edit and new debts.
#pragma once

#include "modules/customers/controllers/debt_book.h"
#include "modules/customers/controllers/debt_party.h"

namespace zivora::app {

class SupplierDebtsController : public DebtBook {
 public:
  SupplierDebtsController(DatabaseService& database, DebtRefreshService& refresh, std::function<DebtUser()> user,
                          std::function<QDateTime()> now, QObject* parent = nullptr);

  const std::vector<SupplierDebt>& debts() const { return debts_; }
  double totalDue() const { return DebtFigures::totalDue(debts_); }

  void load() override;
  std::optional<DebtFigures::Refusal> pay(const SupplierDebt& debt, const QString& typed) {
    return DebtBook::pay(debt.id, DebtFigures::remaining(debt.amount, debt.paidAmount), typed);
  }
  // False, with nothing written, for a user without the right to manage debts.
  bool remove(const QString& debtId);
  // Writes the fields that differ from the debt as listed: false, with nothing written, for an
  // amount that is not above 0, or a changed amount from a user without the right to manage debts.
  bool edit(const SupplierDebt& debt, const QString& amountText, const QString& description, const QDateTime& dueDate);

  void search(const QString& text, std::function<void(std::vector<DebtParty>)> done) override;
  bool create(const QString& name, const QString& phone, std::function<void(DebtParty)> done) override;
  bool add(const std::optional<DebtParty>& party, const QString& amountText, const QString& description,
           const QDateTime& dueDate) override;

 private:
  std::vector<SupplierDebt> debts_;
};

}  // namespace zivora::app
