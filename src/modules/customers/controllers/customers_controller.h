// The customers page's state and actions: the list with what each customer owes, the search, the form and deletion.
#pragma once

#include <optional>
#include <vector>

#include "modules/customers/controllers/customer_form.h"
#include "modules/customers/controllers/party_list.h"
#include "modules/customers/controllers/customer_table_model.h"

namespace zivora::app {

class CustomersController : public PartyList {
 public:
  CustomersController(DatabaseService& database, std::function<QDateTime()> now, QObject* parent = nullptr);

  // The customers that match the search, by name: a first page, then more as the view scrolls.
  CustomerTableModel* model() { return &model_; }
  // The shown customer of that row, or null.
  const CustomerLine* line(int row) const { return model_.row(row); }
  bool isEmpty() const { return model_.rowCount() == 0; }
  const QString& searchText() const { return search_; }

  // Reads the first page again, off the UI thread; only the newest read is shown.
  void load() override;
  void setSearchText(const QString& text);
  // False, with nothing written, while the form is incomplete; `saved` follows the write.
  bool save(const CustomerForm& form, const std::optional<Customer>& editing);
  void remove(const QString& customerId);
  // A customer's debts, newest first, and one debt's payments, handed back on the UI thread.
  void debtsOf(const QString& customerId, std::function<void(std::vector<CustomerDebt>)> done);
  void paymentsOf(const QString& debtId, std::function<void(std::vector<DebtPayment>)> done);

 private:
  CustomerTableModel model_;
  QString search_;
};

}  // namespace zivora::app
