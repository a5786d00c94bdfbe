// A till whose database the test puts out of reach while the program runs, on a local SQLite file or a fresh
// PostgreSQL database.
#pragma once

#include <memory>

#include "core/database/executor_factory.h"
#include "support/auth_till.h"
#include "support/commit_fault_executor.h"

namespace zivora::test {

class OutOfReachTill : public AuthTill {
 protected:
  DatabaseService::ExecutorFactory executorFactory() override {
    return [this](const LocalStore& local) {
      connection = std::make_shared<CommitFaultExecutor>(createExecutor(local));
      return connection;
    };
  }

  // From the next statement on, every statement of the till fails as the engine fails when it
  // cannot reach the database; on PostgreSQL the server ends the till's session first.
  void goOutOfReach() { connection->goOutOfReach(); }
  // What the engine's client says, in part, when it cannot reach the database.
  QString engineWords() const { return CommitFaultExecutor::outOfReachWords(connection->dialect()); }

  std::shared_ptr<CommitFaultExecutor> connection;
};

}  // namespace zivora::test
