#include "modules/customers/controllers/customers_controller.h"

#include "core/database/database_service.h"
#include "modules/customers/controllers/party_search.h"

namespace zivora::app {

CustomersController::CustomersController(DatabaseService& database, std::function<QDateTime()> now, QObject* parent)
    : QObject(parent), database_(database), now_(std::move(now)) {}

void CustomersController::load() {
  loading_ = true;
  emit changed();
  DatabaseService* database = &database_;
  loads_.run(
      this, [database] { return CustomerListRepository::load(*database); },
      [this](std::vector<CustomerLine> lines) {
        all_ = std::move(lines);
        loading_ = false;
        applyFilter();
      },
      [this](const QString& error) {
        loading_ = false;
        emit changed();
        fail(error);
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
  const std::optional<CustomersCompanion> row = form.toRecord(editing, now_());
  if (!row) return false;
  DatabaseService* database = &database_;
  runInBackground(
      this, [database, row = *row] { database->saveCustomer(row); },
      [this] {
        emit saved();
        load();
      },
      [this](const QString& error) { fail(error); });
  return true;
}

void CustomersController::remove(const QString& customerId) {
  DatabaseService* database = &database_;
  runInBackground(
      this, [database, customerId] { database->deleteCustomer(customerId); }, [this] { load(); },
      [this](const QString& error) { fail(error); });
}

void CustomersController::debtsOf(const QString& customerId, std::function<void(std::vector<CustomerDebt>)> done) {
  DatabaseService* database = &database_;
  runInBackground(
      this, [database, customerId] { return database->getCustomerDebtsForCustomer(customerId); }, std::move(done),
      [this](const QString& error) { fail(error); });
}

void CustomersController::paymentsOf(const QString& debtId, std::function<void(std::vector<DebtPayment>)> done) {
  DatabaseService* database = &database_;
  runInBackground(
      this, [database, debtId] { return database->getDebtPayments(QStringLiteral("customer"), debtId); },
      std::move(done), [this](const QString& error) { fail(error); });
}

void CustomersController::fail(const QString& error) { emit failed(QStringLiteral("Erreur"), error); }

}  // namespace zivora::app
