// The customers page's list: customers by name with what each still owes, read one page at a time.
#pragma once

#include <QString>
#include <vector>

#include "core/database/app_database.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

struct CustomerLine {
  Customer customer;
  double remainingDebt = 0;  // over the unpaid debts that name the customer by id, to the centime
};

class CustomerListRepository {
 public:
  // At most `limit` customers whose name or phone contains the trimmed `search` (any case of the
  // ASCII letters; a blank search keeps all), in the database's text order of their names (ties by
  // id), starting after `after` (from the first when null). The debts of the page are summed by one
  // GROUP BY in the same statement, never a query per customer.
  static std::vector<CustomerLine> page(DatabaseService& service, const QString& search, const CustomerLine* after,
                                        int limit);
};

}  // namespace zivora::app
