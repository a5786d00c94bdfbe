/*
 * Keeps the amount, paid part and paid flag of one debt row in agreement, in whichever debt table
 * the type selects. Columns hold dinars; comparisons and sums run on whole centimes and are turned
 * back into dinars on writing. Both `add` and `recalculate` work out a new paid part and pass it,
 * with the state just read, to `settle`. `lower` instead changes the amount of a customer debt,
 * from figures its caller already holds.
 */
#include "core/database/debt_balance.h"

#include <algorithm>
#include <type_traits>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/centimes.h"
#include "core/database/debt_payment_refused.h"
#include "core/database/table_statements.h"

namespace zivora {

namespace {

// Runs `work` with the descriptor of the debt table that the type names.
template <typename Work>
decltype(auto) onDebtTable(const AppDatabase& db, const QString& debtType, Work&& work) {
  // `work` is compiled for both descriptors, so it must return the same type for either one.
  if (debtType == u"customer") return work(db.customerDebts());
  return work(db.supplierDebts());
}

}  // namespace

std::optional<DebtBalance::State> DebtBalance::read(const AppDatabase& db, const QString& debtType,
                                                    const QString& debtId) {
  // The return type is spelled out because `std::nullopt` and `State` would otherwise give the
  // lambda two conflicting types.
  return onDebtTable(db, debtType, [&](const auto& table) -> std::optional<State> {
    const auto debt = sql::selectOne(db, table, QStringLiteral("WHERE id = ?"), {debtId});
    if (!debt) return std::nullopt;
    return State{debt->amount, centimes(debt->amount), centimes(debt->paidAmount)};
  });
}

void DebtBalance::settle(const AppDatabase& db, const QString& debtType, const QString& debtId, const State& debt,
                         qint64 paidCentimes) {
  // For a debt of 10000 centimes, 9999 paid stays open and is stored as is, while 12000 paid
  // closes it and stores the debt's own amount, dropping the surplus.
  const bool paid = paidCentimes >= debt.amountCentimes;
  onDebtTable(db, debtType, [&](const auto& table) {
    typename std::remove_cvref_t<decltype(table)>::CompanionType changes;
    changes.paidAmount = paid ? debt.amount : dinars(paidCentimes);
    changes.isPaid = paid;
    sql::updateSent(db, table, changes, QStringLiteral("id = ?"), {debtId});
  });
}

void DebtBalance::add(const AppDatabase& db, const QString& debtType, const QString& debtId, double amount) {
  // The read and the write share one block because the new paid part is computed from the old: a
  // payment stored between them would be overwritten.
  AtomicWrites::atomically(db, [&] {
    const std::optional<State> debt = read(db, debtType, debtId);
    if (debt) settle(db, debtType, debtId, *debt, debt->paidCentimes + centimes(amount));
  });
}

void DebtBalance::lower(const AppDatabase& db, const QString& debtId, qint64 amountCentimes, qint64 paidCentimes,
                        qint64 byCentimes) {
  // The inner minimum keeps a paid part larger than the amount from raising it. With 10000 owed
  // and 6000 paid, taking back 3000 leaves 7000, still open; taking back 5000 stops at 6000, now
  // paid.
  const qint64 amount = std::max(amountCentimes - byCentimes, std::min(paidCentimes, amountCentimes));
  CustomerDebtsCompanion changes;
  changes.amount = dinars(amount);
  changes.isPaid = paidCentimes >= amount;
  if (paidCentimes >= amount) changes.paidAmount = dinars(amount);
  sql::updateSent(db, db.customerDebts(), changes, QStringLiteral("id = ?"), {debtId});
}

void DebtBalance::recalculate(const AppDatabase& db, const QString& debtType, const QString& debtId) {
  const qint64 paid = paidByPayments(db, debtType, debtId);
  const std::optional<State> debt = read(db, debtType, debtId);
  if (debt) settle(db, debtType, debtId, *debt, paid);
}

std::vector<DebtPayment> DebtBalance::payments(const AppDatabase& db, const QString& debtType, const QString& debtId) {
  return sql::select(db, db.debtPayments(),
                     QStringLiteral("WHERE debt_type = ? AND debt_id = ? ORDER BY created_at DESC"),
                     {debtType, debtId});
}

qint64 DebtBalance::paidByPayments(const AppDatabase& db, const QString& debtType, const QString& debtId,
                                   const QString& leftOut) {
  qint64 paid = 0;
  for (const DebtPayment& payment : payments(db, debtType, debtId)) {
    // Each payment becomes centimes before it is added, so fractions of floating-point dinars
    // don't build up over many rows.
    if (payment.id != leftOut) paid += centimes(payment.amount);
  }
  return paid;
}

void DebtBalance::admit(double amount, qint64 remainingCentimes) {
  if (centimes(amount) <= 0) throw DebtPaymentRefused(DebtPaymentRefused::Reason::NotPositive);
  if (centimes(amount) > remainingCentimes) {
    // The remainder is negative when the stored paid part exceeds the amount; the message then
    // quotes 0.
    throw DebtPaymentRefused(DebtPaymentRefused::Reason::AboveRemaining,
                             dinars(std::max<qint64>(remainingCentimes, 0)));
  }
}

}  // namespace zivora
