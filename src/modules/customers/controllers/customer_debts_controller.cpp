#include "modules/customers/controllers/customer_debts_controller.h"

#include "core/database/database_service.h"
#include "modules/customers/controllers/new_party.h"
#include "modules/customers/controllers/party_search.h"

namespace zivora::app {

CustomerDebtsController::CustomerDebtsController(DatabaseService& database, DebtRefreshService& refresh,
                                                 std::function<DebtUser()> user, std::function<QDateTime()> now,
                                                 QObject* parent)
    : DebtBook(database, refresh, std::move(user), std::move(now), QStringLiteral("customer"), parent) {}

void CustomerDebtsController::load() {
  fetch<std::vector<CustomerDebt>>(
      [](DatabaseService& database, bool unpaidOnly) { return database.getCustomerDebts(unpaidOnly); },
      [this](std::vector<CustomerDebt> debts) { debts_ = std::move(debts); });
}

bool CustomerDebtsController::remove(const QString& debtId) {
  if (!canManage()) return false;
  write([debtId](DatabaseService& database) { database.deleteCustomerDebt(debtId); }, [this] { load(); });
  return true;
}

void CustomerDebtsController::changeDueDate(const CustomerDebt& debt, QDate picked) {
  const QDateTime due = picked.startOfDay();
  if (!picked.isValid() || due == debt.dueDate) return;
  write([id = debt.id, due](DatabaseService& database) { database.updateCustomerDebt(id, due); }, [this] { load(); });
}

bool CustomerDebtsController::add(const std::optional<DebtParty>& customer, const QString& amountText,
                                  const QString& description, const QDateTime& dueDate) {
  const std::optional<double> amount = DebtFigures::positiveAmount(amountText);
  if (!customer || !amount) return false;
  const DebtUser who = user();
  const CustomerDebtsCompanion debt =
      CustomerDebtsCompanion::insert({.id = NewParty::newId(),
                                      .customerId = customer->id,
                                      .customerName = customer->name,
                                      .customerPhone = customer->phone,
                                      .amount = *amount,
                                      .description = NewParty::unlessBlank(description),
                                      .isPaid = false,
                                      .dueDate = dueDate,
                                      .createdBy = NewParty::unlessBlank(who.id),
                                      .createdByName = NewParty::unlessBlank(who.name),
                                      .createdAt = now()});
  write([debt](DatabaseService& database) { database.saveCustomerDebt(debt); },
        [this] {
          emit added();
          load();
        });
  return true;
}

bool CustomerDebtsController::createCustomer(const QString& name, const QString& phone,
                                             std::function<void(DebtParty)> done) {
  if (name.trimmed().isEmpty() || phone.trimmed().isEmpty()) return false;
  const DebtParty customer{NewParty::newId(), name.trimmed(), phone.trimmed()};
  const CustomersCompanion row = CustomersCompanion::insert(
      {.id = customer.id, .name = customer.name, .phone = customer.phone, .points = 0, .totalSpent = 0.0, .createdAt = now()});
  write([row](DatabaseService& database) { database.saveCustomer(row); },
        [customer, done = std::move(done)] { done(customer); });
  return true;
}

void CustomerDebtsController::search(const QString& text, std::function<void(std::vector<DebtParty>)> done) {
  DatabaseService* service = &database();
  searches_.run(
      this,
      [service, text] {
        std::vector<DebtParty> found;
        if (text.trimmed().isEmpty()) return found;
        for (const Customer& row : PartySearch::matching(service->getAllCustomers(), text)) found.push_back({row.id, row.name, row.phone});
        return found;
      },
      std::move(done), [this](const QString& error) { fail(error); });
}

}  // namespace zivora::app
