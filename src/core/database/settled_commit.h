// A locked write block whose failed commit is settled by looking for what it stored.
#pragma once

#include <QString>
#include <exception>

#include "core/database/atomic_writes.h"

namespace zivora {

// When the connection drops during COMMIT, the server may have committed or not, or may still be
// committing. Reporting a failure then would have the cashier sell again (or receive, or take
// the payment again), and store it twice. So a failure of the outermost block that comes after
// its last write is settled: on the till's connection, remade after the loss, the database-wide
// lock is taken first, which waits for the lost transaction to end (within the statement
// time-out), and then the block's record is looked for by id. Found, the write succeeded; absent,
// the original failure is rethrown; when the look-up cannot run or the lost transaction does
// not end in time, CommitOutcomeUnknown says that the write may or may not have been stored. A block
// nested in a caller's transaction is left to the caller, whose commit is the one that counts.
class SettledCommit {
 public:
  // The row that the block writes and that tells it was stored.
  struct Record {
    const char* table;
    QString id;
  };

  template <typename Block>
  static void atomically(const AppDatabase& database, const Record& record, Block&& block) {
    bool outermost = false;
    bool blockEnded = false;
    try {
      AtomicWrites::atomically(database, [&] {
        outermost = database.executor().transactionDepth() == 1;
        block();
        blockEnded = true;
      });
    } catch (const SqlError&) {
      // Only the engine's failure leaves the outcome open: a refusal (a guard of the block, which
      // may be decided on the server as the COMMIT is sent) stored nothing.
      if (!blockEnded || !outermost) throw;
      settle(database, record, std::current_exception());
    }
  }

 private:
  // Returns when the record was stored; otherwise throws.
  static void settle(const AppDatabase& database, const Record& record, std::exception_ptr failure);
};

}  // namespace zivora
