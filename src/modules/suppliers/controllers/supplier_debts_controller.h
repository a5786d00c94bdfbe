// The supplier debts page's state and actions: the list and its total due, deletion, the edit and new debts.
#pragma once

#include "modules/customers/controllers/debt_list.h"
#include "modules/customers/controllers/debt_party.h"

namespace zivora::app {

class SupplierDebtsController : public DebtList<SupplierDebt> {
 public:
  SupplierDebtsController(DatabaseService& database, DebtRefreshService& refresh, std::function<DebtUser()> user,
                          std::function<QDateTime()> now, QObject* parent = nullptr);

  // Writes the fields that differ from the debt as listed: false, with nothing written, for an
  // amount that is not above 0, or a changed amount from a user without the right to manage debts.
  bool edit(const SupplierDebt& debt, const QString& amountText, const QString& description, const QDateTime& dueDate);

  void search(const QString& text, QObject* receiver, std::function<void(std::vector<DebtParty>)> done) override;
  bool create(const QString& name, const QString& phone, QObject* receiver, std::function<void(DebtParty)> done) override;
  bool add(const std::optional<DebtParty>& party, const QString& amountText, const QString& description,
           const QDateTime& dueDate) override;
};

}  // namespace zivora::app
