// A locked write block whose failed commit is settled by looking for what it stored.
#pragma once

#include <exception>
#include <functional>

#include "core/database/atomic_writes.h"

namespace zivora {

// When the connection drops during COMMIT, the server may have committed or not. Reporting a
// failure then would have the cashier sell again, and store the sale twice. So a failure that
// comes after the block's last write is checked: `wasStored` runs on the till's connection,
// remade after the loss, and when it finds the record the write succeeded. When the record is
// absent the original failure is rethrown; when the check cannot run either, a failure saying
// that the outcome is unknown. The till encloses its sale in this rather than in
// AtomicWrites::atomically.
class SettledCommit {
 public:
  template <typename Block>
  static void atomically(const AppDatabase& database, const std::function<bool()>& wasStored, Block&& block) {
    bool blockEnded = false;
    try {
      AtomicWrites::atomically(database, [&] {
        block();
        blockEnded = true;
      });
    } catch (...) {
      if (!blockEnded) throw;
      settle(wasStored, std::current_exception());
    }
  }

 private:
  // Returns when the record was stored; otherwise throws.
  static void settle(const std::function<bool()>& wasStored, std::exception_ptr failure);
};

}  // namespace zivora
