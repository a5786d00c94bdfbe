/*
 * Binds the shared debt list code to customers: it supplies the customer debt type, the storage
 * calls and the columns that hold the party. Checks, background writes and reloads are done by the
 * inherited helpers, so each action here mostly passes them a storage method or a small lambda.
 */
#include "modules/customers/controllers/customer_debts_controller.h"

#include "core/database/database_service.h"
#include "core/utils/day_start.h"
#include "modules/customers/controllers/new_party.h"

namespace zivora::app {

CustomerDebtsController::CustomerDebtsController(DatabaseService& database, DebtRefreshService& refresh,
                                                 std::function<DebtUser()> user, std::function<QDateTime()> now,
                                                 QObject* parent)
    : DebtList(database, refresh, std::move(user), std::move(now), QStringLiteral("customer"),
               &DatabaseService::getCustomerDebts, &DatabaseService::deleteCustomerDebt, parent) {}

// The picked day is turned into its first moment before comparing. A debt due at 00:00 that day is
// left alone, while one stored as due at 14:00 on the same day is rewritten to the start of the
// day. An invalid date writes nothing.
void CustomerDebtsController::changeDueDate(const CustomerDebt& debt, QDate picked) {
  const QDateTime due = firstMomentOf(picked);
  if (!picked.isValid() || due == debt.dueDate) return;
  // The id and date are captured by value because the write runs in the background, possibly after
  // `debt` is gone.
  write([id = debt.id, due](DatabaseService& database) { database.updateCustomerDebt(id, due); }, [this] { load(); });
}

bool CustomerDebtsController::add(const std::optional<DebtParty>& customer, const QString& amountText,
                                  const QString& description, const QDateTime& dueDate) {
  // The member pointers tell the shared template which columns of the row receive the party's id,
  // name and phone.
  return addDebt(customer, amountText, description, dueDate, &DatabaseService::saveCustomerDebt,
                 &CustomerDebtsCompanion::customerId,
                 &CustomerDebtsCompanion::customerName, &CustomerDebtsCompanion::customerPhone);
}

bool CustomerDebtsController::create(const QString& name, const QString& phone, QObject* receiver,
                                     std::function<void(DebtParty)> done) {
  return createParty(
      name, phone,
      [](DatabaseService& database, const DebtParty& party, const QDateTime& now) {
        // The id comes from the party built before the write, so the one handed to `done` matches
        // the stored row.
        database.saveCustomer(CustomersCompanion::insert(
            {.id = party.id, .name = party.name, .phone = party.phone, .points = 0, .totalSpent = 0.0, .createdAt = now}));
      },
      receiver, std::move(done));
}

void CustomerDebtsController::search(const QString& text, QObject* receiver,
                                     std::function<void(std::vector<DebtParty>)> done) {
  // The whole customer table is read and filtered in the background on each search.
  searchParties<Customer>(&DatabaseService::getAllCustomers, text, receiver, std::move(done));
}

}  // namespace zivora::app
