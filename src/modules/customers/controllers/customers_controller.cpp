#include "modules/customers/controllers/customers_controller.h"

#include "modules/customers/controllers/party_search.h"

namespace zivora::app {

void CustomersController::load() {
  fetch<std::vector<CustomerLine>>([](DatabaseService& database) { return CustomerListRepository::load(database); },
                                   [this](std::vector<CustomerLine> lines) {
                                     all_ = std::move(lines);
                                     applyFilter();
                                   });
}

void CustomersController::setSearchText(const QString& text) {
  search_ = text;
  applyFilter();
}

void CustomersController::applyFilter() {
  shown_.clear();
  for (const CustomerLine& line : all_) {
    if (PartySearch::matches(line.customer.name, line.customer.phone, search_)) shown_.push_back(line);
  }
  emit changed();
}

bool CustomersController::save(const CustomerForm& form, const std::optional<QString>& editing) {
  const std::optional<CustomersCompanion> row = form.toRecord(editing, now());
  if (!row) return false;
  write([row = *row](DatabaseService& database) { database.saveCustomer(row); }, true);
  return true;
}

void CustomersController::remove(const QString& customerId) {
  write([customerId](DatabaseService& database) { database.deleteCustomer(customerId); }, false);
}

void CustomersController::debtsOf(const QString& customerId, std::function<void(std::vector<CustomerDebt>)> done) {
  DatabaseService* service = &database();
  runInBackground(
      this, [service, customerId] { return service->getCustomerDebtsForCustomer(customerId); }, std::move(done),
      [this](const QString& error) { fail(error); });
}

void CustomersController::paymentsOf(const QString& debtId, std::function<void(std::vector<DebtPayment>)> done) {
  DatabaseService* service = &database();
  runInBackground(
      this, [service, debtId] { return service->getDebtPayments(QStringLiteral("customer"), debtId); },
      std::move(done), [this](const QString& error) { fail(error); });
}

}  // namespace zivora::app
