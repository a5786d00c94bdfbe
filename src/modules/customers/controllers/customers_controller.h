// The customers page's state and actions: the list with what each customer owes, the search, the form and deletion.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "core/utils/latest_request.h"
#include "modules/customers/controllers/customer_form.h"
#include "modules/customers/repositories/customer_list_repository.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

class CustomersController : public QObject {
  Q_OBJECT

 public:
  CustomersController(DatabaseService& database, std::function<QDateTime()> now, QObject* parent = nullptr);

  bool isLoading() const { return loading_; }
  const std::vector<CustomerLine>& all() const { return all_; }
  // The loaded customers after the search, in the loaded order.
  const std::vector<CustomerLine>& shown() const { return shown_; }
  const QString& searchText() const { return search_; }

  void load();
  void setSearchText(const QString& text);
  // False, with nothing written, while the form is incomplete; `saved` follows the write.
  bool save(const CustomerForm& form, const std::optional<QString>& editing);
  void remove(const QString& customerId);
  // A customer's debts, newest first, and one debt's payments, handed back on the UI thread.
  void debtsOf(const QString& customerId, std::function<void(std::vector<CustomerDebt>)> done);
  void paymentsOf(const QString& debtId, std::function<void(std::vector<DebtPayment>)> done);

 signals:
  void changed();
  void saved();
  void failed(const QString& title, const QString& message);

 private:
  void applyFilter();
  void fail(const QString& error);

  DatabaseService& database_;
  std::function<QDateTime()> now_;
  LatestRequest loads_;
  std::vector<CustomerLine> all_;
  std::vector<CustomerLine> shown_;
  QString search_;
  bool loading_ = false;
};

}  // namespace zivora::app
