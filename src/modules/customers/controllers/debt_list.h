// The list side the customer and supplier debt books share: the debts as last loaded, their total
// due, a payment against a listed debt and the removal of one.
#pragma once

#include <QUuid>
#include <vector>

#include "modules/customers/controllers/debt_book.h"

namespace zivora::app {

template <typename Debt>
class DebtList : public DebtBook {
 public:
  const std::vector<Debt>& debts() const { return debts_; }
  // Over the unpaid debts listed: the same with or without the paid ones.
  double totalDue() const { return DebtFigures::totalDue(debts_); }

  void load() override {
    fetch<std::vector<Debt>>([query = query_](DatabaseService& database, bool unpaidOnly) { return (database.*query)(unpaidOnly); },
                             [this](std::vector<Debt> debts) { debts_ = std::move(debts); });
  }
  // A payment of its own, under a new id.
  std::optional<DebtFigures::Refusal> pay(const Debt& debt, const QString& typed) {
    return DebtBook::pay(QUuid::createUuid().toString(QUuid::WithoutBraces), debt.id,
                         DebtFigures::remaining(debt.amount, debt.paidAmount), typed);
  }
  // False, with nothing written, for a user without the right to manage debts.
  bool remove(const QString& debtId) {
    if (!canManage()) return false;
    write([debtId, erase = erase_](DatabaseService& database) { (database.*erase)(debtId); }, [this] { load(); });
    return true;
  }

 protected:
  using Query = std::vector<Debt> (DatabaseService::*)(bool) const;
  using Erase = void (DatabaseService::*)(const QString&);

  DebtList(DatabaseService& database, DebtRefreshService& refresh, std::function<DebtUser()> user,
           std::function<QDateTime()> now, QString debtType, Query query, Erase erase, QObject* parent)
      : DebtBook(database, refresh, std::move(user), std::move(now), std::move(debtType), parent),
        query_(query),
        erase_(erase) {}

 private:
  Query query_;
  Erase erase_;
  std::vector<Debt> debts_;
};

}  // namespace zivora::app
