#include "modules/suppliers/controllers/supplier_debts_controller.h"

#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "modules/customers/controllers/new_party.h"
#include "modules/customers/controllers/party_search.h"

namespace zivora::app {

SupplierDebtsController::SupplierDebtsController(DatabaseService& database, DebtRefreshService& refresh,
                                                 std::function<DebtUser()> user, std::function<QDateTime()> now,
                                                 QObject* parent)
    : DebtBook(database, refresh, std::move(user), std::move(now), QStringLiteral("supplier"), parent) {}

void SupplierDebtsController::load() {
  fetch<std::vector<SupplierDebt>>(
      [](DatabaseService& database, bool unpaidOnly) { return database.getSupplierDebts(unpaidOnly); },
      [this](std::vector<SupplierDebt> debts) { debts_ = std::move(debts); });
}

bool SupplierDebtsController::remove(const QString& debtId) {
  if (!canManage()) return false;
  write([debtId](DatabaseService& database) { database.deleteSupplierDebt(debtId); }, [this] { load(); });
  return true;
}

bool SupplierDebtsController::edit(const SupplierDebt& debt, const QString& amountText, const QString& description,
                                   const QDateTime& dueDate) {
  const std::optional<double> amount = DebtFigures::positiveAmount(amountText);
  if (!amount) return false;
  SupplierDebtsCompanion changes;
  if (centimes(*amount) != centimes(debt.amount)) {
    if (!canManage()) return false;
    changes.amount = *amount;
  }
  if (description != debt.description.value_or(QString())) changes.description = std::optional<QString>(description);
  if (dueDate != debt.dueDate) changes.dueDate = dueDate;
  write([id = debt.id, changes](DatabaseService& database) { database.updateSupplierDebt(id, changes); },
        [this] { load(); });
  return true;
}

bool SupplierDebtsController::add(const std::optional<DebtParty>& supplier, const QString& amountText,
                                  const QString& description, const QDateTime& dueDate) {
  const std::optional<double> amount = DebtFigures::positiveAmount(amountText);
  if (!supplier || !amount) return false;
  const DebtUser who = user();
  const SupplierDebtsCompanion debt =
      SupplierDebtsCompanion::insert({.id = NewParty::newId(),
                                      .supplierId = supplier->id,
                                      .supplierName = supplier->name,
                                      .supplierPhone = supplier->phone,
                                      .amount = *amount,
                                      .description = NewParty::unlessBlank(description),
                                      .isPaid = false,
                                      .dueDate = dueDate,
                                      .createdBy = NewParty::unlessBlank(who.id),
                                      .createdByName = NewParty::unlessBlank(who.name),
                                      .createdAt = now()});
  write([debt](DatabaseService& database) { database.saveSupplierDebt(debt); },
        [this] {
          emit added();
          load();
        });
  return true;
}

bool SupplierDebtsController::createSupplier(const QString& name, const QString& phone,
                                             std::function<void(DebtParty)> done) {
  if (name.trimmed().isEmpty() || phone.trimmed().isEmpty()) return false;
  const DebtParty supplier{NewParty::newId(), name.trimmed(), phone.trimmed()};
  const SuppliersCompanion row = SuppliersCompanion::insert(
      {.id = supplier.id, .name = supplier.name, .phone = supplier.phone, .createdAt = now()});
  write([row](DatabaseService& database) { database.saveSupplier(row); },
        [supplier, done = std::move(done)] { done(supplier); });
  return true;
}

void SupplierDebtsController::search(const QString& text, std::function<void(std::vector<DebtParty>)> done) {
  DatabaseService* service = &database();
  searches_.run(
      this,
      [service, text] {
        std::vector<DebtParty> found;
        if (text.trimmed().isEmpty()) return found;
        for (const Supplier& row : PartySearch::matching(service->getAllSuppliers(), text)) found.push_back({row.id, row.name, row.phone});
        return found;
      },
      std::move(done), [this](const QString& error) { fail(error); });
}

}  // namespace zivora::app
