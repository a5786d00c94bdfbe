/*
 * Drives the customer list page: it reads the first page in the background, hands it to the table
 * model and gives the model a function for fetching the rest. Changing the search starts a new
 * read, while saving and deleting go through the inherited write. The detail reads for debts and
 * payments leave the list untouched and send their failures to the same reporting.
 */
#include "modules/customers/controllers/customers_controller.h"

namespace zivora::app {

CustomersController::CustomersController(DatabaseService& database, std::function<QDateTime()> now, QObject* parent)
    : PartyList(database, std::move(now), QStringLiteral("[CUSTOMERS]"), parent) {
  // Later pages are requested by the model, outside fetch(), so their failures need this separate
  // route to the user.
  connect(&model_, &PagedTableModel::pageFailed, this,
          [this](const BackgroundFailure& failure) { fail(failure, QStringLiteral("Reading a page of the list")); });
}

void CustomersController::load() {
  // Copied so that the first page and the pages after it use one search. If the field changes from
  // "ab" to "abc", the rows on screen still continue with "ab" until the new first page replaces
  // them.
  const QString search = search_;
  fetch<std::vector<CustomerLine>>(
      [search](DatabaseService& database) {
        // The null pointer stands for no previous row, which asks for the first page; later calls
        // pass a row here.
        return CustomerListRepository::page(database, search, nullptr, PagedTableModel::pageSize);
      },
      [this, search](std::vector<CustomerLine> firstPage) {
        // The pages after the first are read as the view scrolls to them, for the same search.
        model_.reset(std::move(firstPage), [&database = database(), search](const CustomerLine* last) {
          return CustomerListRepository::page(database, search, last, PagedTableModel::pageSize);
        });
        // Emitted after the reset, so listeners that ask for the rows or isEmpty() see the new
        // list.
        emit changed();
      });
}

void CustomersController::setSearchText(const QString& text) {
  search_ = text;
  load();
}

bool CustomersController::save(const CustomerForm& form, const std::optional<Customer>& editing) {
  const std::optional<CustomersCompanion> row = form.toRecord(editing, now());
  // The form refused its texts, so nothing is started. A true result below means only that the
  // write was started.
  if (!row) return false;
  // An edit never brings back a row deleted on another till.
  write([row = *row, edit = editing.has_value()](DatabaseService& database) {
    edit ? database.updateCustomer(row) : database.saveCustomer(row);
  }, true);
  return true;
}

void CustomersController::remove(const QString& customerId) {
  write([customerId](DatabaseService& database) { database.deleteCustomer(customerId); }, false);
}

void CustomersController::debtsOf(const QString& customerId, QObject* receiver,
                                  std::function<void(std::vector<CustomerDebt>)> done) {
  // The background call captures this pointer and the id, so it does not reach through the
  // controller while it runs.
  DatabaseService* service = &database();
  runInBackground(
      {this, receiver}, [service, customerId] { return service->getCustomerDebtsForCustomer(customerId); }, std::move(done),
      [this](const BackgroundFailure& failure) { fail(failure, QStringLiteral("Reading the debts")); });
}

void CustomersController::paymentsOf(const QString& debtId, QObject* receiver,
                                     std::function<void(std::vector<DebtPayment>)> done) {
  DatabaseService* service = &database();
  runInBackground(
      {this, receiver}, [service, debtId] { return service->getDebtPayments(QStringLiteral("customer"), debtId); },
      std::move(done),
      [this](const BackgroundFailure& failure) { fail(failure, QStringLiteral("Reading the payments")); });
}

}  // namespace zivora::app
