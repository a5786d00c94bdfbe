// The customers page's list: every customer by name with what they still owe, in one query.
#pragma once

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
  // Customers in the database's text order of their names; the debts are summed by one GROUP BY
  // joined to the list, never a query per customer.
  static std::vector<CustomerLine> load(DatabaseService& service);
};

}  // namespace zivora::app
