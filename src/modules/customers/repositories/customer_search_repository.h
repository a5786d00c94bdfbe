// The customers whose name or phone contains a typed text, as a search field asks for them while the cashier types.
#pragma once

#include <QString>
#include <vector>

#include "core/database/app_database.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

class CustomerSearchRepository {
 public:
  // By name, at most `limit` of them; the text (trimmed) is matched literally, ASCII letters
  // without regard to case. A blank text finds none.
  static std::vector<Customer> find(DatabaseService& service, const QString& text, int limit);
};

}  // namespace zivora::app
