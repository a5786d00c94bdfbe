// The customer debts page's state and actions: the list and its total due, deletion, due dates and new debts.
#pragma once

#include "modules/customers/controllers/debt_list.h"
#include "modules/customers/controllers/debt_party.h"

namespace zivora::app {

class CustomerDebtsController : public DebtList<CustomerDebt> {
 public:
  CustomerDebtsController(DatabaseService& database, DebtRefreshService& refresh, std::function<DebtUser()> user,
                          std::function<QDateTime()> now, QObject* parent = nullptr);

  // Writes the start of the picked day when it differs from the stored due date.
  void changeDueDate(const CustomerDebt& debt, QDate picked);

  void search(const QString& text, QObject* receiver, std::function<void(std::vector<DebtParty>)> done) override;
  bool create(const QString& name, const QString& phone, QObject* receiver, std::function<void(DebtParty)> done) override;
  bool add(const std::optional<DebtParty>& party, const QString& amountText, const QString& description,
           const QDateTime& dueDate) override;
};

}  // namespace zivora::app
