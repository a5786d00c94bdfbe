// A locked write block whose failed commit is settled by looking for what it stored.
#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/database/atomic_writes.h"
#include "core/database/taking_id.h"

namespace zivora {

// When the connection drops during COMMIT, or while the network still holds the block, the server
// may have committed or not, or may commit later still. Reporting a failure then would have the
// cashier sell again (or receive, or take the payment again), and store it twice. So a failure of
// the outermost block that comes after its last write is settled by looking for the block's record
// by id. The look-up runs over a new connection, which has first ended the lost connection's
// server process (PostgresExecutor), so that nothing of the block can commit after it. Found, the
// write succeeded; absent, the original failure is rethrown; when the look-up cannot run (the
// server out of reach, the lost process not confirmed ended), CommitOutcomeUnknown says that the
// write may or may not have been stored. A block nested in a caller's transaction is left to the
// caller, whose commit is the one that counts.
class SettledCommit {
 public:
  // The row that the block writes and that tells it was stored.
  struct Record {
    const char* table;
    QString id;
    // For a block that adds no row of its own: what the row it changes holds once the block is
    // stored (a condition on that row's columns, with no value of its own).
    const char* holding = nullptr;
  };

  // Gives the block's result; a block whose commit failed but whose record is found gives the
  // result it returned before its commit.
  template <typename Block>
  static decltype(auto) atomically(const AppDatabase& database, const Record& record, Block&& block) {
    using Result = std::invoke_result_t<Block&>;
    bool outermost = false;
    bool blockEnded = false;
    std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> ended;
    try {
      return AtomicWrites::atomically(database, [&]() -> Result {
        outermost = database.executor().transactionDepth() == 1;
        if constexpr (std::is_void_v<Result>) {
          block();
          blockEnded = true;
        } else {
          ended = block();
          blockEnded = true;
          return *ended;
        }
      });
    } catch (const SqlError& failure) {
      // Only the engine's failure leaves the outcome open: a refusal (a guard of the block, which
      // may be decided on the server as the COMMIT is sent) stored nothing.
      if (!blockEnded || !outermost || !mayHaveCommitted(failure)) throw;
      settle(database, record, std::current_exception());
      if constexpr (!std::is_void_v<Result>) return Result(*ended);
    }
  }

  // The block of a taking, settled by the row of the taking's id in `table`. A taking entered again
  // after an attempt whose outcome was unknown (TakingId::again) looks for that attempt first, and
  // is made only when it is absent, so that it counts once: `earlier` is given when it is stored.
  // CommitOutcomeUnknown when it still cannot be looked for.
  template <typename Result, typename Block>
  static Result once(const AppDatabase& database, const char* table, const TakingId& taking, Result earlier,
                     Block&& block) {
    return once(database, Record{table, taking.id}, taking, std::move(earlier), std::forward<Block>(block));
  }
  // The same for a taking that `record` tells stored in place of a row under the taking's id.
  template <typename Result, typename Block>
  static Result once(const AppDatabase& database, const Record& record, const TakingId& taking, Result earlier,
                     Block&& block) {
    if (taking.again && storedEarlier(database, record)) return earlier;
    return atomically(database, record, std::forward<Block>(block));
  }
  template <typename Block>
  static void once(const AppDatabase& database, const char* table, const TakingId& taking, Block&& block) {
    once(database, table, taking, true, [&] {
      block();
      return true;
    });
  }

 private:
  // A failure the database answered itself (the server refusing a statement or the login, the
  // file full or read-only) rolled the block back; only a connection lost or never answering, or a
  // failure the engine could not name, leaves the commit's outcome open.
  static bool mayHaveCommitted(const SqlError& failure);
  static bool storedEarlier(const AppDatabase& database, const Record& record);
  // Returns when the record was stored; otherwise throws.
  static void settle(const AppDatabase& database, const Record& record, std::exception_ptr failure);
};

}  // namespace zivora
