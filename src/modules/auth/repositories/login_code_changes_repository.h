// The login codes an upgrade changed that nobody who manages accounts has seen yet.
#pragma once

#include <vector>

#include "core/database/login_code_changes.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless; every call throws StateError("Database not initialized") while no database is open.
class LoginCodeChangesRepository {
 public:
  explicit LoginCodeChangesRepository(DatabaseService& database);

  std::vector<LoginCodeChange> pending() const;
  // Forgets the changes once seen. Should the record have changed meanwhile, it stays whole and
  // is shown again.
  void acknowledge(const std::vector<LoginCodeChange>& seen) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
