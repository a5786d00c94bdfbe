// The customers page's state and actions: the list with what each customer owes, the search, the form and deletion.
#pragma once

#include <optional>
#include <vector>

#include "modules/customers/controllers/customer_form.h"
#include "modules/customers/controllers/party_list.h"
#include "modules/customers/repositories/customer_list_repository.h"

namespace zivora::app {

class CustomersController : public PartyList {
 public:
  CustomersController(DatabaseService& database, std::function<QDateTime()> now, QObject* parent = nullptr)
      : PartyList(database, std::move(now), parent) {}

  const std::vector<CustomerLine>& all() const { return all_; }
  // The loaded customers after the search, in the loaded order.
  const std::vector<CustomerLine>& shown() const { return shown_; }
  const QString& searchText() const { return search_; }

  void load() override;
  void setSearchText(const QString& text);
  // False, with nothing written, while the form is incomplete; `saved` follows the write.
  bool save(const CustomerForm& form, const std::optional<QString>& editing);
  void remove(const QString& customerId);
  // A customer's debts, newest first, and one debt's payments, handed back on the UI thread.
  void debtsOf(const QString& customerId, std::function<void(std::vector<CustomerDebt>)> done);
  void paymentsOf(const QString& debtId, std::function<void(std::vector<DebtPayment>)> done);

 private:
  void applyFilter();

  std::vector<CustomerLine> all_;
  std::vector<CustomerLine> shown_;
  QString search_;
};

}  // namespace zivora::app
