// Customer and supplier debts of DatabaseService: lists, what a customer owes, counts and writes.
#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/debt_balance.h"
#include "core/database/row_operations.h"

namespace zivora {

namespace {

// Lists, totals, edits and counts customer and supplier debts. Both kinds share the sorted list
// below and the generic row operations, each with its own table. Sums are done in whole centimes
// and turned back into dinars at the end. Most writes touch a single row as given; a change to a
// supplier debt's amount also passes through DebtBalance inside an atomic block, so that the paid
// part and paid flag follow the new amount.
template <typename Table>
std::vector<typename Table::RowType> newestFirst(const AppDatabase& db, const Table& table, bool unpaidOnly) {
  if (!unpaidOnly) return sql::select(db, table, QStringLiteral("ORDER BY created_at DESC"));
  return sql::select(db, table, QStringLiteral("WHERE is_paid = ? ORDER BY created_at DESC"), {false});
}

}  // namespace

std::vector<CustomerDebt> DatabaseService::getCustomerDebts(bool unpaidOnly) const {
  const auto database = db();
  return newestFirst(*database, database->customerDebts(), unpaidOnly);
}

std::vector<CustomerDebt> DatabaseService::getCustomerDebtsForCustomer(const QString& customerId) const {
  const auto database = db();
  return sql::select(*database, database->customerDebts(),
                     QStringLiteral("WHERE customer_id = ? ORDER BY created_at DESC"), {customerId});
}

// Adds up what is left on each unpaid debt, in integers so that no rounding error builds up. Debts
// of 100.10 with 40.05 paid and 20.20 with nothing paid give 6005 + 2020 = 8025 centimes, so
// 80.25. A customer with no unpaid debt gets 0.
double DatabaseService::getCustomerDebtRemaining(const QString& customerId) const {
  const auto database = db();
  qint64 owed = 0;
  for (const CustomerDebt& debt :
       sql::select(*database, database->customerDebts(), QStringLiteral("WHERE customer_id = ? AND is_paid = ?"),
                   {customerId, false})) {
    owed += centimes(debt.amount) - centimes(debt.paidAmount);
  }
  return dinars(owed);
}

double DatabaseService::getCustomerDebtTotal(const QString& customerId) const {
  return getCustomerDebtRemaining(customerId);
}

void DatabaseService::saveCustomerDebt(const CustomerDebtsCompanion& debt) {
  rows::upsert(*db(), &AppDatabase::customerDebts, debt);
}

// Only the due date is set, so the amount and the paid part stay as stored and the balance needs
// no settling.
void DatabaseService::updateCustomerDebt(const QString& debtId, const QDateTime& dueDate) {
  CustomerDebtsCompanion changes;
  changes.dueDate = dueDate;
  rows::update(*db(), &AppDatabase::customerDebts, debtId, changes);
}

void DatabaseService::deleteCustomerDebt(const QString& debtId) {
  rows::remove(*db(), &AppDatabase::customerDebts, debtId);
}

std::vector<SupplierDebt> DatabaseService::getSupplierDebts(bool unpaidOnly) const {
  const auto database = db();
  return newestFirst(*database, database->supplierDebts(), unpaidOnly);
}

void DatabaseService::saveSupplierDebt(const SupplierDebtsCompanion& debt) {
  rows::upsert(*db(), &AppDatabase::supplierDebts, debt);
}

// Sets all three fields, so the call always reaches the other overload with an amount present and
// the balance is settled again.
void DatabaseService::updateSupplierDebt(const QString& debtId, const QString& description, const QDateTime& dueDate,
                                         double amount) {
  SupplierDebtsCompanion changes;
  changes.amount = amount;
  changes.description = description;
  changes.dueDate = dueDate;
  updateSupplierDebt(debtId, changes);
}

void DatabaseService::updateSupplierDebt(const QString& debtId, const SupplierDebtsCompanion& changes) {
  // With no column set there is nothing to update, so no block is opened.
  if (changes.columnMap().isEmpty()) return;
  const auto database = db();
  // A new amount moves the line between paid and unpaid: the paid part follows in the same block.
  // What was paid stays paid: the stored paid part covers amounts added without a payment row
  // (the capped addition, payments from before rows existed); payment rows count in full where
  // they add up to more (a part capped at a lower amount).
  const QString type = QStringLiteral("supplier");
  AtomicWrites::atomically(*database, [&] {
    // Read before the update, inside the block: it holds the paid part as it stood, and a debt
    // that no longer exists ends the call with nothing written.
    const std::optional<DebtBalance::State> before = DebtBalance::read(*database, type, debtId);
    if (!before) return;
    rows::update(*database, &AppDatabase::supplierDebts, debtId, changes);
    // Without a new amount the paid flag cannot change, so the update above is enough.
    if (!changes.amount.present()) return;
    const double amount = changes.amount.value();
    // If the paid part was capped at 30.00 while payment rows add up to 50.00, raising the amount
    // to 80.00 takes max(3000, 5000) = 5000, leaving 30.00 owed.
    const qint64 paid = std::max(before->paidCentimes, DebtBalance::paidByPayments(*database, type, debtId));
    // The state is built anew because the one read before still carries the old amount.
    DebtBalance::settle(*database, type, debtId, {amount, centimes(amount), paid}, paid);
  });
}

void DatabaseService::deleteSupplierDebt(const QString& debtId) {
  rows::remove(*db(), &AppDatabase::supplierDebts, debtId);
}

UnpaidDebtCounts DatabaseService::getUnpaidDebtCounts() const {
  const auto database = db();
  UnpaidDebtCounts counts;
  // Two subqueries give one row with both counts, so the callback runs once. Table names cannot be
  // bound as values, hence the quoting; each false fills one is_paid placeholder.
  database->executor().run(
      QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 WHERE is_paid = ?), (SELECT COUNT(*) FROM %2 WHERE is_paid = ?)")
          .arg(quoteIdentifier(database->customerDebts().entityName()),
               quoteIdentifier(database->supplierDebts().entityName())),
      std::vector<SqlValue>{false, false}, [&](const ResultRow& row) {
        counts.customers = row.integer(0);
        counts.suppliers = row.integer(1);
      });
  return counts;
}

}  // namespace zivora
