/*
 * Fits the shared debt list to suppliers by giving it the database methods and record fields to
 * work with. Adding, creating and searching pass straight to the base with those pointers; only
 * the edit has logic of its own, as it gathers the changed fields into a partial record and
 * reloads the list after the write.
 */
#include "modules/suppliers/controllers/supplier_debts_controller.h"

#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "modules/customers/controllers/new_party.h"

namespace zivora::app {

SupplierDebtsController::SupplierDebtsController(DatabaseService& database, DebtRefreshService& refresh,
                                                 std::function<DebtUser()> user, std::function<QDateTime()> now,
                                                 QObject* parent)
    : DebtList(database, refresh, std::move(user), std::move(now), QStringLiteral("supplier"),
               &DatabaseService::getSupplierDebts, &DatabaseService::deleteSupplierDebt, parent) {}

bool SupplierDebtsController::edit(const SupplierDebt& debt, const QString& amountText, const QString& description,
                                   const QDateTime& dueDate) {
  const std::optional<double> amount = DebtFigures::positiveAmount(amountText);
  if (!amount) return false;
  SupplierDebtsCompanion changes;
  // Compared in centimes, so a difference too small to change the centimes is not taken as a new
  // amount and does not call for the right to manage debts.
  if (centimes(*amount) != centimes(debt.amount)) {
    // Asked only for a changed amount: a user without the right can still edit the description and
    // the due date.
    if (!canManage()) return false;
    changes.amount = *amount;
  }
  // A debt without a description counts as an empty one, so leaving the field blank is no change.
  if (description != debt.description.value_or(QString())) changes.description = std::optional<QString>(description);
  if (dueDate != debt.dueDate) changes.dueDate = dueDate;
  // The id and the changes are copied into the task, which then does not depend on the caller's
  // `debt`.
  write([id = debt.id, changes](DatabaseService& database) { database.updateSupplierDebt(id, changes); },
        [this] { load(); });
  return true;
}

bool SupplierDebtsController::add(const std::optional<DebtParty>& supplier, const QString& amountText,
                                  const QString& description, const QDateTime& dueDate) {
  return addDebt(supplier, amountText, description, dueDate, &DatabaseService::saveSupplierDebt,
                 &SupplierDebtsCompanion::supplierId,
                 &SupplierDebtsCompanion::supplierName, &SupplierDebtsCompanion::supplierPhone);
}

bool SupplierDebtsController::create(const QString& name, const QString& phone, QObject* receiver,
                                     std::function<void(DebtParty)> done) {
  return createParty(
      name, phone,
      [](DatabaseService& database, const DebtParty& party, const QDateTime& now) {
        // The base supplies the id and the time; only the supplier's own record is built here.
        database.saveSupplier(
            SuppliersCompanion::insert({.id = party.id, .name = party.name, .phone = party.phone, .createdAt = now}));
      },
      receiver, std::move(done));
}

void SupplierDebtsController::search(const QString& text, QObject* receiver,
                                     std::function<void(std::vector<DebtParty>)> done) {
  searchParties<Supplier>(&DatabaseService::getAllSuppliers, text, receiver, std::move(done));
}

}  // namespace zivora::app
