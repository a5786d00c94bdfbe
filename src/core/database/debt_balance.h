// The paid part and paid flag of one customer or supplier debt, kept in step with its payments.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace zivora {

class AppDatabase;
struct DebtPayment;

// Money is counted in centimes: a debt is paid exactly when its paid part reaches its amount to
// the centime, and then holds its amount as its paid part. The debt type "customer" names
// `customer_debts`; any other type `supplier_debts`. Callers that read and then write run these
// inside one AtomicWrites block; `add` takes its own.
class DebtBalance {
 public:
  struct State {
    double amount = 0;
    qint64 amountCentimes = 0;
    qint64 paidCentimes = 0;  // the stored paid part
    qint64 remainingCentimes() const { return amountCentimes - paidCentimes; }
  };

  // The debt of that type and id, none when there is no such debt.
  static std::optional<State> read(const AppDatabase& db, const QString& debtType, const QString& debtId);
  // Writes `paid_amount` and `is_paid` (and nothing else) for a paid part of `paidCentimes`.
  static void settle(const AppDatabase& db, const QString& debtType, const QString& debtId, const State& debt,
                     qint64 paidCentimes);
  // Adds the amount to the stored paid part, in a locked block of its own (a savepoint inside a
  // caller's); a debt that does not exist is left alone.
  static void add(const AppDatabase& db, const QString& debtType, const QString& debtId, double amount);
  // Lowers what a customer debt of `amountCentimes`, `paidCentimes` paid, comes to by `byCentimes`
  // (goods of its sale taken back), at most down to its paid part: run inside the locked block
  // that read those figures. Writes `amount` and `is_paid`; its payments stay as they are.
  static void lower(const AppDatabase& db, const QString& debtId, qint64 amountCentimes, qint64 paidCentimes,
                    qint64 byCentimes);
  // Makes the paid part what the debt's payment rows add up to; a paid part no payment backs goes.
  static void recalculate(const AppDatabase& db, const QString& debtType, const QString& debtId);

  // The debt's payment rows, newest first.
  static std::vector<DebtPayment> payments(const AppDatabase& db, const QString& debtType, const QString& debtId);
  // What the debt's payment rows add up to, leaving out the payment `leftOut`.
  static qint64 paidByPayments(const AppDatabase& db, const QString& debtType, const QString& debtId,
                               const QString& leftOut = {});

  // Throws DebtPaymentRefused unless the amount is above 0 and at most `remainingCentimes`, both
  // to the centime (so half a centime of rounding passes).
  static void admit(double amount, qint64 remainingCentimes);
};

}  // namespace zivora
