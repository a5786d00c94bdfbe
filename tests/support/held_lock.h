// Another till in the middle of a locked block on the shared PostgreSQL database: it holds the lock that every till's
// write block takes until the test releases it, so that the test places its own changes while a block waits for it.
#pragma once

#include <QThread>
#include <future>
#include <memory>

#include <gtest/gtest.h>

#include "core/database/atomic_writes.h"
#include "core/database/sql_executor.h"

namespace zivora::test {

class HeldLock {
 public:
  // Takes the lock in a transaction of its own on `connection`, another till's.
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  explicit HeldLock(std::shared_ptr<SqlExecutor> connection) : connection_(std::move(connection)) {
    connection_->begin();
    connection_->execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(AtomicWrites::kLockKey));
  }
  ~HeldLock() {
    if (connection_->transactionDepth() > 0) connection_->rollback();
  }

  // The other till's connection, inside its block until release().
  SqlExecutor& till() { return *connection_; }
  // Commits what the other till wrote meanwhile, and lets the waiting block go on.
  void release() { connection_->commit(); }

  // Runs the work on a thread of its own, and returns once it waits for the lock: once `waiting` blocks do, this one
  // and those that started waiting before it, which the server lets go in the order they came.
  template <typename Work>
  auto waitingForIt(Work work, int waiting = 1) {
    auto running = std::async(std::launch::async, std::move(work));
    bool waits = false;
    for (int tries = 0; tries < 1000 && !waits; ++tries) {
      // Inside this transaction the server keeps the list of sessions it read first: a till that connected since
      // would never show without reading it anew.
      connection_->execute(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
      // Only this test's database: another test program may hold its own lock at the same time.
      connection_->run(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                      "wait_event_type = 'Lock' AND wait_event = 'advisory'"),
                       {}, [&](const ResultRow& row) { waits = row.integer(0) == waiting; });
      if (!waits) QThread::msleep(10);
    }
    EXPECT_TRUE(waits) << "the block waits for the lock";
    return running;
  }

 private:
  std::shared_ptr<SqlExecutor> connection_;
};

}  // namespace zivora::test
