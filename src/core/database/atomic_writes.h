#pragma once

#include "core/database/app_database.h"

namespace zivora {

// Runs a block of read-then-write steps (stock counts, points, paid amounts) so that no other
// till's block interleaves with it: one transaction (a savepoint when nested) and, on
// PostgreSQL, first the database-wide advisory lock, which the server releases when the
// outermost transaction ends. A failure undoes the block's writes and reaches the caller.
class AtomicWrites {
 public:
  static constexpr qint64 kLockKey = 727001;

  template <typename Block>
  static decltype(auto) atomically(const AppDatabase& database, Block&& block) {
    SqlExecutor& executor = database.executor();
    return executor.transaction([&]() -> decltype(auto) {
      if (executor.dialect() == SqlDialect::Postgres) {
        // Sent with the block's first statement that needs an answer, or with its COMMIT.
        executor.send(QStringLiteral("SELECT pg_advisory_xact_lock(727001)"));
      }
      return block();
    });
  }
};

}  // namespace zivora
