// Debt payments of DatabaseService: each write runs in one locked block that keeps the debt's paid
// part and paid flag in step with its payments.
#include <limits>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/centimes.h"
#include "core/database/closed_cash_session.h"
#include "core/database/database_service.h"
#include "core/database/debt_balance.h"
#include "core/database/debt_payment_refused.h"
#include "core/database/row_operations.h"
#include "core/database/settled_commit.h"
#include "core/database/table_statements.h"

namespace zivora {

namespace {

// A closed session's cash was counted with this payment in it: a correction is a new payment in
// the session now open.
void refuseInClosedSession(const AppDatabase& database, const DebtPayment& payment) {
  if (ClosedCashSession::holds(database, payment.cashSessionId, payment.createdAt)) {
    throw DebtPaymentRefused(DebtPaymentRefused::Reason::ClosedCashSession);
  }
}

// One payment row, stamped now and with the till's cash session, inside the caller's locked
// block: refused (SaleRefused) when another till closed that session meanwhile; without a
// session, kept out of every closed session's span.
void insertDebtPayment(const AppDatabase& database, const QString& paymentId, const QString& debtType,
                       const QString& debtId, const QString& processedBy, const QString& processedByName, double amount,
                       const std::optional<QString>& cashSessionId, const ShopTimeZone& shopZone) {
  const QDateTime moment =
      ClosedCashSession::takingMoment(database, cashSessionId, QDateTime::currentDateTime(), shopZone);
  sql::insertGuarded(database, database.debtPayments(),
                     DebtPaymentsCompanion::insert({.id = paymentId,
                                                    .debtType = debtType,
                                                    .debtId = debtId,
                                                    .amount = amount,
                                                    .description = std::nullopt,
                                                    .processedBy = processedBy,
                                                    .processedByName = processedByName,
                                                    .createdAt = moment,
                                                    .cashSessionId = cashSessionId}),
                     ClosedCashSession::stampedSessionOpen(QStringLiteral("cash_session_id")),
                     ClosedCashSession::stampingRefused());
}

}  // namespace

std::vector<DebtPayment> DatabaseService::getDebtPayments(const QString& debtType, const QString& debtId) const {
  return DebtBalance::payments(*db(), debtType, debtId);
}

void DatabaseService::payDebt(const QString& debtType, const QString& debtId, const QString& processedBy,
                              const QString& processedByName, double amount, const std::optional<TakingId>& payment) {
  const auto database = db();
  const TakingId taking = payment.value_or(TakingId::fresh());
  const QString& paymentId = taking.id;
  const std::optional<QString> cashSessionId = activeCashSessionId();
  const ShopTimeZone shopZone = shopTimeZone();
  // The debt is read inside the lock, so a second till paying the same debt sees this payment.
  SettledCommit::once(*database, "debt_payments", taking, [&] {
    const std::optional<DebtBalance::State> debt = DebtBalance::read(*database, debtType, debtId);
    if (!debt) throw DebtPaymentRefused(DebtPaymentRefused::Reason::UnknownDebt);
    DebtBalance::admit(amount, debt->remainingCentimes());
    DebtBalance::settle(*database, debtType, debtId, *debt, debt->paidCentimes + centimes(amount));
    insertDebtPayment(*database, paymentId, debtType, debtId, processedBy, processedByName, amount, cashSessionId,
                      shopZone);
  });
}

void DatabaseService::saveDebtPayment(const QString& paymentId, const QString& debtType, const QString& debtId,
                                      const QString& processedBy, const QString& processedByName, double amount) {
  const auto database = db();
  const std::optional<QString> cashSessionId = activeCashSessionId();
  const ShopTimeZone shopZone = shopTimeZone();
  AtomicWrites::atomically(*database, [&] {
    insertDebtPayment(*database, paymentId, debtType, debtId, processedBy, processedByName, amount, cashSessionId,
                      shopZone);
  });
}

void DatabaseService::addCustomerDebtPayment(const QString& debtId, double amount) {
  DebtBalance::add(*db(), QStringLiteral("customer"), debtId, amount);
}

void DatabaseService::addSupplierDebtPayment(const QString& debtId, double amount) {
  DebtBalance::add(*db(), QStringLiteral("supplier"), debtId, amount);
}

void DatabaseService::updateDebtPayment(const QString& paymentId, double amount) {
  const auto database = db();
  AtomicWrites::atomically(*database, [&] {
    const std::optional<DebtPayment> payment = rows::byId(*database, &AppDatabase::debtPayments, paymentId);
    if (!payment) return;
    refuseInClosedSession(*database, *payment);
    const std::optional<DebtBalance::State> debt = DebtBalance::read(*database, payment->debtType, payment->debtId);
    // The debt can take what its other payments leave owing; a payment whose debt is gone only
    // has to stay above 0.
    const qint64 others = DebtBalance::paidByPayments(*database, payment->debtType, payment->debtId, paymentId);
    DebtBalance::admit(amount, debt ? debt->amountCentimes - others : std::numeric_limits<qint64>::max());
    DebtPaymentsCompanion changes;
    changes.amount = amount;
    rows::update(*database, &AppDatabase::debtPayments, paymentId, changes);
    if (debt) DebtBalance::settle(*database, payment->debtType, payment->debtId, *debt, others + centimes(amount));
  });
}

void DatabaseService::deleteDebtPayment(const QString& paymentId) {
  const auto database = db();
  AtomicWrites::atomically(*database, [&] {
    const std::optional<DebtPayment> payment = rows::byId(*database, &AppDatabase::debtPayments, paymentId);
    if (!payment) return;
    refuseInClosedSession(*database, *payment);
    rows::remove(*database, &AppDatabase::debtPayments, paymentId);
    DebtBalance::recalculate(*database, payment->debtType, payment->debtId);
  });
}

}  // namespace zivora
